#pragma once
// Driving the real application window from a C++ test: find items by objectName, click, type, and
// wait for the screen on top of the stack.
#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>
#include <memory>

class TelaTeste {
public:
    // Loads the application with the start-up wait skipped (and extra initial properties).
    explicit TelaTeste(const QVariantMap& propriedades = {});

    bool carregou() const { return janela != nullptr; }
    QQuickWindow* window() const { return janela; }
    QObject* pilha() const;
    QQuickItem* telaAtual() const;
    QString nomeTelaAtual() const;
    // Waits until the page on top has this objectName and the stack is at rest.
    bool esperarTela(const QString& nome, int limiteMs = 10000) const;

    QQuickItem* item(const QString& nome, QObject* dentroDe = nullptr) const;
    bool clicar(const QString& nome, QObject* dentroDe = nullptr) const;
    static bool clicarItem(QQuickItem* item);
    bool digitar(const QString& nome, const QString& texto) const;
    // Into a field found elsewhere (a popup's content is not under the screen on top).
    static bool digitarEm(QQuickItem* campo, const QString& texto);

private:
    std::unique_ptr<QQmlApplicationEngine> motor;
    QQuickWindow* janela = nullptr;
};
