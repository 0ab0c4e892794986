/*
 * Turns a QImage into a QVideoFrame laid out in the requested pixel format. quadroDeVideo maps the
 * frame for writing and picks one of three paths: a row copy when QImage has the same byte order,
 * a byte-by-byte write for alpha-first RGB, and preencherYuv for what remains. The YUV path keeps
 * brightness alone, so its pictures come out grey.
 */
#include "quadro_video.h"

#include <cstring>

namespace {
using Formato = QVideoFrameFormat::PixelFormat;

// Integer BT.601 luminance in video range: the weights add up to 220 and the 128 rounds, so black
// gives 16 and white gives (56100 + 128) / 256 + 16 = 235.
uchar luma(QRgb p)
{
    return uchar((66 * qRed(p) + 129 * qGreen(p) + 25 * qBlue(p) + 128) / 256 + 16);
}

void preencherYuv(QVideoFrame& quadro, const QImage& rgb)
{
    const int w = rgb.width(), h = rgb.height();
    const Formato f = quadro.pixelFormat();
    if (f == Formato::Format_YUYV || f == Formato::Format_UYVY) {
        // Luminance sits on the even bytes in YUYV and on the odd ones in UYVY: pixel 3 of a UYVY
        // row has its luminance at byte 7 and neutral chroma at byte 6.
        const int y0 = f == Formato::Format_YUYV ? 0 : 1;
        for (int y = 0; y < h; ++y) {
            const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* destino = quadro.bits(0) + y * quadro.bytesPerLine(0);
            for (int x = 0; x < w; ++x) {
                destino[2 * x + y0] = luma(linha[x]);
                destino[2 * x + 1 - y0] = 128;
            }
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* destino = quadro.bits(0) + y * quadro.bytesPerLine(0);
        for (int x = 0; x < w; ++x)
            destino[x] = luma(linha[x]);
    }
    // Grey: every chroma sample in the middle.
    for (int plano = 1; plano < quadro.planeCount(); ++plano)
        std::memset(quadro.bits(plano), 128, size_t(quadro.mappedBytes(plano)));
}

QImage::Format formatoImagem(Formato f)
{
    switch (f) {
    case Formato::Format_BGRA8888:
    case Formato::Format_BGRX8888:
        return QImage::Format_ARGB32; // B, G, R, A in memory on little-endian
    case Formato::Format_RGBA8888:
    case Formato::Format_RGBX8888:
        return QImage::Format_RGBA8888;
    // Format_Invalid tells quadroDeVideo that no straight row copy exists.
    default:
        return QImage::Format_Invalid;
    }
}
} // namespace

QVideoFrame quadroDeVideo(const QImage& imagem, QVideoFrameFormat::PixelFormat formato)
{
    QVideoFrame quadro(QVideoFrameFormat(imagem.size(), formato));
    if (!quadro.map(QVideoFrame::WriteOnly))
        return {};
    const QImage::Format formatoRgb = formatoImagem(formato);
    if (formatoRgb != QImage::Format_Invalid) {
        const QImage convertida = imagem.convertToFormat(formatoRgb);
        // Copied row by row because the frame's stride may be wider than the picture's.
        for (int y = 0; y < imagem.height(); ++y)
            std::memcpy(quadro.bits(0) + y * quadro.bytesPerLine(0), convertida.constScanLine(y),
                        size_t(imagem.width()) * 4);
    } else if (formato == Formato::Format_XRGB8888 || formato == Formato::Format_ARGB8888) {
        // X, R, G, B in memory: the bytes of QImage's ARGB32 word in big-endian order.
        const QImage convertida = imagem.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < imagem.height(); ++y) {
            const auto* linha = reinterpret_cast<const QRgb*>(convertida.constScanLine(y));
            uchar* destino = quadro.bits(0) + y * quadro.bytesPerLine(0);
            for (int x = 0; x < imagem.width(); ++x) {
                destino[4 * x] = uchar(qAlpha(linha[x]));
                destino[4 * x + 1] = uchar(qRed(linha[x]));
                destino[4 * x + 2] = uchar(qGreen(linha[x]));
                destino[4 * x + 3] = uchar(qBlue(linha[x]));
            }
        }
    } else {
        preencherYuv(quadro, imagem.convertToFormat(QImage::Format_RGB32));
    }
    // The writing ends here, before the frame is handed to a reader.
    quadro.unmap();
    return quadro;
}
