/*
 * Plays a code as synchronous key presses and releases stamped from a simulated clock, without
 * really waiting between them.
 */
#include "leitor_simulado.h"

#include <qpa/qwindowsysteminterface.h>

void LeitorSimulado::tecla(QEvent::Type tipo, int chave, const QString& texto)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        m_janela, m_momento, tipo, chave, {}, texto);
}

void LeitorSimulado::ler(const QString& codigo)
{
    // Null before setJanela and after the window is destroyed.
    if (!m_janela)
        return;
    for (const QChar c : codigo) {
        tecla(QEvent::KeyPress, Qt::Key_unknown, QString(c));
        tecla(QEvent::KeyRelease, Qt::Key_unknown, QString(c));
        m_momento += 3;
    }
    tecla(QEvent::KeyPress, Qt::Key_Return, u"\r"_qs);
    tecla(QEvent::KeyRelease, Qt::Key_Return, u"\r"_qs);
    // A first read of "1017" stamps Enter 1000012; the next starts at 1001012.
    m_momento += 1000;
}
