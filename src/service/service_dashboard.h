#pragma once
#include "service/service_base.h"

// The seven figures of the dashboard, one GET each. A figure refused by the server is 0
// (the refusal is logged); the other outcomes are the figure or a failure.
class DashboardService : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteConsulta{5000};

    // Period texts of the dashboard ("Última Semana", "Próximo Mês", ...).
    QCoro::Task<ResultadoServico<double>> consultarPedVendas(const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberBaixadas(const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarBaixadas(const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberFluxo(const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarFluxo(const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberVencidas();
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarVencidas();

    // "7" for a text with "Semana", else "30" with "Mês", else "360" with "Ano"; else a failure.
    static ResultadoServico<QString> diasPeriodo(const QString& periodo);

private:
    QCoro::Task<ResultadoServico<double>> consultarPeriodo(const QString& parametro, const QString& periodo);
    QCoro::Task<ResultadoServico<double>> consultarFigura(const QString& caminho);
    static QCoro::Task<ResultadoServico<double>> requisitarFigura(QNetworkAccessManager& cliente, QString caminho,
                                                                  ResultadoServico<QUrl> url);
};
