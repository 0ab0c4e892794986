#pragma once
#include "infra/categorias_log.h"
#include "model/filtro.h"
#include "service/conexao_servidor.h"
#include "service/decodificacao_json.h"
#include "service/gravacao_lista.h"
#include "service/lista_guardada.h"
#include "service/requisicao_http.h"
#include "service/resultado_servico.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

// The base of every service: the server address, the filter suffix of list requests, the report
// of a refused request, the check of every answer, and the list procedure. Postings go through
// EnvioLancamento.
//
// A service is built for one request on the session's connection (ConexaoServidor), which every
// request keeps alive until it completes; the service object itself may go away as soon as its
// operation has been called. Operations are QCoro tasks that complete with a value, with
// "refused" (the server did not accept the request: logged by tratarRetornoErro, nothing else), or
// with a failure and its reason (also logged).
class ServiceBase {
public:
    // With `abandono`, a list whose screen no longer wants it is not decoded to its end.
    explicit ServiceBase(ConexaoServidor& conexao, AbandonoCompartilhado abandono = {})
        : conexaoServidor(conexao.shared_from_this()), abandonoCarga(std::move(abandono))
    {
    }

    // The limit of every posting (EnvioLancamento). A posting is a write: the server may take longer
    // than for a list (a commit, a busy database), so it gets several times the longest list limit;
    // but a server that never answers must not hold the form for ever.
    static constexpr std::chrono::seconds limiteRegistro{30};

    // "http://" (or "https://") + ipServidor + ":" + portaServidor + "/se1": the connection's; a
    // failure when it has no server address.
    ResultadoServico<QString> endpoint() const { return conexaoServidor->endpoint(); }
    // Forgets the session's connection and the last urlConsulta, as in a new run. Tests only.
    static void redefinirParaTeste();

    // The URL text of the latest list request.
    static const std::optional<QString>& urlConsulta();
    // Sets urlConsulta to endpoint + caminho + the filter's suffix. Fails, leaving it untouched,
    // when the endpoint is unknown or the filter lacks a field its operator needs.
    std::optional<FalhaServico> tratarFiltro(const std::optional<Filtro>& filtro,
                                             const QString& caminho) const;
    // "?filter=<campo>||$cont||<valor>" and the like; empty without a filter or a known operator.
    static ResultadoServico<QString> sufixoFiltro(const std::optional<Filtro>& filtro);

    // Writes the text of textoRetornoErro with the current time to the log of refused requests.
    static void tratarRetornoErro(const QString& corpo);
    static QString textoRetornoErro(const QString& corpo, std::chrono::system_clock::time_point agora);

    // "content-type" and "Connection: Keep-Alive"; a body in UTF-8 declares its charset.
    static CabecalhosHttp cabecalhosPadrao(bool comCorpo = false);

    // Steps common to every answer: status 200 or 201 with a content type without "html" gives
    // the body as UTF-8; another status or an HTML page is refused (tratarRetornoErro, then
    // recusado, with the server's reason); an accepted status without a content type and an
    // undecodable body fail.
    static ResultadoServico<QByteArray> avaliarResposta(ResultadoServico<RespostaHttp> resposta);
    // avaliarResposta, then the records of the list; on a worker thread, so that a big list never
    // holds the window up. With `guardarEm`, the answer is kept there as it is decoded (GravacaoLista).
    template <typename Modelo>
    static QCoro::Task<ResultadoServico<QList<Modelo>>>
    decodificarResposta(ResultadoServico<RespostaHttp> resposta, AbandonoCompartilhado abandono,
                        std::optional<ListaGuardada::Destino> guardarEm = std::nullopt);

    // Logs a failure with the request it belongs to and hands the result on.
    template <typename T>
    static ResultadoServico<T> logarFalha(const QString& caminho, ResultadoServico<T> resultado);

protected:
    // The list-request procedure: GET with the standard headers and a total time limit. The answer
    // to the request without a filter is kept for the session's user and server (ListaGuardada).
    template <typename Modelo>
    QCoro::Task<ResultadoServico<QList<Modelo>>> consultarListaDe(const std::optional<Filtro>& filtro,
                                                                  const QString& caminho,
                                                                  std::chrono::milliseconds limite);

    // A record's key in a registration URL; a record without one still goes out, as "null".
    static QString chaveRegistro(const std::optional<qint64>& chave)
    {
        return chave ? QString::number(*chave) : u"null"_qs;
    }
    // The list request's URL: tratarFiltro, then the parse of urlConsulta, in one step.
    ResultadoServico<QUrl> prepararConsulta(const std::optional<Filtro>& filtro,
                                            const QString& caminho) const;

    std::shared_ptr<ConexaoServidor> conexaoServidor;
    AbandonoCompartilhado abandonoCarga;

private:
    // Everything it needs is copied in, so the service may be gone while the answer is awaited.
    template <typename Modelo>
    static QCoro::Task<ResultadoServico<QList<Modelo>>>
    requisitarLista(std::shared_ptr<ConexaoServidor> conexao, QString caminho, ResultadoServico<QUrl> url,
                    PedidoHttp pedido, AbandonoCompartilhado abandono,
                    std::optional<ListaGuardada::Destino> guardarEm);
};

template <typename T>
ResultadoServico<T> ServiceBase::logarFalha(const QString& caminho, ResultadoServico<T> resultado)
{
    if (resultado.falhou() && resultado.falha().motivo == MotivoFalha::Abandonada)
        qCDebug(logService).noquote() << "requisição" << caminho << "abandonada";
    else if (resultado.falhou())
        qCWarning(logService).noquote() << "requisição" << caminho << "falhou:" << resultado.falha().mensagem;
    return resultado;
}

template <typename Modelo>
QCoro::Task<ResultadoServico<QList<Modelo>>>
ServiceBase::decodificarResposta(ResultadoServico<RespostaHttp> resposta, AbandonoCompartilhado abandono,
                                 std::optional<ListaGuardada::Destino> guardarEm)
{
    using Resultado = ResultadoServico<QList<Modelo>>;
    if (abandono && !abandono->iniciarDecodificacao())
        co_return Resultado::comFalha(DecodificacaoJson::falhaAbandonada());
    QFuture<Resultado> decodificacao =
        QtConcurrent::run([resposta = std::move(resposta), abandono = std::move(abandono),
                           guardarEm = std::move(guardarEm)]() mutable -> Resultado {
            // The body is handed on, not shared: the decoder may then give back its pages as it reads.
            auto texto = avaliarResposta(std::move(resposta));
            if (!texto.temValor())
                return texto.template semValorComo<QList<Modelo>>();
            if (!guardarEm)
                return decodificarLista<Modelo>(std::move(texto).valor(), abandono.get());
            const auto gravacao =
                GravacaoLista::iniciar(std::move(*guardarEm), std::move(texto).valor(), abandono);
            auto lista =
                decodificarListaPartilhada<Modelo>(gravacao->corpo(), gravacao->gravados(), abandono.get());
            gravacao->concluirDecodificacao(lista.temValor());
            return lista;
        });
    // Awaited as a bare completion, then taken out: awaiting the future itself copies the records
    // and leaves them shared with its store, which goes later with the awaiter's watcher. A list the
    // screen let go of in the meantime would then be freed in that deferred deletion, in the middle of
    // whatever the GUI thread does next.
    co_await QFuture<void>(decodificacao);
    co_return decodificacao.takeResult();
}

template <typename Modelo>
QCoro::Task<ResultadoServico<QList<Modelo>>>
ServiceBase::requisitarLista(std::shared_ptr<ConexaoServidor> conexao, QString caminho,
                             ResultadoServico<QUrl> url, PedidoHttp pedido, AbandonoCompartilhado abandono,
                             std::optional<ListaGuardada::Destino> guardarEm)
{
    if (!url.temValor())
        co_return logarFalha(caminho, url.template semValorComo<QList<Modelo>>());
    pedido.url = url.valor();
    auto resposta = co_await conexao->enviar(std::move(pedido));
    auto decodificacao =
        decodificarResposta<Modelo>(std::move(resposta), std::move(abandono), std::move(guardarEm));
    co_return logarFalha(caminho, co_await std::move(decodificacao));
}

template <typename Modelo>
QCoro::Task<ResultadoServico<QList<Modelo>>>
ServiceBase::consultarListaDe(const std::optional<Filtro>& filtro, const QString& caminho,
                              std::chrono::milliseconds limite)
{
    PedidoHttp pedido{"GET", {}, cabecalhosPadrao(), {}, limite};
    pedido.maiorCorpo = PedidoHttp::maiorCorpoLista;
    auto url = prepararConsulta(filtro, caminho);
    // Only the whole list is kept: away from the server the user expects the list, which the search
    // narrows as a filter would; a file per filter would pile up with every value typed.
    const auto sufixo = sufixoFiltro(filtro);
    const bool inteira = url.temValor() && sufixo.temValor() && sufixo.valor().isEmpty();
    auto guardarEm = inteira ? ListaGuardada::destino(caminho, *conexaoServidor) : std::nullopt;
    return requisitarLista<Modelo>(conexaoServidor, caminho, std::move(url), std::move(pedido), abandonoCarga,
                                   std::move(guardarEm));
}
