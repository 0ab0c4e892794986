/*
 * Holds the session's connection in one static shared pointer and carries its requests, TLS
 * decisions and ending. enviar adds the token and sends; if the handshake meets certificate
 * errors, the client's signal runs conferirTls, which leaves its reason in m_recusaTls for enviar
 * to read once the request has failed. Opening, forgetting or ending a session changes the static
 * pointer first and tells QML after, so a reader woken by the signal finds the new state. The
 * coroutines hold a pointer to their own object, since the static one may let go of it while they
 * wait.
 */
#include "service/conexao_servidor.h"

#include "infra/categorias_log.h"
#include "infra/pasta_local.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "service/codificacao_url.h"
#include "service/conexao_da_sessao.h"
#include "service/impressao_chave.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace {
// Returned by reference because callers assign, move from and reset it; it starts null, which
// daSessao takes as "not made yet".
std::shared_ptr<ConexaoServidor>& conexaoDaSessao()
{
    static std::shared_ptr<ConexaoServidor> conexao;
    return conexao;
}

// Errors that say only that no authority the system knows vouches for the certificate. Any other
// (expired, another host name, revoked, broken chain) is never accepted, pinned key or not.
bool soAutoridadeDesconhecida(const QList<QSslError>& erros)
{
    // One error outside the group refuses the whole list, even beside errors that a pinned key
    // would excuse.
    for (const QSslError& erro : erros) {
        switch (erro.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            break;
        default:
            return false;
        }
    }
    return true;
}
} // namespace

std::shared_ptr<ConexaoServidor> ConexaoServidor::criar(bool segura, const QString& host,
                                                        const QString& porta)
{
    // Deleted from the event loop: the last holder may be a request resumed inside its reply's signal.
    return std::shared_ptr<ConexaoServidor>(new ConexaoServidor(segura, host, porta),
                                            [](ConexaoServidor* c) { c->deleteLater(); });
}

ConexaoServidor::ConexaoServidor(bool segura, QString host, QString porta)
    : m_segura(segura), m_host(std::move(host)), m_porta(std::move(porta)),
      m_cliente(new QNetworkAccessManager(this))
{
    connect(m_cliente, &QNetworkAccessManager::sslErrors, this, &ConexaoServidor::conferirTls);
}

ConexaoServidor::~ConexaoServidor() = default;

std::shared_ptr<ConexaoServidor> ConexaoServidor::daSessao()
{
    // Also runs after esquecerSessao or encerrarSessao: the next caller gets a new connection to
    // the stored address, with the user but no token, so temSessao() is false. A missing host or
    // port becomes an empty string, which endpoint() reports as UrlInvalida.
    auto& conexao = conexaoDaSessao();
    if (!conexao) {
        const ValoresSessao& s = Sessao::valores();
        const bool segura = Preferencias::ler(Preferencias::chaveHttpsServidor) == u"S"_qs;
        conexao = criar(segura, s.ipServidor.value_or(QString()), s.portaServidor.value_or(QString()));
        conexao->m_usuario = s.codigoUsuario;
        qCInfo(logService).noquote() << "servidor fixado em" << conexao->m_host + u':' + conexao->m_porta;
    }
    return conexao;
}

void ConexaoServidor::abrirSessao(std::shared_ptr<ConexaoServidor> conexao)
{
    // Once, with the first session: the program's end ends the session open at that moment.
    static const bool aoFechar =
        QCoreApplication::instance() && connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                                &ConexaoServidor::encerrarSessaoAoFechar);
    Q_UNUSED(aoFechar);
    // Requests still running on the previous connection hold it themselves, so replacing it here
    // does not cut them off. `conexao` must not be null: it is read below for the log.
    conexaoDaSessao() = std::move(conexao);
    ConexaoDaSessao::avisarMudanca();
    const ConexaoServidor& c = *conexaoDaSessao();
    qCInfo(logService).noquote() << "servidor fixado em"
                                 << (c.m_segura ? u"https://"_qs : u"http://"_qs) + c.m_host << c.m_porta
                                 << (c.temSessao() ? "com sessão" : "sem sessão");
}

void ConexaoServidor::esquecerSessao()
{
    conexaoDaSessao().reset();
    ConexaoDaSessao::avisarMudanca();
}

void ConexaoServidor::encerrarSessao()
{
    // Moving empties the static pointer before the signal, while the local one keeps the old
    // connection alive until sair has started and holds its own.
    auto conexao = std::move(conexaoDaSessao());
    ConexaoDaSessao::avisarMudanca();
    if (conexao && conexao->temSessao())
        conexao->sair();
}

void ConexaoServidor::encerrarSessaoAoFechar()
{
    const auto conexao = conexaoDaSessao();
    if (!conexao || !conexao->temSessao())
        return;
    // The event loop has ended: a loop of its own carries the request, bounded by its own limit and,
    // whatever it does, by this timer.
    QEventLoop espera;
    bool terminou = false;
    // `espera` is also the callback's context: once the timer has won and the loop is destroyed, a
    // late answer no longer reaches these local variables.
    QCoro::connect(conexao->sair(limiteSairAoFechar), &espera, [&] {
        terminou = true;
        espera.quit();
    });
    // sair may finish without waiting, for instance when no URL can be built. quit() on a loop not
    // yet running is lost, so without this test exec() would sit until the timer.
    if (terminou)
        return;
    QTimer::singleShot(limiteSairAoFechar, &espera, &QEventLoop::quit);
    espera.exec();
    if (!terminou)
        qCInfo(logService) << "o servidor não confirmou o fim da sessão a tempo: o programa sai assim mesmo";
}

std::optional<QString> ConexaoServidor::pastaLocal() const
{
    return m_usuario ? PastaLocal::de(m_host, m_porta, *m_usuario) : std::nullopt;
}

ResultadoServico<QString> ConexaoServidor::endpoint() const
{
    if (m_host.isEmpty() || m_porta.isEmpty())
        return ResultadoServico<QString>::comFalha(MotivoFalha::UrlInvalida,
                                                   u"endereço do servidor não informado"_qs);
    return ResultadoServico<QString>::comValor((m_segura ? u"https://"_qs : u"http://"_qs) + m_host + u':' +
                                               m_porta + u"/se1"_qs);
}

ResultadoServico<QUrl> ConexaoServidor::url(const QString& caminho) const
{
    const auto base = endpoint();
    if (!base.temValor())
        return base.semValorComo<QUrl>();
    return CodificacaoUrl::montarUrl(base.valor() + caminho);
}

void ConexaoServidor::conferirTls(QNetworkReply* resposta, const QList<QSslError>& erros)
{
    // Returning without ignoreSslErrors lets Qt abort the handshake, so each refusal below only
    // has to record its reason.
    const QSslCertificate certificado = resposta->sslConfiguration().peerCertificate();
    const QString chave = ImpressaoChave::hex(certificado);
    const auto fixada = Preferencias::ler(Preferencias::chaveFixadaDe(m_host, m_porta));
    // Tested before the pinned key, so an expired certificate is refused even when its key is the
    // trusted one.
    if (certificado.isNull() || !soAutoridadeDesconhecida(erros)) {
        m_recusaTls = MotivoFalha::CertificadoInvalido;
        for (const QSslError& erro : erros)
            qCWarning(logService).noquote()
                << "certificado de" << m_host << "recusado:" << erro.errorString();
        return;
    }
    if (fixada && *fixada == chave) {
        // Exactly these errors of exactly this certificate, whose key the user trusted.
        resposta->ignoreSslErrors(erros);
        return;
    }
    // The plain hex is what confiarNaChaveApresentada stores and what the next handshake compares;
    // the grouped form is for showing and logging.
    m_chaveApresentada = chave;
    m_impressaoApresentada = ImpressaoChave::agrupada(chave);
    // No key pinned for this host and port means a server not met before; a pinned key that
    // differs means its identity changed.
    m_recusaTls = fixada ? MotivoFalha::IdentidadeMudou : MotivoFalha::ServidorDesconhecido;
    qCWarning(logService).noquote() << "certificado de" << m_host << "sem autoridade conhecida,"
                                    << (fixada ? "com outra chave que a confiada"
                                               : "chave ainda não confiada")
                                    << m_impressaoApresentada;
}

void ConexaoServidor::confiarNaChaveApresentada()
{
    // Empty until a handshake has been refused for want of a known authority: there is no key to
    // pin.
    if (m_chaveApresentada.isEmpty())
        return;
    Preferencias::gravar(Preferencias::chaveFixadaDe(m_host, m_porta), m_chaveApresentada);
    qCInfo(logService).noquote() << "chave de" << m_host + u':' + m_porta
                                 << "confiada:" << m_impressaoApresentada;
}

QCoro::Task<ResultadoServico<RespostaHttp>> ConexaoServidor::enviar(PedidoHttp pedido)
{
    using Resultado = ResultadoServico<RespostaHttp>;
    const auto guarda = shared_from_this();
    // Noted before the wait, during which sair may drop the token: a 401 ends the session only for
    // a request that carried it. Without a token it goes back to the caller as an ordinary answer.
    const bool comToken = m_token.has_value();
    if (comToken)
        pedido.cabecalhos.append({"Authorization", "Bearer " + *m_token});
    // Cleared so that an earlier request's refusal is not given as the reason for this one's
    // failure.
    m_recusaTls.reset();
    auto envio = enviarHttp(*m_cliente, std::move(pedido));
    auto resposta = co_await std::move(envio);
    if (resposta.falhou() && m_recusaTls)
        co_return Resultado::comFalha(*m_recusaTls, u"certificado do servidor não aceito"_qs);
    if (comToken && resposta.temValor() && resposta.valor().status == 401) {
        qCInfo(logService) << "o servidor encerrou a sessão (401)";
        emit sessaoEncerrada();
        // A late 401 on a connection already replaced, or on one not yet made the session's, emits
        // its own signal but must not announce the end of the current session.
        if (conexaoDaSessao().get() == this)
            Sessao::avisarSessaoEncerrada();
        co_return Resultado::comFalha(MotivoFalha::SessaoEncerrada, u"sessão encerrada pelo servidor"_qs);
    }
    if (resposta.temValor())
        emit respondeu();
    co_return resposta;
}

QCoro::Task<> ConexaoServidor::sair(std::chrono::milliseconds limite)
{
    // encerrarSessao lets go of its pointer as soon as this first suspends; this one keeps the
    // client alive until the answer or the limit.
    const auto guarda = shared_from_this();
    const auto base = endpoint();
    if (!m_token || !base.temValor())
        co_return;
    auto url = CodificacaoUrl::montarUrl(base.valor() + u"/sair"_qs);
    if (!url.temValor())
        co_return;
    // Straight to the client: a 401 here only says that the session had already ended.
    PedidoHttp pedido{"GET", url.valor(), {{"Authorization", "Bearer " + *m_token}}, {}, limite};
    // Dropped before the wait, the header having its own copy: temSessao() turns false at once and
    // a second call returns without sending another request.
    m_token.reset();
    auto envio = enviarHttp(*m_cliente, std::move(pedido));
    const auto resposta = co_await std::move(envio);
    // Any HTTP status counts as confirmed; only a request that got no answer is logged.
    if (resposta.falhou())
        qCInfo(logService).noquote() << "fim da sessão não confirmado:" << resposta.falha().mensagem;
}
