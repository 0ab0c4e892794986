#pragma once
#include "service/service_base.h"

// The seven figures of the dashboard, one GET each. A figure refused by the server is 0
// (the refusal is logged); the other outcomes are the figure or a failure.
class DashboardService : public ServiceBase {
public:
    using ServiceBase::ServiceBase;
    static constexpr std::chrono::milliseconds limiteConsulta{5000};

    // The length of time a figure covers. Whether it lies in the past or ahead is the query's
    // business (its server parameter), not the period's.
    enum class Periodo { Semana, Mes, Ano };
    // The day count the server's filter takes: 7, 30 and 360 (a year counts 360 days).
    static int diasPeriodo(Periodo periodo);

    QCoro::Task<ResultadoServico<double>> consultarPedVendas(Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberBaixadas(Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarBaixadas(Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberFluxo(Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarFluxo(Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarCtaReceberVencidas();
    QCoro::Task<ResultadoServico<double>> consultarCtaPagarVencidas();

private:
    QCoro::Task<ResultadoServico<double>> consultarPeriodo(const QString& parametro, Periodo periodo);
    QCoro::Task<ResultadoServico<double>> consultarFigura(const QString& caminho);
    static QCoro::Task<ResultadoServico<double>>
    requisitarFigura(std::shared_ptr<ConexaoServidor> conexao, QString caminho, ResultadoServico<QUrl> url);
};
