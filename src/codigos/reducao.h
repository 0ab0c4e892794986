#pragma once
#include <ZXing/ImageView.h>
#include <cstdint>
#include <vector>

// A grey copy of a picture at 1/fator of its size, each pixel the mean of the fator x fator it stands
// for: large modules shrink to the sizes the detectors search best, and the mean evens out noise.
class Reducao {
public:
    Reducao(const ZXing::ImageView& origem, int fator);
    ZXing::ImageView vista() const;

private:
    int m_largura;
    int m_altura;
    std::vector<uint8_t> m_pixels;
};
