/*
 * Pushes one synthetic label photograph, as an NV12 frame, into the sink behind a video output.
 * The fixed seed keeps the noise the same from run to run.
 */
#include "quadro_gerado.h"

#include "amostras_leitura.h"
#include "quadro_video.h"

#include <QVariant>
#include <QVideoSink>

bool QuadroGerado::alimentar(QObject* saidaVideo) const
{
    // A null object or one without a QVideoSink in videoSink yields false.
    auto* sink = saidaVideo ? saidaVideo->property("videoSink").value<QVideoSink*>() : nullptr;
    if (!sink)
        return false;
    ParametrosFoto foto;
    foto.modulo = 4;
    foto.angulo = -6;
    foto.inclinacao = 12;
    foto.eixoInclinacao = 20;
    foto.desfoque = 0.6;
    foto.ruido = 3;
    foto.sombra = 0.25;
    std::mt19937 aleatorio(29);
    const CodigoBarras codigo = CodigoBarras::codificar(ZXing::BarcodeFormat::EAN13, u"789123456789"_qs);
    sink->setVideoFrame(
        quadroDeVideo(fotografarCodigo(codigo, foto, aleatorio), QVideoFrameFormat::Format_NV12));
    return true;
}
