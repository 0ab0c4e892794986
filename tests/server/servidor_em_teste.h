#pragma once
// Runs the real norvak-servidor on a free loopback port over a database file, and talks to it
// over HTTP as the client does.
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
    nlohmann::json json() const { return nlohmann::json::parse(corpo, nullptr, false); }
};

class ServidorEmTeste {
public:
    // Starts the server on the database file with the extra arguments (e.g. --demo) and waits for its
    // line; QVERIFY-style failures are reported through ok().
    ServidorEmTeste(const QString& banco, const QStringList& argumentos = {});
    ~ServidorEmTeste(); // SIGTERM and wait

    bool ok() const { return porta_ > 0; }
    int porta() const { return porta_; }
    QString saida() const { return saida_; }

    // A client with the target sent exactly as written (no re-encoding), kept alive.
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
    QString saida_;
};

// Sends with Connection: Keep-Alive and the extra headers.
RespostaHttp enviar(httplib::Client& cliente, const std::string& metodo, const std::string& alvo,
                    const std::string& corpo = {}, const httplib::Headers& extras = {});

// The path of the server executable under test.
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
