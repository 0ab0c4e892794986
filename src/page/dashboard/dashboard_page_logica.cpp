/*
 * Turns a period choice into a fresh load of the dashboard's figures and reports how it went. Each
 * choice goes through selecionar, which stores the period, signals it and starts a load with a new
 * number and a copy of the chosen periods. The load is a coroutine that walks passosCarga in
 * order, awaits one query at a time and writes each answer into figuras. After each wait it checks
 * that the object still exists and that its number is still cargaAtual, the state that concurrent
 * loads share. The outcome is published only at the end, before the signals go out.
 */
#include "page/dashboard/dashboard_page_logica.h"

#include "infra/categorias_log.h"
#include "page/mensagem_falha.h"
#include "service/dashboard_service.h"

#include "service/conexao_servidor.h"
#include <QPointer>
#include <array>
#include <utility>

namespace {
// A period's text in the drop-downs of past periods and in the drop-down of coming ones.
std::pair<QString, QString> textosPeriodo(DashboardService::Periodo periodo)
{
    using Periodo = DashboardService::Periodo;
    switch (periodo) {
    case Periodo::Semana:
        return {u"Última Semana"_qs, u"Próxima Semana"_qs};
    case Periodo::Mes:
        return {u"Último Mês"_qs, u"Próximo Mês"_qs};
    case Periodo::Ano:
        return {u"Último Ano"_qs, u"Próximo Ano"_qs};
    }
    // The switch has no default, so a new period needs its own case here; getting this far is
    // undefined behaviour.
    Q_UNREACHABLE();
    return {};
}

// The texts of every period, in the drop-downs' order.
QStringList rotulos(QString (*rotulo)(DashboardService::Periodo))
{
    QStringList textos;
    for (const auto periodo : DashboardPageLogica::periodos)
        textos << rotulo(periodo);
    return textos;
}
} // namespace

QString DashboardPageLogica::rotuloAnterior(Periodo periodo)
{
    return textosPeriodo(periodo).first;
}

QString DashboardPageLogica::rotuloPosterior(Periodo periodo)
{
    return textosPeriodo(periodo).second;
}

// Built during static initialization from the constexpr periodos, so position i here is the text
// of periodos[i]; selecionar relies on that match.
const QStringList DashboardPageLogica::dropDownPeriodoAnterior =
    rotulos(&DashboardPageLogica::rotuloAnterior);
const QStringList DashboardPageLogica::dropDownPeriodoPosterior =
    rotulos(&DashboardPageLogica::rotuloPosterior);
const QString DashboardPageLogica::mensagemCargaIncompleta =
    u"Não foi possível carregar todos os valores do painel."_qs;

QString DashboardPageLogica::mensagemIncompleta() const
{
    // With a refusal for want of a right, the server's reason takes the first line and the general
    // sentence the second.
    return m_recusaSemDireito.isEmpty() ? mensagemCargaIncompleta
                                        : m_recusaSemDireito + u'\n' + mensagemCargaIncompleta;
}

namespace {
using Consulta = QCoro::Task<ResultadoServico<double>> (*)(DashboardService&,
                                                           const DashboardPageLogica::Periodos&);

// One query of a load and the figure it feeds.
struct PassoCarga {
    // A pointer to member lets one loop in carregar fill a different figure at each step.
    double DashboardPageLogica::Figuras::*destino;
    Consulta consultar;
    const char* nome;
};

// The order of a load: settled and overdue first, then the cash flow, the sales last.
const std::array<PassoCarga, 7> passosCarga{{
    {&DashboardPageLogica::Figuras::totalReceitas,
     [](DashboardService& s, const DashboardPageLogica::Periodos& p) {
         return s.consultarCtaReceberBaixadas(p.financeiro);
     },
     "contas a receber baixadas"},
    {&DashboardPageLogica::Figuras::totalRecebimentosVencidos,
     [](DashboardService& s, const DashboardPageLogica::Periodos&) {
         return s.consultarCtaReceberVencidas();
     },
     "contas a receber vencidas"},
    {&DashboardPageLogica::Figuras::totalDespesas,
     [](DashboardService& s, const DashboardPageLogica::Periodos& p) {
         return s.consultarCtaPagarBaixadas(p.financeiro);
     },
     "contas a pagar baixadas"},
    {&DashboardPageLogica::Figuras::totalPagamentosVencidos,
     [](DashboardService& s, const DashboardPageLogica::Periodos&) { return s.consultarCtaPagarVencidas(); },
     "contas a pagar vencidas"},
    {&DashboardPageLogica::Figuras::totalReceber,
     [](DashboardService& s, const DashboardPageLogica::Periodos& p) {
         return s.consultarCtaReceberFluxo(p.fluxo);
     },
     "fluxo a receber"},
    {&DashboardPageLogica::Figuras::totalPagar,
     [](DashboardService& s, const DashboardPageLogica::Periodos& p) {
         return s.consultarCtaPagarFluxo(p.fluxo);
     },
     "fluxo a pagar"},
    {&DashboardPageLogica::Figuras::totalVendas,
     [](DashboardService& s, const DashboardPageLogica::Periodos& p) {
         return s.consultarPedVendas(p.vendas);
     },
     "vendas"},
}};
} // namespace

QVariantList DashboardPageLogica::graficos() const
{
    // Three series, so that each value of indiceGrafico, 0 to 2, has one.
    const QVariantList serie{0.0};
    return {QVariant(serie), QVariant(serie), QVariant(serie)};
}

void DashboardPageLogica::carregarDados()
{
    // The number is raised before the load starts, so a load still waiting finds itself outdated
    // when it resumes. The periods are passed by value, as escolhidos may change during the waits.
    carregar(++cargaAtual, escolhidos);
}

bool DashboardPageLogica::selecionar(Periodo Periodos::*campo, const QStringList& rotulos,
                                     const QString& texto)
{
    // The match is exact, and its position doubles as the index into periodos: "Último Mês" is at
    // 1, which gives Periodo::Mes.
    const qsizetype posicao = rotulos.indexOf(texto);
    if (posicao < 0) {
        qCWarning(logDashboard) << "período fora da lista ignorado:" << texto;
        return false;
    }
    escolhidos.*campo = periodos[size_t(posicao)];
    emit periodosChanged();
    carregarDados();
    return true;
}

void DashboardPageLogica::selecionarPeriodoFinanceiro(const QString& periodo)
{
    selecionar(&Periodos::financeiro, dropDownPeriodoAnterior, periodo);
}

void DashboardPageLogica::selecionarPeriodoFluxo(const QString& periodo)
{
    selecionar(&Periodos::fluxo, dropDownPeriodoPosterior, periodo);
}

void DashboardPageLogica::selecionarPeriodoVendas(const QString& periodo)
{
    // The chart follows the sales period; like the figures, it changes on screen when the load ends.
    if (selecionar(&Periodos::vendas, dropDownPeriodoAnterior, periodo))
        m_indiceGrafico = int(dropDownPeriodoAnterior.indexOf(periodo));
}

QCoro::Task<> DashboardPageLogica::carregar(quint64 numero, Periodos periodosDaCarga)
{
    // The object may be destroyed while the coroutine is suspended, so this guard has to be tested
    // before any member is touched after a wait.
    QPointer<DashboardPageLogica> vivo(this);
    // The seven queries on the connection the screen is handed, one after the other.
    DashboardService servico(*conexaoDaTela());

    bool completa = true;
    QString recusaSemDireito;
    for (const PassoCarga& passo : passosCarga) {
        auto consulta = passo.consultar(servico, periodosDaCarga);
        const auto resultado = co_await std::move(consulta);
        // The screen was closed, or a newer load took over: these answers no longer count.
        if (!vivo) {
            qCDebug(logDashboard) << "carga concluída depois que a tela fechou: descartada";
            co_return;
        }
        // Comes after the vivo test because cargaAtual is a member. Leaving here emits nothing and
        // keeps the outcome fields untouched for the newer load.
        if (numero != cargaAtual)
            co_return;
        if (resultado.falhou()) {
            qCWarning(logDashboard).noquote()
                << "carga do painel parou em" << passo.nome << "-" << resultado.falha().mensagem;
            // A failure ends the load: if the third query fails, the first two figures are new and
            // the other five keep their earlier values.
            completa = false;
            break;
        }
        if (resultado.foiRecusado()) {
            qCWarning(logDashboard) << "o servidor recusou" << passo.nome << "- mostrado como zero";
            // A refusal, unlike a failure, lets the remaining queries run. Only the first
            // non-empty reason is kept for the message.
            completa = false;
            if (recusaSemDireito.isEmpty())
                recusaSemDireito = MensagemFalha::semDireito(
                    resultado.recusa(), u"o usuário não tem direito a estes valores."_qs);
        }
        figuras.*passo.destino = resultado.temValor() ? resultado.valor() : 0.0;
    }
    // Both fields are set before redesenhada, since the properties it notifies are read from them.
    m_cargaIncompleta = !completa;
    m_recusaSemDireito = recusaSemDireito;
    emit redesenhada();
    emit cargaTerminada(completa);
}
