#include "codigos/decodificador_quadro.h"

#include "codigos/luminancia_quadro.h"
#include "codigos/nitidez.h"
#include "codigos/reducao.h"

#include <ZXing/ReadBarcode.h>
#include <optional>

namespace {
// Wider frames are halved before anything else.
constexpr int larguraMaxima = 1280;
// Stock's ITF is the GS1 ITF-14 of cartons: 14 digits with a check digit. Anything shorter is a piece of
// one read across part of its bars.
constexpr size_t digitosItf = 14;

// One global threshold per scan line reads as well here as the local one and takes a third of the
// time. zxing-cpp's own downscaling stays off: Debian's 1.4 build aborts on an assertion when it merges
// the results of two scales; the passes below scale the picture themselves. One code a frame, as a
// scanner reads it: the search stops at the first.
ZXing::DecodeHints dicas()
{
    return ZXing::DecodeHints()
        .setFormats(DecodificadorQuadro::formatos())
        .setTryHarder(true)
        .setTryRotate(true)
        .setIsPure(false)
        .setBinarizer(ZXing::Binarizer::GlobalHistogram)
        .setTryDownscale(false)
        .setMaxNumberOfSymbols(1)
        .setValidateITFCheckSum(true);
}

QList<CodigoNoQuadro> lerPassagem(const ZXing::ImageView& imagem)
{
    QList<CodigoNoQuadro> codigos;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(imagem, dicas())) {
        if (!r.isValid() || (r.format() == ZXing::BarcodeFormat::ITF && r.text().size() != digitosItf))
            continue;
        codigos.append({DecodificadorQuadro::textoComoLeitor(r), r.format()});
    }
    return codigos;
}
} // namespace

ZXing::BarcodeFormats DecodificadorQuadro::formatos()
{
    using F = ZXing::BarcodeFormat;
    return F::EAN13 | F::EAN8 | F::UPCA | F::UPCE | F::Code128 | F::Code39 | F::ITF | F::QRCode |
           F::DataMatrix;
}

QString DecodificadorQuadro::textoComoLeitor(const ZXing::Result& resultado)
{
    const QString texto = QString::fromStdString(resultado.text());
    if (resultado.contentType() == ZXing::ContentType::GS1)
        return QString::fromStdString(resultado.symbologyIdentifier()) + texto;
    return texto;
}

QList<CodigoNoQuadro> DecodificadorQuadro::primeiraPassagem(const ZXing::ImageView& imagem)
{
    return lerPassagem(imagem);
}

QList<CodigoNoQuadro> DecodificadorQuadro::ler(const QVideoFrame& quadro)
{
    const LuminanciaQuadro luminancia(quadro);
    return luminancia.vista() ? ler(*luminancia.vista()) : QList<CodigoNoQuadro>();
}

// The frame as it is; then, only when that finds nothing, a sharpened copy (edges slightly out of
// focus), and copies at half and a quarter of the size (modules so large that the detectors miss
// them). Each later pass added reads on the generated set of the benchmark and none read wrong.
QList<CodigoNoQuadro> DecodificadorQuadro::ler(const ZXing::ImageView& imagem)
{
    std::optional<Reducao> metade;
    if (imagem.width() > larguraMaxima)
        metade.emplace(imagem, 2);
    const ZXing::ImageView vista = metade ? metade->vista() : imagem;
    QList<CodigoNoQuadro> codigos = lerPassagem(vista);
    if (codigos.isEmpty())
        codigos = lerPassagem(Nitidez(vista).vista());
    for (int fator : {2, 4})
        if (codigos.isEmpty())
            codigos = lerPassagem(Reducao(vista, fator).vista());
    return codigos;
}
