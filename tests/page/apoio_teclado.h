#pragma once
// Keys for the screens in a test window. Function-key shortcuts and typed text reach only the active
// window: make sure it is before each key.
#include <QQuickWindow>
#include <QTest>

namespace ApoioTeclado {
inline bool ativar(QQuickWindow* janela)
{
    if (janela->isActive())
        return true;
    janela->requestActivate();
    return QTest::qWaitForWindowActive(janela, 2000);
}

inline void tecla(QQuickWindow* janela, Qt::Key chave)
{
    ativar(janela);
    QTest::keyClick(janela, chave);
}
} // namespace ApoioTeclado
