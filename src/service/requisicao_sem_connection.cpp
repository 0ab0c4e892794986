#include "service/requisicao_sem_connection.h"

#include "service/analisador_resposta.h"
#include "service/decodificacao_json.h"

#include <QDeadlineTimer>
#include <QMetaEnum>
#include <QTcpSocket>
#include <algorithm>
#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcorosignal.h>

namespace {
QByteArray textoDoPedido(const PedidoHttp& pedido)
{
    const QUrl& url = pedido.url;
    const int porta = url.port(80);
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (porta != 80)
        host += ':' + QByteArray::number(porta);
    CabecalhosHttp cabecalhos = pedido.cabecalhos;
    cabecalhos << qMakePair(QByteArray("Accept"), QByteArray("*/*"));
    if (pedido.metodo != "GET")
        cabecalhos << qMakePair(QByteArray("Content-Length"), QByteArray::number(pedido.corpo.size()));
    cabecalhos << qMakePair(QByteArray("Host"), host)
               << qMakePair(QByteArray("User-Agent"), QByteArray(NORVAK_AGENTE_SEM_CONNECTION));
    // By name without regard to case; headers of one name in the order given.
    std::stable_sort(cabecalhos.begin(), cabecalhos.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    QByteArray texto = pedido.metodo + ' ' +
                       url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment) +
                       " HTTP/1.1\r\n";
    for (const auto& [nome, valor] : cabecalhos)
        texto += nome + ": " + valor + "\r\n";
    return texto + "\r\n" + pedido.corpo;
}

QString nomeDoErro(QAbstractSocket::SocketError erro)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(erro));
}

// What is left of the request's time, as QCoro's waits take it (-1: no limit).
std::chrono::milliseconds restante(const QDeadlineTimer& prazo)
{
    return std::chrono::milliseconds(prazo.remainingTime());
}

// Connects within the time left: QCoro's waitForConnected wakes only when the connection is made, so
// the socket's state says when an attempt ended either way (refused, name not found, no route).
QCoro::Task<bool> conectar(QTcpSocket& socket, const QUrl& url, const QDeadlineTimer& prazo)
{
    socket.connectToHost(url.host(QUrl::FullyEncoded), quint16(url.port(80)));
    while (socket.state() != QAbstractSocket::ConnectedState &&
           socket.state() != QAbstractSocket::UnconnectedState) {
        // Named: GCC 12 destroys a temporary inside a co_await expression twice.
        auto mudanca = qCoro(&socket, &QAbstractSocket::stateChanged, restante(prazo));
        if (!co_await std::move(mudanca))
            co_return false;
    }
    co_return socket.state() == QAbstractSocket::ConnectedState;
}

// Reads the answer until it is complete, broken or past its bound, the connection closes, or the time
// runs out (false).
QCoro::Task<bool> lerResposta(QTcpSocket& socket, AnalisadorResposta& analisador, const QDeadlineTimer& prazo)
{
    while (!analisador.terminou()) {
        if (socket.bytesAvailable() > 0) {
            analisador.ler(socket.readAll());
        } else if (socket.state() != QAbstractSocket::ConnectedState) {
            analisador.fimDaConexao();
        } else {
            auto chegada = qCoro(socket).waitForReadyRead(restante(prazo));
            if (!co_await std::move(chegada) && prazo.hasExpired())
                co_return false;
        }
    }
    co_return true;
}

// Why no whole answer came: the bytes were not HTTP, or the connection ended before it did.
QString falhaDaResposta(const QTcpSocket& socket, const AnalisadorResposta& analisador)
{
    const QString erro = analisador.erro();
    if (!erro.isEmpty() && erro != u"HPE_INVALID_EOF_STATE")
        return u"resposta HTTP inválida: "_qs + erro;
    const auto motivo = socket.error();
    return nomeDoErro(motivo == QAbstractSocket::UnknownSocketError ? QAbstractSocket::RemoteHostClosedError
                                                                    : motivo);
}
} // namespace

QCoro::Task<ResultadoServico<RespostaHttp>> enviarSemConnection(PedidoHttp pedido)
{
    if (!pedido.url.isValid() || pedido.url.scheme() != u"http")
        co_return ResultadoServico<RespostaHttp>::comFalha(MotivoFalha::UrlInvalida, u"URL inválida"_qs);
    const QDeadlineTimer prazo =
        pedido.limite ? QDeadlineTimer(*pedido.limite) : QDeadlineTimer(QDeadlineTimer::Forever);
    RecebidoHttp recebido;
    QTcpSocket socket;
    auto conexao = conectar(socket, pedido.url, prazo);
    if (!co_await std::move(conexao)) {
        const bool esgotado = socket.state() != QAbstractSocket::UnconnectedState;
        recebido.falhaConexao = nomeDoErro(esgotado ? QAbstractSocket::SocketTimeoutError : socket.error());
        recebido.naoSaiu = true;
        co_return julgarRecebido(pedido, std::move(recebido));
    }
    socket.write(textoDoPedido(pedido));
    AnalisadorResposta analisador(pedido.maiorCorpo);
    auto leitura = lerResposta(socket, analisador, prazo);
    recebido.esgotado = !co_await std::move(leitura);
    recebido.grandeDemais = analisador.grandeDemais();
    // An answer cut before the length it announced is told apart by julgarRecebido.
    const bool cortada = analisador.temCabecalho() && analisador.anunciado();
    if (analisador.completa() || cortada) {
        recebido.http.status = analisador.status();
        recebido.http.tipoConteudo = analisador.tipoConteudo();
        recebido.http.tenteDepois = analisador.tenteDepois();
        recebido.http.corpo = DecodificacaoJson::comFolga(analisador.tomarCorpo());
        recebido.anunciado = analisador.anunciado();
    } else {
        recebido.falhaConexao = falhaDaResposta(socket, analisador);
    }
    co_return julgarRecebido(pedido, std::move(recebido));
}
