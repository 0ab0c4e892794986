#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The client's own command-line options. They are read before the toolkit starts, so that
// --version, --help and a bad value need no display; every other argument (the toolkit's own
// -platform, -style...) is left to the toolkit.
struct LinhaComando {
    struct Servidor {
        QString endereco; // host name, IPv4 address or [IPv6] address, as the endpoint writes it
        QString porta;
        bool seguro = false; // written "https://ENDEREÇO:PORTA"
    };

    bool versao = false;
    bool ajuda = false;
    bool autoTeste = false;           // load the screens and quit
    std::optional<Servidor> servidor; // --servidor [https://]ENDEREÇO:PORTA
    std::optional<QString> erro;      // the message for standard error (exit code 2)

    static LinhaComando ler(const QStringList& argumentos);
    // "ENDEREÇO:PORTA" with a port from 1 to 65535, possibly with "https://" before it; nothing for
    // any other text.
    static std::optional<Servidor> lerServidor(const QString& texto);
    static QString textoAjuda();

    // Stores the address given with --servidor when no server address is stored yet; a stored one
    // is never overwritten. True when it stored.
    static bool gravarServidorSeAusente(const Servidor& servidor);
};
