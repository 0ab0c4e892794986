#include "apoio/servidor_http_teste.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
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
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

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
    buffer.remove(0, inicioCorpo + tamanhoCorpo);
    return requisicao;
}
} // namespace

QByteArray RequisicaoRecebida::metodo() const
{
    return linha.left(linha.indexOf(' '));
}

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

QByteArrayList RequisicaoRecebida::cabecalhosNoFio() const
{
    QByteArrayList linhas;
    for (const auto& [nome, valor] : cabecalhos) {
        const bool variavel = nome.compare("Host", Qt::CaseInsensitive) == 0 ||
                              nome.compare("Accept-Language", Qt::CaseInsensitive) == 0;
        linhas.append(variavel ? nome : nome + ": " + valor);
    }
    return linhas;
}

RespostaRoteirizada RespostaRoteirizada::http(int status, const QByteArray& tipoConteudo,
                                              const QByteArray& corpo)
{
    return {cabecalhoDeResposta(status, tipoConteudo, corpo.size()) + corpo};
}

RespostaRoteirizada RespostaRoteirizada::truncada(int status, const QByteArray& tipoConteudo,
                                                  const QByteArray& corpo)
{
    return {cabecalhoDeResposta(status, tipoConteudo, corpo.size() + 100) + corpo};
}

RespostaRoteirizada RespostaRoteirizada::nenhuma()
{
    RespostaRoteirizada resposta;
    resposta.semResposta = true;
    return resposta;
}

RespostaRoteirizada RespostaRoteirizada::depoisDe(int ms) const
{
    RespostaRoteirizada copia = *this;
    copia.atrasoMs = ms;
    return copia;
}

ServidorHttpTeste::ServidorHttpTeste(QObject* pai)
    : QObject(pai), padrao(RespostaRoteirizada::http(404, {}, {}))
{
    connect(&servidor, &QTcpServer::newConnection, this, &ServidorHttpTeste::aceitar);
    if (!servidor.listen(QHostAddress::LocalHost, 0))
        qFatal("servidor de teste: não foi possível escutar em 127.0.0.1");
}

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
    socket->setSslConfiguration(*tls);
    addPendingConnection(socket);
    socket->startServerEncryption();
}

bool ServidorHttpTeste::esperarRequisicoes(int n, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    while (recebidas.size() < n && !prazo.hasExpired())
        QTest::qWait(5);
    return recebidas.size() >= n;
}

void ServidorHttpTeste::aceitar()
{
    while (QTcpSocket* socket = servidor.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            while (auto requisicao = extrairRequisicao(*buffer)) {
                recebidas.append(*requisicao);
                emit requisicaoRecebida();
                atender(socket, proximaResposta(recebidas.last()));
            }
        });
    }
}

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
    // The client may have given up and closed the connection before the delay ends.
    QTimer::singleShot(resposta.atrasoMs, Qt::PreciseTimer, this, [alvo, resposta] {
        if (!alvo || alvo->state() != QAbstractSocket::ConnectedState)
            return;
        alvo->write(resposta.bytes);
        if (resposta.fecharDepois)
            alvo->disconnectFromHost();
    });
}
