#pragma once
#include "page/logica_conectada.h"
#include "service/dashboard_service.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <qcoro/qcorotask.h>

// The logic of the dashboard: the three periods, the seven figures and their load.
//
// A load asks the seven figures one after another, stores each as it arrives and tells the screen
// once, at its end (`redesenhada`). A load started later (a period changed meanwhile) wins: an older
// load drops its answers and sends nothing more. A load that stops on a failure, or that got a
// refused answer, leaves `cargaIncompleta` set until a later load completes, so that the screen can
// say its figures are not all there.
class DashboardPageLogica : public LogicaConectada {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double totalReceitas READ totalReceitas NOTIFY redesenhada)
    Q_PROPERTY(double totalDespesas READ totalDespesas NOTIFY redesenhada)
    Q_PROPERTY(double totalReceber READ totalReceber NOTIFY redesenhada)
    Q_PROPERTY(double totalPagar READ totalPagar NOTIFY redesenhada)
    Q_PROPERTY(double totalRecebimentosVencidos READ totalRecebimentosVencidos NOTIFY redesenhada)
    Q_PROPERTY(double totalPagamentosVencidos READ totalPagamentosVencidos NOTIFY redesenhada)
    Q_PROPERTY(double totalVendas READ totalVendas NOTIFY redesenhada)
    Q_PROPERTY(int indiceGrafico READ indiceGrafico NOTIFY redesenhada)
    Q_PROPERTY(QVariantList graficos READ graficos CONSTANT)
    Q_PROPERTY(bool cargaIncompleta READ cargaIncompleta NOTIFY redesenhada)
    Q_PROPERTY(QString itemDropDownFinanceiro READ itemDropDownFinanceiro NOTIFY periodosChanged)
    Q_PROPERTY(QString itemDropDownFluxo READ itemDropDownFluxo NOTIFY periodosChanged)
    Q_PROPERTY(QString itemDropDownVendas READ itemDropDownVendas NOTIFY periodosChanged)
    Q_PROPERTY(QStringList dropDownPeriodoAnterior READ periodosAnteriores CONSTANT)
    Q_PROPERTY(QStringList dropDownPeriodoPosterior READ periodosPosteriores CONSTANT)
    // Why the figures are not all there: the server's reason first when it refused one for want of a
    // right ("O servidor recusou: Usuário sem direito de consultar o dashboard.").
    Q_PROPERTY(QString mensagemCargaIncompleta READ mensagemIncompleta NOTIFY redesenhada)

public:
    using Periodo = DashboardService::Periodo;
    // The seven money figures of the dashboard.
    struct Figuras {
        double totalReceitas = 0;
        double totalDespesas = 0;
        double totalReceber = 0;
        double totalPagar = 0;
        double totalRecebimentosVencidos = 0;
        double totalPagamentosVencidos = 0;
        double totalVendas = 0;
    };

    // The period chosen in each of the dashboard's three drop-downs.
    struct Periodos {
        Periodo financeiro = Periodo::Semana;
        Periodo fluxo = Periodo::Semana;
        Periodo vendas = Periodo::Semana;
    };

    // Every period, in the drop-downs' order.
    static constexpr std::array<Periodo, 3> periodos{Periodo::Semana, Periodo::Mes, Periodo::Ano};
    // A period's text in the drop-downs of past periods (summary and sales: "Última Semana", ...) and
    // of coming ones (cash flow: "Próxima Semana", ...).
    static QString rotuloAnterior(Periodo periodo);
    static QString rotuloPosterior(Periodo periodo);
    // The texts of `periodos`, past and coming.
    static const QStringList dropDownPeriodoAnterior;
    static const QStringList dropDownPeriodoPosterior;
    static const QString mensagemCargaIncompleta;

    explicit DashboardPageLogica(QObject* pai = nullptr) : LogicaConectada(pai) {}

    // Loads the seven figures for the periods chosen now.
    Q_INVOKABLE void carregarDados();
    // A drop-down's choice: stores it and loads every figure again.
    Q_INVOKABLE void selecionarPeriodoFinanceiro(const QString& periodo);
    Q_INVOKABLE void selecionarPeriodoFluxo(const QString& periodo);
    Q_INVOKABLE void selecionarPeriodoVendas(const QString& periodo);

    double totalReceitas() const { return figuras.totalReceitas; }
    double totalDespesas() const { return figuras.totalDespesas; }
    double totalReceber() const { return figuras.totalReceber; }
    double totalPagar() const { return figuras.totalPagar; }
    double totalRecebimentosVencidos() const { return figuras.totalRecebimentosVencidos; }
    double totalPagamentosVencidos() const { return figuras.totalPagamentosVencidos; }
    double totalVendas() const { return figuras.totalVendas; }
    int indiceGrafico() const { return m_indiceGrafico; }
    // One sales series per past period; nothing feeds them, so each holds a single zero.
    QVariantList graficos() const;
    bool cargaIncompleta() const { return m_cargaIncompleta; }
    QString itemDropDownFinanceiro() const { return rotuloAnterior(escolhidos.financeiro); }
    QString itemDropDownFluxo() const { return rotuloPosterior(escolhidos.fluxo); }
    QString itemDropDownVendas() const { return rotuloAnterior(escolhidos.vendas); }
    static QStringList periodosAnteriores() { return dropDownPeriodoAnterior; }
    static QStringList periodosPosteriores() { return dropDownPeriodoPosterior; }
    QString mensagemIncompleta() const;

signals:
    // The end of a load: the screen draws the figures held.
    void redesenhada();
    void periodosChanged();
    // Also at the end of a load; `completa` is false when a figure is missing or was refused.
    void cargaTerminada(bool completa);

private:
    // Stores the period whose text among `rotulos` is `texto` and loads again; false, and nothing
    // done, for a text that is none of them.
    bool selecionar(Periodo Periodos::*campo, const QStringList& rotulos, const QString& texto);
    QCoro::Task<> carregar(quint64 numero, Periodos periodosDaCarga);

    Figuras figuras;
    Periodos escolhidos;
    int m_indiceGrafico = 0;
    bool m_cargaIncompleta = false;
    QString m_recusaSemDireito; // of the last load, in words
    // The number of the latest load; an older one drops its answers.
    quint64 cargaAtual = 0;
};
