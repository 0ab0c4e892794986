#pragma once
#include <ZXing/ImageView.h>
#include <cstdint>
#include <vector>

// A sharpened grey copy of a picture (an unsharp mask over each pixel's 3 x 3 neighbourhood): edges
// softened by a lens slightly out of focus come back steep enough for the binarizer.
class Nitidez {
public:
    explicit Nitidez(const ZXing::ImageView& origem);
    ZXing::ImageView vista() const;
    // The grey level of one pixel of a picture in any of zxing-cpp's formats.
    static uint8_t luminancia(const ZXing::ImageView& imagem, int x, int y);

private:
    int m_largura;
    int m_altura;
    std::vector<uint8_t> m_pixels;
};
