/*
 * Runs the server executable as a child process, learns its port from what it prints and sends
 * HTTP requests to it. The constructor reads the start-up lines in order and sets porta_ last, so
 * ok() holds only when the address line, and the metrics line if asked for, were understood.
 * entrar() stores a session in sessao_, cliente() copies it into each client it builds, and get()
 * and put() pass such a client to enviar(). The free functions at the end add a user and build
 * request targets.
 */
#include "servidor_em_teste.h"

#include <QRegularExpression>
#include <QUrl>

#include <csignal>

namespace norvak::teste {

QString executavelServidor()
{
    // Another build of the server may be under test in its place (./dev test arm64: the arm64 one,
    // started under qemu by a program named here).
    const QString outro = qEnvironmentVariable("NORVAK_SERVIDOR_TESTE");
    return outro.isEmpty() ? QString::fromUtf8(NORVAK_SERVIDOR) : outro;
}

ServidorEmTeste::ServidorEmTeste(const QString& banco, const QStringList& argumentos,
                                 const QString& arquivoLog)
{
    // Standard output stays a separate pipe in both cases, because the constructor parses it.
    if (arquivoLog.isEmpty())
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        processo_.setStandardErrorFile(arquivoLog);
    // No grace at a stop (no balancer in front): a test's --parada-gradual, coming later, wins.
    processo_.start(executavelServidor(),
                    QStringList{"--port", "0", "--parada-gradual", "0", "--db", banco} + argumentos);
    if (!processo_.waitForStarted(10000))
        return;
    // The demo data hashes five passwords; allow for a slow, shared machine.
    while (!processo_.canReadLine() && processo_.waitForReadyRead(60000)) {
    }
    saida_ = QString::fromUtf8(processo_.readLine()).trimmed();
    // Port 0 was asked for, so the real one is known only from this line: an ending of
    // ":41873/se1" gives 41873.
    const auto casamento = QRegularExpression(R"((https?)://127\.0\.0\.1:(\d+)/se1)").match(saida_);
    if (!casamento.hasMatch())
        return;
    https_ = casamento.captured(1) == "https";
    const auto proximaLinha = [this] {
        while (!processo_.canReadLine() && processo_.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(processo_.readLine()).trimmed();
    };
    // The fingerprint line comes before the metrics line and has to be taken first, or the metrics
    // pattern would be tried on it.
    if (https_)
        impressaoDigital_ = proximaLinha();
    if (argumentos.contains("--metricas")) {
        const auto metricas =
            QRegularExpression(R"(^Métricas em http://.*:(\d+)/metrics$)").match(proximaLinha());
        if (!metricas.hasMatch())
            return;
        portaMetricas_ = metricas.captured(1).toInt();
    }
    porta_ = casamento.captured(2).toInt();
}

bool ServidorEmTeste::entrar(const QByteArray& nome, const QByteArray& senha)
{
    // Dropped first, so the login request carries no old token and a refused login leaves no
    // session.
    sessao_.clear();
    const auto resposta = get(alvoLogin(nome, senha));
    const auto corpo = resposta.json();
    // json() gives a discarded value for text that is not JSON; is_object() catches it before
    // value(), which throws on anything but an object.
    if (resposta.status != 200 || !corpo.is_object() || corpo.value("sucesso", "") != "S" ||
        !corpo.contains("sessao") || !corpo["sessao"].is_string())
        return false;
    sessao_ = corpo["sessao"].get<std::string>();
    return true;
}

ServidorEmTeste::~ServidorEmTeste()
{
    if (processo_.state() != QProcess::NotRunning)
        encerrar();
}

std::unique_ptr<httplib::Client> ServidorEmTeste::cliente() const
{
    auto c = std::make_unique<httplib::Client>((https_ ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                                               std::to_string(porta_));
    c->enable_server_certificate_verification(false);
    // The token is fixed when the client is built; a later login does not reach it.
    if (!sessao_.empty())
        c->set_bearer_token_auth(sessao_.c_str());
    c->set_url_encode(false);
    c->set_keep_alive(true);
    c->set_read_timeout(30, 0);
    return c;
}

RespostaHttp enviar(httplib::Client& cliente, const std::string& metodo, const std::string& alvo,
                    const std::string& corpo, const httplib::Headers& extras)
{
    httplib::Headers cabecalhos{{"Connection", "Keep-Alive"}};
    cabecalhos.insert(extras.begin(), extras.end());
    // Any other method name is sent as GET, and corpo is then left out.
    const auto resultado =
        metodo == "PUT"    ? cliente.Put(alvo.c_str(), cabecalhos, corpo, "application/json; charset=utf-8")
        : metodo == "POST" ? cliente.Post(alvo.c_str(), cabecalhos, corpo, "application/json")
                           : cliente.Get(alvo.c_str(), cabecalhos);
    if (!resultado)
        return {};
    return {resultado->status, resultado->get_header_value("Content-Type"), resultado->body,
            resultado->get_header_value("Retry-After")};
}

RespostaHttp ServidorEmTeste::get(const std::string& alvo) const
{
    return enviar(*cliente(), "GET", alvo);
}

RespostaHttp ServidorEmTeste::put(const std::string& alvo, const std::string& corpo,
                                  const httplib::Headers& extras) const
{
    return enviar(*cliente(), "PUT", alvo, corpo, extras);
}

int ServidorEmTeste::encerrar()
{
    processo_.terminate();
    // Also false at once for a process already known to have ended, so the exit code is only
    // available from a call made while it runs.
    if (!processo_.waitForFinished(30000)) {
        processo_.kill();
        processo_.waitForFinished();
        return -1;
    }
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
}

int ServidorEmTeste::esperarFim(int milissegundos)
{
    if (!processo_.waitForFinished(milissegundos))
        return -1;
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
}

void ServidorEmTeste::matar()
{
    processo_.kill();
    processo_.waitForFinished();
}

int adicionarUsuario(const QString& banco, const QString& nome, const QByteArray& senha,
                     const QString& direitos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(executavelServidor(), {"--db", banco, "--add-user", nome, "--rights", direitos});
    processo.waitForStarted();
    processo.write(senha + "\n");
    // The closed channel gives end of file after the password's line, so a reader does not wait
    // for more input.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(60000))
        return -1;
    return processo.exitCode();
}

std::string alvoLogin(const QByteArray& nome, const QByteArray& senha)
{
    // The name "ana" with the password "abc" gives /se1/login?pUsuario=ana&pSenha=YWJj.
    const QByteArray nomeCodificado = QUrl::toPercentEncoding(QString::fromUtf8(nome));
    return "/se1/login?pUsuario=" + nomeCodificado.toStdString() +
           "&pSenha=" + senha.toBase64().toStdString();
}

std::string alvoFiltro(const std::string& caminhoComParametro, const std::string& campo,
                       const std::string& operador, const std::string& valor)
{
    // Only the value is encoded, with $ and the comma kept: M, eq and "a b,c" give
    // ?filter=M%7C%7C$eq%7C%7Ca%20b,c after the path.
    const QByteArray valorCodificado = QUrl::toPercentEncoding(QString::fromStdString(valor), "$,");
    return caminhoComParametro + "?filter=" + campo + "%7C%7C$" + operador + "%7C%7C" +
           valorCodificado.toStdString();
}

} // namespace norvak::teste
