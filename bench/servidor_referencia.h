#pragma once
// For the benchmarks that drive the client: the reference server as a process of its own on a free
// loopback port, stopped with SIGTERM at the end.
#include <QProcess>
#include <QString>
#include <QStringList>

class ServidorReferencia {
public:
    // --port 0 and the arguments given (--db, --demo, --tls-cert…); waits for the line with its port
    // (and, over HTTPS, the key's fingerprint). Ends the program when the server does not start.
    explicit ServidorReferencia(const QStringList& argumentos);
    ~ServidorReferencia();
    ServidorReferencia(const ServidorReferencia&) = delete;
    ServidorReferencia& operator=(const ServidorReferencia&) = delete;

    const QString& porta() const { return porta_; }
    // Over HTTPS: the SHA-256 of the certificate's public key in hex, as the client pins it.
    const QString& chave() const { return chave_; }
    // The processor time the server has spent so far (user and system), in seconds.
    double segundosDeProcessador() const;

private:
    QProcess processo_;
    QString porta_;
    QString chave_;
};
