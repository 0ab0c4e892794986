#pragma once
#include <QList>
#include <QString>
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ImageView.h>

class QVideoFrame;
namespace ZXing {
class Result;
}

// One code read from a camera frame.
struct CodigoNoQuadro {
    QString texto; // as a scanner sends it (see DecodificadorQuadro::textoComoLeitor)
    ZXing::BarcodeFormat formato = ZXing::BarcodeFormat::None;
};

// Reads the codes in one camera frame with zxing-cpp, limited to the formats stock uses (see ler for
// the passes). Safe to call from any thread; holds no state. Frames wider than 1280 pixels are read at
// half size: their codes stay large enough and the time falls to a quarter.
class DecodificadorQuadro {
public:
    static ZXing::BarcodeFormats formatos();

    // The codes of a video frame; none when its pixels cannot be read.
    static QList<CodigoNoQuadro> ler(const QVideoFrame& quadro);
    // The codes of a picture.
    static QList<CodigoNoQuadro> ler(const ZXing::ImageView& imagem);
    // The first pass alone, over the picture as it is (the benchmark weighs the later ones against it).
    static QList<CodigoNoQuadro> primeiraPassagem(const ZXing::ImageView& imagem);

    // What a scanner sends for a result: its text, and for GS1 content the symbology identifier in
    // front ("]C1", "]d2", "]Q3") with the fields separated by the group separator 0x1D, as zxing-cpp
    // gives them.
    static QString textoComoLeitor(const ZXing::Result& resultado);
};
