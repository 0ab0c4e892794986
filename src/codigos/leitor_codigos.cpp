/*
 * Hands each frame from the sink to a worker thread and takes the codes back through a queued call
 * on this object's own thread, where they pass the repetition filter and are signalled. m_lendo,
 * m_esperando and the filter are touched only on that thread, so they need no lock. The end of one
 * read starts the frame that waited.
 */
#include "codigos/leitor_codigos.h"

#include "infra/categorias_log.h"

LeitorCodigos::LeitorCodigos(QObject* pai) : QObject(pai)
{
    m_trabalhador.setMaxThreadCount(1);
    m_tempo.start();
    m_relogio = [this] { return m_tempo.elapsed(); };
}

// The read under way ends before the object does; its answer, queued to an object that is gone, is
// dropped by Qt.
LeitorCodigos::~LeitorCodigos()
{
    m_trabalhador.waitForDone();
}

void LeitorCodigos::setVideoSink(QVideoSink* sink)
{
    if (sink == m_sink)
        return;
    disconnect(m_conexaoSink);
    m_sink = sink;
    if (sink)
        m_conexaoSink = connect(sink, &QVideoSink::videoFrameChanged, this, &LeitorCodigos::receberQuadro);
    emit videoSinkChanged();
}

void LeitorCodigos::setAtivo(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (!ativo)
        m_esperando.reset();
    emit ativoChanged();
}

void LeitorCodigos::receberQuadro(const QVideoFrame& quadro)
{
    if (!m_ativo || !quadro.isValid())
        return;
    if (m_lendo) {
        // Three frames arriving during one read leave the third waiting and count two as skipped.
        if (m_esperando)
            ++m_pulados;
        m_esperando = quadro;
        return;
    }
    lerNoTrabalhador(quadro);
}

void LeitorCodigos::lerNoTrabalhador(const QVideoFrame& quadro)
{
    m_lendo = true;
    m_trabalhador.start([this, quadro] {
        const QList<CodigoNoQuadro> codigos = DecodificadorQuadro::ler(quadro);
        QMetaObject::invokeMethod(
            this, [this, codigos] { concluirLeitura(codigos); }, Qt::QueuedConnection);
    });
}

void LeitorCodigos::concluirLeitura(const QList<CodigoNoQuadro>& codigos)
{
    m_lendo = false;
    ++m_lidos;
    const qint64 agora = m_relogio();
    for (const CodigoNoQuadro& c : codigos) {
        // m_ativo is checked for each code, since a slot on codigoLido may switch reading off
        // halfway through the list.
        if (!m_ativo || !m_filtro.aceitar(c.texto, agora))
            continue;
        qCInfo(logCamera) << "código lido pela câmera:" << ZXing::ToString(c.formato);
        emit codigoLido(c.texto);
    }
    emit quadroLido();
    if (m_esperando && m_ativo)
        lerNoTrabalhador(*std::exchange(m_esperando, std::nullopt));
}
