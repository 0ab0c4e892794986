/*
 * Turns each dashboard figure into one GET and reads a single number from the answer. The public
 * queries choose a server parameter; those with a period pass through consultarPeriodo, which adds
 * the day filter, and all meet in consultarFigura, which builds the URL and hands it to
 * requisitarFigura to send, judge and decode.
 */
#include "service/dashboard_service.h"

#include "service/figura_dashboard.h"

int DashboardService::diasPeriodo(Periodo periodo)
{
    switch (periodo) {
    case Periodo::Semana:
        return 7;
    case Periodo::Mes:
        return 30;
    case Periodo::Ano:
        return 360;
    }
    // Every Periodo value needs a case above, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
    return 0;
}

QCoro::Task<ResultadoServico<double>>
DashboardService::requisitarFigura(std::shared_ptr<ConexaoServidor> conexao, QString caminho,
                                   ResultadoServico<QUrl> url)
{
    // A bad address fails here, logged under the path, before any request is made.
    if (!url.temValor())
        co_return logarFalha(caminho, url.semValorComo<double>());
    // Built before the co_await: GCC 12 destroys a temporary of a co_await operand twice.
    PedidoHttp pedido{"GET", url.valor(), cabecalhosPadrao(), {}, limiteConsulta};
    const auto resposta = co_await conexao->enviar(std::move(pedido));
    auto texto = avaliarResposta(resposta);
    // A refused figure stays a refusal here: the dashboard shows it as zero and tells the user the
    // figures on screen are not complete.
    co_return logarFalha(caminho, texto.temValor() ? lerFiguraDashboard(std::move(texto).valor())
                                                   : texto.semValorComo<double>());
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarFigura(const QString& caminho)
{
    // The coroutine is static and takes the connection, path and URL by value, so it does not
    // depend on this service or the caller's string still existing when the answer comes.
    return requisitarFigura(conexaoServidor, caminho, conexaoServidor->url(caminho));
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarPeriodo(const QString& parametro,
                                                                         Periodo periodo)
{
    // For pPedVendasGeral and Semana this gives
    // "/dashboard?pPedVendasGeral=?filter=diasPeriodo||$cont||7"; the second "?" belongs to the
    // parameter's value.
    return consultarFigura(u"/dashboard?"_qs + parametro + u"=?filter=diasPeriodo||$cont||"_qs +
                           QString::number(diasPeriodo(periodo)));
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarPedVendas(Periodo periodo)
{
    return consultarPeriodo(u"pPedVendasGeral"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberBaixadas(Periodo periodo)
{
    return consultarPeriodo(u"pCtaReceberBaixadas"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarBaixadas(Periodo periodo)
{
    return consultarPeriodo(u"pCtaPagarBaixadas"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberFluxo(Periodo periodo)
{
    return consultarPeriodo(u"pCtaReceberFluxo"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarFluxo(Periodo periodo)
{
    return consultarPeriodo(u"pCtaPagarFluxo"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberVencidas()
{
    // Overdue figures take no period: the parameter is sent as 0, with no day filter.
    return consultarFigura(u"/dashboard?pCtaReceberVencidas=0"_qs);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarVencidas()
{
    return consultarFigura(u"/dashboard?pCtaPagarVencidas=0"_qs);
}
