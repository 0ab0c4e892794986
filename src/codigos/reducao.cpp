/*
 * Averages each square block of the source into one grey pixel that the view then points to, so
 * the view lasts only as long as the object.
 */
#include "codigos/reducao.h"

#include "codigos/nitidez.h"

// fator must be at least 1. Columns and rows that fill no whole block are dropped: 1281 pixels at
// half size give 640.
Reducao::Reducao(const ZXing::ImageView& origem, int fator)
    : m_largura(origem.width() / fator), m_altura(origem.height() / fator),
      m_pixels(size_t(m_largura) * size_t(m_altura))
{
    const int area = fator * fator;
    for (int y = 0; y < m_altura; ++y) {
        for (int x = 0; x < m_largura; ++x) {
            int soma = 0;
            for (int dy = 0; dy < fator; ++dy)
                for (int dx = 0; dx < fator; ++dx)
                    soma += Nitidez::luminancia(origem, fator * x + dx, fator * y + dy);
            m_pixels[size_t(y) * size_t(m_largura) + size_t(x)] = uint8_t(soma / area);
        }
    }
}

ZXing::ImageView Reducao::vista() const
{
    return {m_pixels.data(), m_largura, m_altura, ZXing::ImageFormat::Lum};
}
