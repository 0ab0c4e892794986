/*
 * Chooses how a frame becomes a picture for zxing-cpp when the object is built. A format listed in
 * posicaoY or formatoRgb is mapped and viewed in place; any other, or one whose mapping fails,
 * goes through a grey QImage. The view only points into m_quadro or m_convertida, which is why
 * both are members. It stays empty when the frame is invalid or the conversion fails.
 */
#include "codigos/luminancia_quadro.h"

#include "infra/categorias_log.h"

namespace {
using Formato = QVideoFrameFormat::PixelFormat;

// Where the luminance of a pixel lies, for formats that carry it as a byte of their own: the byte's
// offset in the pixel and the pixel's size. 16-bit formats are little-endian: their high byte is the
// 8-bit value.
struct PosicaoY {
    int deslocamento;
    int passo;
};

std::optional<PosicaoY> posicaoY(Formato formato)
{
    switch (formato) {
    case Formato::Format_YUV420P:
    case Formato::Format_YUV422P:
    case Formato::Format_YV12:
    case Formato::Format_NV12:
    case Formato::Format_NV21:
    case Formato::Format_IMC1:
    case Formato::Format_IMC2:
    case Formato::Format_IMC3:
    case Formato::Format_IMC4:
    case Formato::Format_Y8:
        return PosicaoY{0, 1};
    case Formato::Format_YUYV:
        return PosicaoY{0, 2};
    // The bytes run U, Y, V, Y, so the first luminance is at byte 1 and the next at byte 3.
    case Formato::Format_UYVY:
        return PosicaoY{1, 2};
    case Formato::Format_AYUV:
    case Formato::Format_AYUV_Premultiplied:
        return PosicaoY{1, 4};
    case Formato::Format_Y16:
    case Formato::Format_P010:
    case Formato::Format_P016:
    case Formato::Format_YUV420P10:
        return PosicaoY{1, 2};
    default:
        return std::nullopt;
    }
}

// Video formats name their bytes in memory order, as zxing-cpp's do.
std::optional<ZXing::ImageFormat> formatoRgb(Formato formato)
{
    switch (formato) {
    case Formato::Format_ARGB8888:
    case Formato::Format_ARGB8888_Premultiplied:
    case Formato::Format_XRGB8888:
        return ZXing::ImageFormat::XRGB;
    case Formato::Format_BGRA8888:
    case Formato::Format_BGRA8888_Premultiplied:
    case Formato::Format_BGRX8888:
        return ZXing::ImageFormat::BGRX;
    case Formato::Format_ABGR8888:
    case Formato::Format_XBGR8888:
        return ZXing::ImageFormat::XBGR;
    case Formato::Format_RGBA8888:
    case Formato::Format_RGBX8888:
        return ZXing::ImageFormat::RGBX;
    default:
        return std::nullopt;
    }
}
} // namespace

LuminanciaQuadro::LuminanciaQuadro(const QVideoFrame& quadro) : m_quadro(quadro)
{
    if (!m_quadro.isValid())
        return;
    const Formato formato = m_quadro.pixelFormat();
    if ((posicaoY(formato) || formatoRgb(formato)) && m_quadro.map(QVideoFrame::ReadOnly))
        verDireto();
    else
        converter();
}

LuminanciaQuadro::~LuminanciaQuadro()
{
    // Only the direct path leaves the frame mapped; after a conversion there may be nothing to
    // undo.
    if (m_quadro.isMapped())
        m_quadro.unmap();
}

void LuminanciaQuadro::verDireto()
{
    // Needs a mapped frame in a format one of the two tables knows: formatoRgb is dereferenced
    // below without a check.
    const Formato formato = m_quadro.pixelFormat();
    const uint8_t* dados = m_quadro.bits(0);
    const int linha = m_quadro.bytesPerLine(0);
    // The view steps over the colour bytes: in YUYV, pixel 3 is read at byte 6 of its row. Rows
    // are bytesPerLine apart, which may be more than the pixels fill.
    if (const auto y = posicaoY(formato))
        m_vista = ZXing::ImageView(dados + y->deslocamento, m_quadro.width(), m_quadro.height(),
                                   ZXing::ImageFormat::Lum, linha, y->passo);
    else
        m_vista = ZXing::ImageView(dados, m_quadro.width(), m_quadro.height(), *formatoRgb(formato), linha);
}

void LuminanciaQuadro::converter()
{
    // A frame that toImage cannot read gives a null image, which stays null through the
    // conversion.
    m_convertida = m_quadro.toImage().convertToFormat(QImage::Format_Grayscale8);
    if (m_convertida.isNull()) {
        qCWarning(logCamera) << "quadro ilegível no formato" << m_quadro.pixelFormat();
        return;
    }
    // QImage pads rows to 4 bytes, so 641 grey pixels take 644 and the row length has to be passed
    // along.
    m_vista = ZXing::ImageView(m_convertida.constBits(), m_convertida.width(), m_convertida.height(),
                               ZXing::ImageFormat::Lum, int(m_convertida.bytesPerLine()));
}
