#pragma once
#include <QByteArray>
#include <QString>

// A posting as it goes on the wire, apart from the session: its kind (which decides its headers), the
// path behind the endpoint and the JSON body. The outbox keeps it as it is, so that it goes out later
// byte for byte as it would have gone when it was made.
struct Lancamento {
    // Stored in the outbox by these numbers: never renumber them.
    enum class Tipo { Estoque = 1, Producao = 2, Despacho = 3 };

    Tipo tipo = Tipo::Estoque;
    QString caminho; // e.g. "/estoque?pRegistro=1234"
    QByteArray corpo;

    bool operator==(const Lancamento&) const = default;
};
