#pragma once
#include <QString>
#include <vector>

// A later step of a scene: a QML expression run in the scope of the window's object named `alvo`
// (the window itself when empty), then a wait; with `ate`, first until that expression (in the same
// scope) holds, for at most three minutes: a slow machine (an emulated one) takes the time it needs,
// and a scene whose screen never gets there fails.
struct Passo {
    QString alvo;
    QString script;
    int esperaMs = 600;
    QString ate = {};
};

// One picture of the tour: how to reach the screen from a fresh application window.
struct Cena {
    QString nome;       // file name stem: <nome>-phone.png, <nome>-desktop.png
    QString script;     // QML expression run in the window's scope (navegar(...), ...)
    int esperaMs = 800; // time for the screen to load and settle before the picture
    bool passarSplash = true;
    bool logado = false;         // log in to the reference server as "gerente" first
    std::vector<Passo> passos{}; // run in order after the first wait, before the picture
    bool semServidor = false;    // with the reference server stopped (these scenes come last)
};

// The tour, in order. Every screen adds its scenes here.
std::vector<Cena> roteiro();
// The short tour of a phone user's way, at phone size (--curto; the arm64 build's, under qemu): the
// login, the stock list with the server's 10 000 extra materials, a scanner's read, a posting, and
// the outbox away from the server.
std::vector<Cena> roteiroCurto();
