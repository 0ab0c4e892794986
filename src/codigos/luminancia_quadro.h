#pragma once
#include <QImage>
#include <QVideoFrame>
#include <ZXing/ImageView.h>
#include <optional>

// A video frame as a picture zxing-cpp reads, without copying where the frame allows: the Y plane of
// YUV frames (planar, semi-planar and packed) is luminance already; RGB frames are read in their own
// byte order. Other formats (JPEG, textures) are converted through QImage. The frame stays mapped
// read-only while this object lives, so the view is only valid that long.
class LuminanciaQuadro {
public:
    explicit LuminanciaQuadro(const QVideoFrame& quadro);
    ~LuminanciaQuadro();
    LuminanciaQuadro(const LuminanciaQuadro&) = delete;
    LuminanciaQuadro& operator=(const LuminanciaQuadro&) = delete;

    // The picture, or nothing when the frame could not be mapped nor converted.
    const std::optional<ZXing::ImageView>& vista() const { return m_vista; }

private:
    void verDireto();
    void converter();

    QVideoFrame m_quadro;
    QImage m_convertida;
    std::optional<ZXing::ImageView> m_vista;
};
