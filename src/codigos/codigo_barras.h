#pragma once
#include <QRect>
#include <QRectF>
#include <QString>
#include <ZXing/BarcodeFormat.h>
#include <vector>

class QPainter;

// A barcode laid out by zxing-cpp's writer on its grid of modules, without a quiet zone, kept as runs
// of dark modules. Drawn as filled rectangles, so that a PDF holds it as vectors that print sharp at
// any resolution.
class CodigoBarras {
public:
    // The code of `texto` in `formato`; an invalid one (valido() false) when the writer refuses the
    // text (too long, characters the format cannot hold, a wrong check digit).
    static CodigoBarras codificar(ZXing::BarcodeFormat formato, const QString& texto);

    // Whether a text is a GTIN-13: 13 digits whose last is the check digit of the others.
    static bool ehGtin13(const QString& texto);

    bool valido() const { return m_colunas > 0; }
    ZXing::BarcodeFormat formato() const { return m_formato; }
    // Modules across and down (a linear code has one row).
    int colunas() const { return m_colunas; }
    int linhas() const { return m_linhas; }
    bool linear() const { return m_linhas == 1; }
    // Fills the dark modules with the painter's brush, the grid stretched over `area`: a linear
    // code's bars take its whole height.
    void desenhar(QPainter& pintor, const QRectF& area) const;

private:
    ZXing::BarcodeFormat m_formato = ZXing::BarcodeFormat::None;
    int m_colunas = 0;
    int m_linhas = 0;
    std::vector<QRect> m_barras; // in modules
};
