/*
 * Plays one of two sounds through a single instance shared by C++ and QML. tocar first checks that
 * there is an audio output, and only then lets efeito build the effect it needs and keep it for
 * later reads.
 */
#include "codigos/sinal_leitura.h"

#include "infra/categorias_log.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QJSEngine>
#include <QMediaDevices>
#include <QPointer>

SinalLeitura* SinalLeitura::instancia()
{
    // Goes with the application, before the audio system it plays through.
    static QPointer<SinalLeitura> unica;
    if (!unica) {
        unica = new SinalLeitura;
        unica->setParent(QCoreApplication::instance());
    }
    return unica;
}

SinalLeitura* SinalLeitura::create(QQmlEngine*, QJSEngine*)
{
    // The application is the parent and deletes the object, so the QML engine must not take it as
    // its own.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

QSoundEffect& SinalLeitura::efeito(bool acerto)
{
    std::unique_ptr<QSoundEffect>& efeito = acerto ? m_acerto : m_erro;
    if (!efeito) {
        efeito = std::make_unique<QSoundEffect>();
        QSoundEffect* som = efeito.get();
        // Connected before the source is set, so that an error raised while loading starts is
        // heard too.
        connect(som, &QSoundEffect::statusChanged, this, [som] {
            if (som->status() == QSoundEffect::Error)
                qCWarning(logLeitor) << "o som de leitura não carregou:" << som->source().toString();
        });
        som->setSource(QUrl(QString::fromLatin1(acerto ? urlAcerto : urlErro)));
    }
    return *efeito;
}

void SinalLeitura::tocar(bool acerto)
{
    // Without an output QSoundEffect would warn at every read.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        // The output is looked up at each read, so sound starts once one is plugged in.
        if (!m_semSaidaDita)
            qCInfo(logLeitor) << "sem saída de áudio: as leituras ficam em silêncio";
        m_semSaidaDita = true;
        return;
    }
    efeito(acerto).play();
}
