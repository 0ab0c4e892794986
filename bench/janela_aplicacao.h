#pragma once
// The application's window as a user sees it (MyApp.qml past its splash, the main menu on top), for
// the benchmarks that open the stock list screen through the menu's route; the session is logged in
// already.
#include <QQmlApplicationEngine>
#include <QSize>
#include <QString>
#include <QVariant>

class ListaPageLogica;
class QQuickWindow;

// Runs the event loop for this long.
void esperar(int ms);

class JanelaAplicacao {
public:
    explicit JanelaAplicacao(QSize tamanho);

    QVariant avaliar(const QString& script);
    // Opens the stock list through its route, waits for its rows and draws its first page; gives the
    // screen's logic. Ends the program when the list does not load.
    ListaPageLogica& abrirLista();
    // Back to the menu: the page's exit transition, its deletion and what that lets go.
    void fecharLista();
    // Draws the window's frame now, as the screen shows it.
    void desenhar();

private:
    QQmlApplicationEngine motor_;
    QQuickWindow* janela_ = nullptr;
};
