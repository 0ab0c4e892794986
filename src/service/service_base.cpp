/*
 * Turns a filter into the URL of a list request, and an HTTP answer into UTF-8 bytes, a refusal or
 * a failure. Preparing a query runs from the filter's suffix through the stored URL text to the
 * parsed URL. That text is one static shared by every service and has no lock. Judging an answer
 * does not touch it, which matters because decodificarResposta runs avaliarResposta on a worker
 * thread. A refused answer is written to the log before its outcome is returned.
 */
#include "service/service_base.h"

#include "service/codificacao_url.h"
#include "service/texto_resposta.h"

namespace {
std::optional<QString>& ultimaConsulta()
{
    static std::optional<QString> texto;
    return texto;
}

ResultadoServico<QString> filtroIncompleto(const char* campo)
{
    return ResultadoServico<QString>::comFalha(MotivoFalha::FiltroIncompleto,
                                               u"filtro sem %1"_qs.arg(QLatin1StringView(campo)));
}
} // namespace

void ServiceBase::redefinirParaTeste()
{
    ConexaoServidor::esquecerSessao();
    ultimaConsulta().reset();
}

// The reference is to the shared text itself, so a later list request changes what the caller
// sees; copy it to keep it. Empty until a first request has been prepared.
const std::optional<QString>& ServiceBase::urlConsulta()
{
    return ultimaConsulta();
}

ResultadoServico<QString> ServiceBase::sufixoFiltro(const std::optional<Filtro>& filtro)
{
    if (!filtro || !filtro->operador)
        return ResultadoServico<QString>::comValor(QString());
    const QString& operador = *filtro->operador;
    const bool contemOuIgual = operador == u"cont" || operador == u"eq";
    // An unknown operator counts as no filter, even when the field name is absent too. The empty
    // suffix then makes consultarListaDe treat the request as one for the whole list.
    if (!contemOuIgual && operador != u"between")
        return ResultadoServico<QString>::comValor(QString());
    if (!filtro->campo)
        return filtroIncompleto("campo");
    // With campo "nome" and operador "cont" this gives "?filter=nome||$cont||". Only the value of
    // "cont" and "eq" is escaped below; the field name and the two dates go in as they stand.
    const QString inicio = u"?filter="_qs + *filtro->campo + u"||$"_qs + operador + u"||"_qs;
    if (contemOuIgual) {
        if (!filtro->valor)
            return filtroIncompleto("valor");
        return ResultadoServico<QString>::comValor(inicio +
                                                   CodificacaoUrl::escaparValorDigitado(*filtro->valor));
    }
    if (!filtro->dataInicial)
        return filtroIncompleto("dataInicial");
    if (!filtro->dataFinal)
        return filtroIncompleto("dataFinal");
    return ResultadoServico<QString>::comValor(inicio + *filtro->dataInicial + u',' + *filtro->dataFinal);
}

std::optional<FalhaServico> ServiceBase::tratarFiltro(const std::optional<Filtro>& filtro,
                                                      const QString& caminho) const
{
    const auto base = endpoint();
    if (!base.temValor())
        return base.falha();
    const auto sufixo = sufixoFiltro(filtro);
    if (!sufixo.temValor())
        return sufixo.falha();
    // Reached only after both checks passed, so the base and the suffix hold values here.
    ultimaConsulta() = base.valor() + caminho + sufixo.valor();
    return std::nullopt;
}

ResultadoServico<QUrl> ServiceBase::prepararConsulta(const std::optional<Filtro>& filtro,
                                                     const QString& caminho) const
{
    if (auto falha = tratarFiltro(filtro, caminho))
        return ResultadoServico<QUrl>::comFalha(*falha);
    // A return without a failure means tratarFiltro has just set the text, so the dereference is
    // valid.
    return CodificacaoUrl::montarUrl(*ultimaConsulta());
}

QString ServiceBase::textoRetornoErro(const QString& corpo, std::chrono::system_clock::time_point agora)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(agora.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    // QDateTime stops at milliseconds, so the last three digits are appended by hand, padded with
    // zeros: 123 ms and 7 µs end in ".123007".
    const QString instante =
        local.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz") + u"%1"_qs.arg(micros % 1000, 3, 10, QLatin1Char('0'));
    // Joined with + and not with arg, so a "%1" inside the body stays as it came.
    return u"Erro: "_qs + instante + u" - Exceção: "_qs + QString() + u" - Mensagem: "_qs + corpo;
}

void ServiceBase::tratarRetornoErro(const QString& corpo)
{
    qCWarning(logRetornoErro).noquote() << textoRetornoErro(corpo, std::chrono::system_clock::now());
}

CabecalhosHttp ServiceBase::cabecalhosPadrao(bool comCorpo)
{
    return {{"content-type", comCorpo ? "application/json; charset=utf-8" : "application/json"},
            {"Connection", "Keep-Alive"}};
}

ResultadoServico<QByteArray> ServiceBase::avaliarResposta(ResultadoServico<RespostaHttp> resposta)
{
    if (!resposta.temValor())
        return resposta.semValorComo<QByteArray>();
    RespostaHttp http = std::move(resposta).valor();
    const bool statusAceito = http.status == 200 || http.status == 201;
    if (statusAceito && !http.tipoConteudo)
        return ResultadoServico<QByteArray>::comFalha(MotivoFalha::SemTipoConteudo,
                                                      u"resposta %1 sem content-type"_qs.arg(http.status));
    if (statusAceito && !http.tipoConteudo->contains("html"))
        return TextoResposta::emUtf8(std::move(http.corpo), http.tipoConteudo);
    // The body is still whole here, since the move above happens only on the path that returns. If
    // it does not decode, the outcome is a failure, whatever the status, and nothing is logged as
    // a refusal.
    const auto texto = TextoResposta::comoTexto(http.corpo, http.tipoConteudo);
    if (!texto.temValor())
        return texto.semValorComo<QByteArray>();
    tratarRetornoErro(texto.valor());
    // 409 with Retry-After: another server process is booking the same key at this moment. 503: the
    // server's database is away or busy, or the server is stopping. 507 with Retry-After: the server's
    // disk is full. None says anything about the request itself, which booked nothing.
    const bool passageira =
        ((http.status == 409 || http.status == 507) && http.tenteDepois) || http.status == 503;
    // A 403's reason is shown to the user in words: only a sentence of the server's, never a page.
    const bool semDireito = http.status == 403;
    const QString motivo = semDireito ? TextoResposta::erroDoServidor(texto.valor()).value_or(QString())
                                      : TextoResposta::motivoRecusa(texto.valor());
    // The order must follow RecusaServidor's fields: the two flags are both bool, so swapping them
    // would still compile.
    return ResultadoServico<QByteArray>::recusado({motivo, passageira, semDireito});
}
