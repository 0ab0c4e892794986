#pragma once
#include "codigos/decodificador_quadro.h"
#include "codigos/filtro_repeticao.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// Reads codes from the frames a QVideoSink receives (a VideoOutput's sink in the camera view; any sink
// fed by a media player or a test) and says each code once (codigoLido), as a scanner would send it.
//
// Frames are read on a worker thread of its own, one at a time. A frame that arrives while one is read
// waits in the one place there is, taking the place of any frame that waited there before: the newest
// frame wins, the others are skipped. The same code is said again only after FiltroRepeticao's
// interval.
class LeitorCodigos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    // Frames are read only while active (the camera view is on screen).
    Q_PROPERTY(bool ativo READ ativo WRITE setAtivo NOTIFY ativoChanged)

public:
    explicit LeitorCodigos(QObject* pai = nullptr);
    ~LeitorCodigos() override;

    QVideoSink* videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink* sink);
    bool ativo() const { return m_ativo; }
    void setAtivo(bool ativo);
    // The monotonic clock of the repetition filter, in milliseconds (a QElapsedTimer unless set).
    void setRelogio(std::function<qint64()> relogio) { m_relogio = std::move(relogio); }

    // Frames read so far, and frames skipped because a newer one took their place.
    int quadrosLidos() const { return m_lidos; }
    int quadrosPulados() const { return m_pulados; }

signals:
    void videoSinkChanged();
    void ativoChanged();
    void codigoLido(const QString& codigo);
    // A frame was read (with or without a code): tests and the picture tour wait on it.
    void quadroLido();

private:
    void receberQuadro(const QVideoFrame& quadro);
    void lerNoTrabalhador(const QVideoFrame& quadro);
    void concluirLeitura(const QList<CodigoNoQuadro>& codigos);

    QPointer<QVideoSink> m_sink;
    QMetaObject::Connection m_conexaoSink;
    bool m_ativo = true;
    QThreadPool m_trabalhador;
    bool m_lendo = false;
    std::optional<QVideoFrame> m_esperando;
    FiltroRepeticao m_filtro;
    QElapsedTimer m_tempo;
    std::function<qint64()> m_relogio;
    int m_lidos = 0;
    int m_pulados = 0;
};
