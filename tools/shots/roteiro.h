#pragma once
#include <QString>
#include <vector>

// One picture of the tour: how to reach the screen from a fresh application window.
struct Cena {
    QString nome;            // file name stem: <nome>-phone.png, <nome>-desktop.png
    QString script;          // QML expression run in the window's scope (navegar(...), ...)
    int esperaMs = 800;      // time for the screen to load and settle before the picture
    bool passarSplash = true;
    bool logado = false;     // log in to the reference server as "gerente" first
};

// The tour, in order. Every screen adds its scenes here.
std::vector<Cena> roteiro();
