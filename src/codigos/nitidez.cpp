/*
 * Copies a picture to tightly packed grey pixels, then sharpens that copy in place from a second,
 * untouched one. The view points into m_pixels, so it is valid only while the object lives.
 */
#include "codigos/nitidez.h"

#include <algorithm>

uint8_t Nitidez::luminancia(const ZXing::ImageView& imagem, int x, int y)
{
    const uint8_t* p = imagem.data(x, y);
    const ZXing::ImageFormat formato = imagem.format();
    if (formato == ZXing::ImageFormat::Lum)
        return *p;
    return ZXing::RGBToLum(p[ZXing::RedIndex(formato)], p[ZXing::GreenIndex(formato)],
                           p[ZXing::BlueIndex(formato)]);
}

Nitidez::Nitidez(const ZXing::ImageView& origem)
    : m_largura(origem.width()), m_altura(origem.height()), m_pixels(size_t(m_largura) * size_t(m_altura))
{
    for (int y = 0; y < m_altura; ++y)
        for (int x = 0; x < m_largura; ++x)
            m_pixels[size_t(y) * size_t(m_largura) + size_t(x)] = luminancia(origem, x, y);
    const int w = m_largura, h = m_altura;
    // Without an inner pixel there is nothing to sharpen, and the picture stays a plain grey copy.
    // In larger ones the outermost pixels stay so too.
    if (w < 3 || h < 3)
        return;
    // Reading from a copy keeps pixels already sharpened out of their neighbours' means.
    const std::vector<uint8_t> antes = m_pixels;
    // Each inner pixel moves away from its neighbourhood's mean by as much as it differs from it.
    for (int y = 1; y < h - 1; ++y) {
        const uint8_t* acima = &antes[size_t(y - 1) * size_t(w)];
        const uint8_t* linha = acima + w;
        const uint8_t* abaixo = linha + w;
        uint8_t* destino = &m_pixels[size_t(y) * size_t(w)];
        for (int x = 1; x < w - 1; ++x) {
            const int soma = acima[x - 1] + acima[x] + acima[x + 1] + linha[x - 1] + linha[x] + linha[x + 1] +
                             abaixo[x - 1] + abaixo[x] + abaixo[x + 1];
            // A 120 among eight 100s has the mean 102 and becomes 138; an 80 there has 97 and
            // becomes 63. Strong edges leave the byte's range, hence the clamp.
            const int valor = 2 * linha[x] - soma / 9;
            destino[x] = uint8_t(std::clamp(valor, 0, 255));
        }
    }
}

ZXing::ImageView Nitidez::vista() const
{
    return {m_pixels.data(), m_largura, m_altura, ZXing::ImageFormat::Lum};
}
