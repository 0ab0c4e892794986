#pragma once
#include "leitor/rajada_teclas.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

// The keyboard-wedge scanner of a screen. While enabled it watches the keys of its window (an event
// filter on the application, ahead of the item that has the focus and of the shortcuts) and holds
// back the printable keys of every burst. The key events' own timestamps decide (RajadaTeclas): at
// least four characters, each at most intervaloMaximoMs after the one before, ended by Enter or Tab
// just as fast, make a read (lido), and none of those keys reaches the focused field. A group
// separator (0x1D, or Ctrl+] as scanners type it) is part of the code. Anything else goes back to
// the window unchanged and in its order as soon as it is clear that it is no read: a key came too
// late, another kind of key, a tap or an input method's text came, or no key came for a while. Keys
// typed by a person so reach the focused field with that small delay.
//     LeitorTeclado { enabled: pagina.StackView.status === StackView.Active; onLido: (c) => ... }
class LeitorTeclado : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int intervaloMaximoMs READ intervaloMaximoMs WRITE setIntervaloMaximoMs NOTIFY
                   intervaloMaximoMsChanged)

public:
    explicit LeitorTeclado(QQuickItem* pai = nullptr);
    ~LeitorTeclado() override;

    int intervaloMaximoMs() const { return m_rajada.intervaloMaximoMs(); }
    void setIntervaloMaximoMs(int ms);

signals:
    void lido(const QString& codigo);
    void intervaloMaximoMsChanged();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void itemChange(ItemChange mudanca, const ItemChangeData& dados) override;

private:
    void vigiar(QQuickWindow* janela);
    bool antesDosAtalhos(QKeyEvent* tecla);
    bool aoPressionar(QKeyEvent* tecla);
    bool aoSoltar(QKeyEvent* tecla);
    void reter(const QKeyEvent* tecla);
    void descartar();
    void devolver();

    QPointer<QQuickWindow> m_janela;
    RajadaTeclas m_rajada;
    std::vector<std::unique_ptr<QKeyEvent>> m_retidas; // presses and releases, in their order
    QSet<int> m_soltarDepois;                          // end keys of reads whose release has not come yet
    QTimer m_espera;                                   // no key for a while: what is held goes back
    bool m_devolvendo = false;
};
