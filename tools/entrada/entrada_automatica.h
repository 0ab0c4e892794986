#pragma once
#include <QString>

// A login as a user makes it, for the programs that drive the client without its window (the picture
// tour, the benchmarks, the end-to-end tests): the server's address and scheme stored as the settings
// screen stores them, then the login screen's own logic over a real connection. When the server accepts, the
// session and its connection are that login's, with the token of a server that gives one, exactly as
// after LOGIN on the screen.
namespace EntradaAutomatica {
// Empty when the server accepted the user; otherwise the message the login screen would have shown.
// Over HTTPS (segura) the server's key must be pinned already: nobody is there to trust it.
QString entrar(const QString& host, const QString& porta, const QString& usuario, const QString& senha,
               bool segura = false);
} // namespace EntradaAutomatica
