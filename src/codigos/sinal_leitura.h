#pragma once
#include <QObject>
#include <QSoundEffect>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

// The short sounds of a read: a high beep when the code was found, two low buzzes when it was not
// or was malformed (the screen asks for none when the scanner's preferences silence them). QSoundEffect
// plays them from the application's resources, made on the first read so that a screen that never
// reads opens no audio output; a sound that fails to load, or a machine without an audio output, is
// logged once and the reads go on silent.
class SinalLeitura : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr auto urlAcerto = "qrc:/Norvak/assets/sons/leitura-acerto.wav";
    static constexpr auto urlErro = "qrc:/Norvak/assets/sons/leitura-erro.wav";

    static SinalLeitura* instancia();
    static SinalLeitura* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void tocar(bool acerto);
    // The effect of each sound, loading it on first use.
    QSoundEffect& efeito(bool acerto);

private:
    SinalLeitura() = default;

    std::unique_ptr<QSoundEffect> m_acerto;
    std::unique_ptr<QSoundEffect> m_erro;
    bool m_semSaidaDita = false;
};
