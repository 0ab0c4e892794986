/*
 * Answers each request a client sends over loopback with a scripted reply and keeps the request
 * for the test to examine. Bytes gather in a buffer per connection until a whole request can be
 * cut off the front; it is then recorded, announced by a signal, matched to an answer and handed
 * to a timer that writes it. Answers meant for a target are used before the ordered script, and
 * the default comes last. Everything runs on one event loop, so a test has to let the loop turn
 * before requests or answers move.
 */
#include "apoio/servidor_http_teste.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Compared whole with the request target. A client request to this exact target would be taken for
// the marker and not recorded.
constexpr const char* alvoMarco = "/marco-do-teste";

QByteArray frase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    default:
        // A status not listed still gives a well-formed line: 503 becomes "HTTP/1.1 503 Status".
        return "Status";
    }
}

// The size comes apart from the body so that truncada() can announce more than it sends.
QByteArray cabecalhoDeResposta(int status, const QByteArray& tipoConteudo, qsizetype tamanho)
{
    QByteArray texto = "HTTP/1.1 " + QByteArray::number(status) + ' ' + frase(status) + "\r\n";
    if (!tipoConteudo.isEmpty())
        texto += "Content-Type: " + tipoConteudo + "\r\n";
    texto += "Content-Length: " + QByteArray::number(tamanho) + "\r\nConnection: close\r\n\r\n";
    return texto;
}

// One request parsed from the front of the buffer, or nothing while it is still incomplete.
std::optional<RequisicaoRecebida> extrairRequisicao(QByteArray& buffer)
{
    const auto fimCabecalho = buffer.indexOf("\r\n\r\n");
    if (fimCabecalho < 0)
        return std::nullopt;
    const QList<QByteArray> linhas = buffer.left(fimCabecalho).split('\n');
    RequisicaoRecebida requisicao;
    requisicao.linha = linhas.first().chopped(linhas.first().endsWith('\r') ? 1 : 0);
    // Stays 0 without a Content-Length, and the request then counts as complete at the blank line.
    qsizetype tamanhoCorpo = 0;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray linha = linhas[i].endsWith('\r') ? linhas[i].chopped(1) : linhas[i];
        const auto doisPontos = linha.indexOf(':');
        const QByteArray nome = linha.left(doisPontos);
        const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
        requisicao.cabecalhos.append({nome, valor});
        if (nome.compare("content-length", Qt::CaseInsensitive) == 0)
            tamanhoCorpo = valor.toLongLong();
    }
    const auto inicioCorpo = fimCabecalho + 4;
    if (buffer.size() < inicioCorpo + tamanhoCorpo)
        return std::nullopt;
    requisicao.corpo = buffer.mid(inicioCorpo, tamanhoCorpo);
    // Only this request is removed; bytes of a following one stay at the front for the next call.
    buffer.remove(0, inicioCorpo + tamanhoCorpo);
    return requisicao;
}
} // namespace

QByteArray RequisicaoRecebida::metodo() const
{
    return linha.left(linha.indexOf(' '));
}

// Takes what lies between the first and the last space: in "GET /a?x=1 HTTP/1.1" these are at 3
// and 10, which gives the six bytes "/a?x=1".
QByteArray RequisicaoRecebida::alvo() const
{
    const auto inicio = linha.indexOf(' ') + 1;
    return linha.mid(inicio, linha.lastIndexOf(' ') - inicio);
}

std::optional<QByteArray> RequisicaoRecebida::cabecalho(QByteArrayView nome) const
{
    for (const auto& [chave, valor] : cabecalhos)
        if (QByteArrayView(chave).compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return std::nullopt;
}

int RequisicaoRecebida::contarCabecalhos(QByteArrayView nome) const
{
    int n = 0;
    for (const auto& par : cabecalhos)
        n += QByteArrayView(par.first).compare(nome, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

// A failed QCOMPARE returns from this method only, so the calling test goes on with the failure
// recorded. Names are matched here with their case, unlike in cabecalho().
void RequisicaoRecebida::conferirCabecalhos(const QByteArrayList& nossos,
                                            const QByteArrayList& doCliente) const
{
    const auto nomeDe = [](const QByteArray& item) {
        const auto fim = item.indexOf(':');
        return fim < 0 ? item : item.left(fim);
    };
    QByteArrayList nomesNossos;
    for (const QByteArray& item : nossos)
        nomesNossos.append(nomeDe(item));
    QByteArrayList ditos; // ours as received: value and order
    QByteArrayList nomesRecebidos;
    for (const auto& [nome, valor] : cabecalhos) {
        nomesRecebidos.append(nome);
        if (nomesNossos.contains(nome))
            ditos.append(nome + ": " + valor);
    }
    QCOMPARE(ditos, nossos);

    QByteArrayList nomesEsperados = nomesNossos;
    for (const QByteArray& item : doCliente) {
        nomesEsperados.append(nomeDe(item));
        if (item.contains(':'))
            QCOMPARE(nomeDe(item) + ": " + cabecalho(nomeDe(item)).value_or("(nenhum)"), item);
    }
    // Sorted because the order of the client's own headers does not matter; a repeated name still
    // makes the lists differ.
    std::sort(nomesRecebidos.begin(), nomesRecebidos.end());
    std::sort(nomesEsperados.begin(), nomesEsperados.end());
    QCOMPARE(nomesRecebidos, nomesEsperados); // nothing more, nothing twice
}

RespostaRoteirizada RespostaRoteirizada::http(int status, const QByteArray& tipoConteudo,
                                              const QByteArray& corpo)
{
    return {cabecalhoDeResposta(status, tipoConteudo, corpo.size()) + corpo};
}

RespostaRoteirizada RespostaRoteirizada::truncada(int status, const QByteArray& tipoConteudo,
                                                  const QByteArray& corpo)
{
    // A body of 10 bytes is announced as 110, so the connection closes with the client still
    // expecting 100.
    return {cabecalhoDeResposta(status, tipoConteudo, corpo.size() + 100) + corpo};
}

RespostaRoteirizada RespostaRoteirizada::nenhuma()
{
    RespostaRoteirizada resposta;
    resposta.semResposta = true;
    return resposta;
}

RespostaRoteirizada RespostaRoteirizada::corte()
{
    // No bytes, and fecharDepois is true by default: atender() writes nothing and disconnects.
    return {};
}

RespostaRoteirizada RespostaRoteirizada::comCabecalho(const QByteArray& linha) const
{
    RespostaRoteirizada copia = *this;
    // The first blank line ends the headers, even if the body holds another. Bytes without one, as
    // from corte(), are returned unchanged.
    const auto fim = copia.bytes.indexOf("\r\n\r\n");
    if (fim >= 0)
        copia.bytes.insert(fim, "\r\n" + linha);
    return copia;
}

RespostaRoteirizada RespostaRoteirizada::depoisDe(int ms) const
{
    RespostaRoteirizada copia = *this;
    copia.atrasoMs = ms;
    return copia;
}

// A delay set with depoisDe() starts counting at the release, not at the arrival of the request.
RespostaRoteirizada RespostaRoteirizada::retida() const
{
    RespostaRoteirizada copia = *this;
    copia.reter = true;
    return copia;
}

ServidorHttpTeste::ServidorHttpTeste(QObject* pai)
    : QObject(pai), padrao(RespostaRoteirizada::http(404, {}, {}))
{
    connect(&servidor, &QTcpServer::newConnection, this, &ServidorHttpTeste::aceitar);
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        qFatal("servidor de teste: não foi possível escutar em 127.0.0.1");
    // Kept because the listening socket forgets its port once closed, and reabrirPorta() needs the
    // same one.
    portaFixa = servidor.serverPort();
}

bool ServidorHttpTeste::reabrirPorta()
{
    return servidor.isListening() || servidor.listen(QHostAddress::LocalHost, portaFixa);
}

// The configuration is stored only after both files have loaded, so a false result leaves the
// previous mode in force. The key must be an elliptic-curve one; another kind reads as null.
bool ServidorHttpTeste::usarTls(const QString& arquivoCertificado, const QString& arquivoChave)
{
    QFile certificado(arquivoCertificado);
    QFile chave(arquivoChave);
    if (!certificado.open(QIODevice::ReadOnly) || !chave.open(QIODevice::ReadOnly))
        return false;
    QSslConfiguration configuracao = QSslConfiguration::defaultConfiguration();
    configuracao.setLocalCertificate(QSslCertificate(certificado.readAll(), QSsl::Pem));
    configuracao.setPrivateKey(QSslKey(chave.readAll(), QSsl::Ec, QSsl::Pem));
    configuracao.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (configuracao.localCertificate().isNull() || configuracao.privateKey().isNull())
        return false;
    servidor.tls = configuracao;
    return true;
}

void ServidorHttpTeste::Escuta::incomingConnection(qintptr descritor)
{
    if (!tls) {
        QTcpServer::incomingConnection(descritor);
        return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descritor)) {
        delete socket;
        return;
    }
    // The certificate and key must be in place before the handshake starts below.
    socket->setSslConfiguration(*tls);
    addPendingConnection(socket);
    socket->startServerEncryption();
}

// Counts from the construction of the server, not from this call: with 2 already recorded, waiting
// for one more means passing 3.
bool ServidorHttpTeste::esperarRequisicoes(int n, int limiteMs)
{
    return QTest::qWaitFor([&] { return recebidas.size() >= n; }, limiteMs);
}

int ServidorHttpTeste::requisicoesAteAgora(int limiteMs)
{
    // Clears the count of an earlier call, so a marker request that fails gives -1 instead of an
    // old number.
    recebidasNoMarco = -1;
    QNetworkAccessManager cliente;
    std::unique_ptr<QNetworkReply> resposta(cliente.get(
        QNetworkRequest(QUrl(u"http://127.0.0.1:%1%2"_qs.arg(porta()).arg(QString::fromLatin1(alvoMarco))))));
    if (!QTest::qWaitFor([&] { return resposta->isFinished(); }, limiteMs))
        return -1;
    return recebidasNoMarco;
}

void ServidorHttpTeste::aceitar()
{
    while (QTcpSocket* socket = servidor.nextPendingConnection()) {
        // Shared with the handler below, so a request split over several reads is put together
        // across its calls.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            while (auto requisicao = extrairRequisicao(*buffer)) {
                if (requisicao->alvo() == alvoMarco) {
                    recebidasNoMarco = int(recebidas.size());
                    atender(socket, RespostaRoteirizada::http(204, {}, {}));
                    continue;
                }
                recebidas.append(*requisicao);
                emit requisicaoRecebida();
                // Chosen after the signal, so a slot connected directly to it can still script the
                // answer to this very request.
                atender(socket, proximaResposta(recebidas.last()));
            }
        });
    }
}

// Targets match by prefix in the order they were added: "/se1" added before "/se1/estoque" takes a
// request for the latter. Each answer is removed as it is used; the default stays.
RespostaRoteirizada ServidorHttpTeste::proximaResposta(const RequisicaoRecebida& requisicao)
{
    for (qsizetype i = 0; i < porAlvo.size(); ++i)
        if (requisicao.alvo().startsWith(porAlvo[i].first))
            return porAlvo.takeAt(i).second;
    return roteiro.isEmpty() ? padrao : roteiro.takeFirst();
}

void ServidorHttpTeste::atender(QTcpSocket* socket, const RespostaRoteirizada& resposta)
{
    if (resposta.semResposta)
        return;
    QPointer<QTcpSocket> alvo(socket);
    if (resposta.reter) {
        RespostaRoteirizada solta = resposta;
        // Without this, soltarRetidas() would only put the answer back among the held ones.
        solta.reter = false;
        retidas.append({alvo, solta});
        return;
    }
    // The client may have given up and closed the connection before the delay ends.
    QTimer::singleShot(resposta.atrasoMs, Qt::PreciseTimer, this, [this, alvo, resposta] {
        // The pointer is null once the socket was deleted after disconnecting; the state covers
        // one that is closing but not yet deleted.
        if (alvo && alvo->state() == QAbstractSocket::ConnectedState) {
            alvo->write(resposta.bytes);
            if (resposta.fecharDepois)
                alvo->disconnectFromHost();
        }
        // Emitted for zero delays and for the marker's answer too, but not for requests left
        // unanswered.
        emit atrasoEncerrado();
    });
}

// The list is emptied before the answers go out. The count includes those whose connection is
// already gone, and the writing itself happens later, when the event loop runs.
int ServidorHttpTeste::soltarRetidas()
{
    const auto soltas = std::exchange(retidas, {});
    for (const auto& [alvo, resposta] : soltas)
        atender(alvo, resposta);
    return static_cast<int>(soltas.size());
}
