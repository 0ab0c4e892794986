#pragma once
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

// A keyboard-wedge scanner for the tour's scripts (read as `leitor`): types a code into the window
// through the platform's own entry for keys, a character every 3 ms by the events' timestamps, then
// Enter, as a scanner does; the screen's LeitorTeclado tells it from a person by those timestamps.
class LeitorSimulado : public QObject {
    Q_OBJECT

public:
    void setJanela(QQuickWindow* janela) { m_janela = janela; }
    Q_INVOKABLE void ler(const QString& codigo);

private:
    void tecla(QEvent::Type tipo, int chave, const QString& texto);

    QPointer<QQuickWindow> m_janela;
    ulong m_momento = 1'000'000; // each read later than the one before
};
