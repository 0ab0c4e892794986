#pragma once
// Runs the real norvak-servidor on a free loopback port over a database file, and talks to it
// over HTTP (or HTTPS) as the client does, with the session of its last login.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace norvak::teste {

struct RespostaHttp {
    int status = 0; // 0: no answer (connection failed)
    std::string tipo;
    std::string corpo;
    std::string retryAfter = {}; // the Retry-After header, empty when absent
    nlohmann::json json() const { return nlohmann::json::parse(corpo, nullptr, false); }
};

class ServidorEmTeste {
public:
    // Starts the server on the database file with the extra arguments (e.g. --demo) and waits for its
    // line; QVERIFY-style failures are reported through ok(). The server's log goes to the test's
    // standard error, or into arquivoLog when one is named.
    ServidorEmTeste(const QString& banco, const QStringList& argumentos = {}, const QString& arquivoLog = {});
    ~ServidorEmTeste(); // SIGTERM and wait

    bool ok() const { return porta_ > 0; }
    int porta() const { return porta_; }
    QString saida() const { return saida_; }
    // With --tls-cert: the fingerprint line printed after the address line.
    QString impressaoDigital() const { return impressaoDigital_; }
    // With --metricas: the port of the metrics' line.
    int portaMetricas() const { return portaMetricas_; }
    qint64 pid() const { return processo_.processId(); }
    // Waits for the process to end by itself; its exit code, -1 when it did not exit normally in time.
    int esperarFim(int milissegundos);

    // Logs in and keeps the answer's session for every later request; false when refused or the
    // answer holds no session.
    bool entrar(const QByteArray& nome, const QByteArray& senha);
    const std::string& sessao() const { return sessao_; }
    void usarSessao(std::string sessao) { sessao_ = std::move(sessao); }

    // A client with the target sent exactly as written (no re-encoding), kept alive, sending the
    // session when there is one. Over HTTPS it trusts any certificate: the TLS test checks the key.
    std::unique_ptr<httplib::Client> cliente() const;
    RespostaHttp get(const std::string& alvo) const;
    RespostaHttp put(const std::string& alvo, const std::string& corpo,
                     const httplib::Headers& extras = {}) const;

    // Stops with SIGTERM; returns the exit code (-1 when it did not exit normally).
    int encerrar();
    void matar(); // SIGKILL, as a crash

private:
    QProcess processo_;
    int porta_ = 0;
    bool https_ = false;
    QString saida_;
    QString impressaoDigital_;
    int portaMetricas_ = 0;
    std::string sessao_;
};

// Sends with Connection: Keep-Alive and the extra headers.
RespostaHttp enviar(httplib::Client& cliente, const std::string& metodo, const std::string& alvo,
                    const std::string& corpo = {}, const httplib::Headers& extras = {});

// The path of the server executable under test: this build's, or NORVAK_SERVIDOR_TESTE's.
QString executavelServidor();
// Runs --add-user with the password on standard input; returns the exit code.
int adicionarUsuario(const QString& banco, const QString& nome, const QByteArray& senha,
                     const QString& direitos);
// The login target for a name and a password, the password in Base64 as the client sends it.
std::string alvoLogin(const QByteArray& nome, const QByteArray& senha);
// A list target with a filter expression; the value is percent-encoded as the client does.
std::string alvoFiltro(const std::string& caminhoComParametro, const std::string& campo,
                       const std::string& operador, const std::string& valor);

} // namespace norvak::teste
