/*
 * Fetches single dashboard numbers over HTTP and turns each JSON answer into a double or a typed
 * failure. The queries with a period go through consultarPeriodo, which adds a day count to the
 * path; the two overdue ones pass a fixed path to consultarFigura. All end in requisitarFigura,
 * which sends the request and hands the accepted body to lerValor. Failures travel as values, and
 * registrarFalha receives the outcome before the caller does.
 */
#include "service/service_dashboard.h"

#include <cmath>

namespace {
ResultadoServico<double> valorInvalido(const QString& motivo)
{
    // Puts the key's name before the reason, so a missing key reads "VALOR ausente".
    return ResultadoServico<double>::comFalha(MotivoFalha::CampoInvalido, u"VALOR "_qs + motivo);
}

// The figure as text read as a decimal with a point (QString::toDouble ignores the locale).
ResultadoServico<double> numeroDeTexto(std::string_view texto)
{
    bool ok = false;
    // The length goes along because a string_view need not end in a zero byte.
    const double valor = QString::fromUtf8(texto.data(), qsizetype(texto.size())).toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return valorInvalido(QStringLiteral("não é um número com ponto decimal"));
    return ResultadoServico<double>::comValor(valor);
}
} // namespace

ResultadoServico<QString> DashboardService::diasPeriodo(const QString& periodo)
{
    // The comparison is case-sensitive and the first hit wins: "semana" matches none of the three
    // and ends in the failure.
    if (periodo.contains(u"Semana"))
        return ResultadoServico<QString>::comValor(u"7"_qs);
    if (periodo.contains(u"Mês"))
        return ResultadoServico<QString>::comValor(u"30"_qs);
    if (periodo.contains(u"Ano"))
        return ResultadoServico<QString>::comValor(u"360"_qs);
    return ResultadoServico<QString>::comFalha(MotivoFalha::PeriodoInvalido,
                                               QStringLiteral("período desconhecido: %1").arg(periodo));
}

// Reads the figure out of a list such as [{"VALOR": "12.5"}], which gives 12.5 whether the value
// is quoted or a plain number.
ResultadoServico<double> DashboardService::lerValor(QByteArray utf8)
{
    using Tipo = ValorJson::Tipo;
    // On-demand parsing walks these bytes in place and may read past their end, so the padding
    // comes first and utf8 must stay unchanged while documento and lista are in use.
    utf8 = LeituraJson::comFolga(std::move(utf8));
    simdjson::ondemand::document documento;
    simdjson::ondemand::array lista;
    if (auto falha = LeituraJson::abrirLista(utf8, documento, lista))
        return ResultadoServico<double>::comFalha(*falha);
    constexpr std::array<std::string_view, 1> chaves{"VALOR"};
    std::array<ValorJson, 1> valor;
    qsizetype posicao = 0;
    for (auto elemento : lista) {
        // Only the first element counts; the others are read to check the JSON and dropped.
        simdjson::error_code erro = simdjson::SUCCESS;
        if (posicao++ == 0) {
            simdjson::ondemand::object objeto;
            erro = elemento.get_object().get(objeto);
            if (erro)
                return ResultadoServico<double>::comFalha(LeituraJson::falhaDeElemento(erro, 0));
            erro = lerObjetoJson(objeto, chaves, valor);
        } else {
            // On-demand parsing finds errors only in what it visits, so even an unwanted element
            // is taken out and read.
            simdjson::ondemand::value item;
            ValorJson descartado;
            erro = std::move(elemento).get(item);
            if (!erro)
                erro = lerValorJson(item, descartado);
        }
        if (erro)
            return ResultadoServico<double>::comFalha(LeituraJson::falhaDeLeitura(erro));
    }
    if (auto falha = LeituraJson::fecharLista(documento))
        return ResultadoServico<double>::comFalha(*falha);
    // The number of elements is known only after walking the list. This test gives [] its own
    // failure instead of letting the switch judge a valor[0] that was never filled.
    if (posicao == 0)
        return ResultadoServico<double>::comFalha(MotivoFalha::FormatoInesperado, QStringLiteral("lista vazia"));
    // Integers beyond 2^53 in size may be rounded by the conversion to double.
    switch (valor[0].tipo) {
    case Tipo::Inteiro: return ResultadoServico<double>::comValor(double(valor[0].inteiro));
    case Tipo::Real: return ResultadoServico<double>::comValor(valor[0].real);
    case Tipo::Texto: return numeroDeTexto(valor[0].texto);
    case Tipo::Ausente: return valorInvalido(QStringLiteral("ausente"));
    default: return valorInvalido(QStringLiteral("não é número nem texto"));
    }
}

// caminho and url are taken by value because the callers are plain functions whose locals are gone
// once they return the task; the coroutine keeps its own copies across the suspension. cliente is
// only a reference and must live until the task ends.
QCoro::Task<ResultadoServico<double>> DashboardService::requisitarFigura(QNetworkAccessManager& cliente,
                                                                         QString caminho, ResultadoServico<QUrl> url)
{
    // A failed address ends here with nothing sent, but is still logged under its path.
    if (!url.temValor())
        co_return registrarFalha(caminho, url.semValorComo<double>());
    // Built before the co_await: GCC 12 destroys a temporary of a co_await operand twice.
    PedidoHttp pedido{"GET", url.valor(), cabecalhosPadrao(), {}, limiteConsulta};
    const auto resposta = co_await enviarHttp(cliente, std::move(pedido));
    auto texto = avaliarResposta(resposta);
    // A refused figure stays a refusal here: the dashboard shows it as zero and tells the user the
    // figures on screen are not complete.
    co_return registrarFalha(caminho, texto.temValor() ? lerValor(std::move(texto).valor())
                                                       : texto.semValorComo<double>());
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarFigura(const QString& caminho)
{
    return requisitarFigura(clienteHttp, caminho, urlDoEndpoint(caminho));
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarPeriodo(const QString& parametro,
                                                                         const QString& periodo)
{
    // For pPedVendasGeral and a text with "Mês" the finished path is
    // "/dashboard?pPedVendasGeral=?filter=diasPeriodo||$cont||30".
    const QString caminho = u"/dashboard?"_qs + parametro + u"=?filter=diasPeriodo||$cont||"_qs;
    const auto dias = diasPeriodo(periodo);
    // An unknown period is passed on as a failed address, so it takes the same logging route as
    // other failures, under the path without its day count.
    if (!dias.temValor())
        return requisitarFigura(clienteHttp, caminho, dias.semValorComo<QUrl>());
    return consultarFigura(caminho + dias.valor());
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarPedVendas(const QString& periodo)
{
    return consultarPeriodo(u"pPedVendasGeral"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberBaixadas(const QString& periodo)
{
    return consultarPeriodo(u"pCtaReceberBaixadas"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarBaixadas(const QString& periodo)
{
    return consultarPeriodo(u"pCtaPagarBaixadas"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberFluxo(const QString& periodo)
{
    return consultarPeriodo(u"pCtaReceberFluxo"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarFluxo(const QString& periodo)
{
    return consultarPeriodo(u"pCtaPagarFluxo"_qs, periodo);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaReceberVencidas()
{
    return consultarFigura(u"/dashboard?pCtaReceberVencidas=0"_qs);
}

QCoro::Task<ResultadoServico<double>> DashboardService::consultarCtaPagarVencidas()
{
    return consultarFigura(u"/dashboard?pCtaPagarVencidas=0"_qs);
}
