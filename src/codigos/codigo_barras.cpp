#include "codigos/codigo_barras.h"

#include "infra/categorias_log.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <ZXing/BitMatrix.h>
#include <ZXing/GTIN.h>
#include <ZXing/MultiFormatWriter.h>
#include <stdexcept>

bool CodigoBarras::ehGtin13(const QString& texto)
{
    static const QRegularExpression treze(u"^[0-9]{13}$"_qs);
    return treze.match(texto).hasMatch() && ZXing::GTIN::IsCheckDigitValid(texto.toStdString());
}

CodigoBarras CodigoBarras::codificar(ZXing::BarcodeFormat formato, const QString& texto)
{
    CodigoBarras codigo;
    ZXing::BitMatrix modulos;
    try {
        // Width and height 0: one pixel per module, the writer's own grid.
        modulos = ZXing::MultiFormatWriter(formato).setMargin(0).encode(texto.toStdWString(), 0, 0);
    } catch (const std::exception& erro) {
        qCWarning(logEtiqueta) << "código" << texto << "não cabe em" << ZXing::ToString(formato) << ":"
                               << erro.what();
        return codigo;
    }
    codigo.m_formato = formato;
    codigo.m_colunas = modulos.width();
    // A linear writer repeats its one row down the height it was asked for.
    codigo.m_linhas =
        ZXing::BarcodeFormats(ZXing::BarcodeFormat::LinearCodes).testFlag(formato) ? 1 : modulos.height();
    for (int y = 0; y < codigo.m_linhas; ++y) {
        for (int x = 0; x < codigo.m_colunas;) {
            if (!modulos.get(x, y)) {
                ++x;
                continue;
            }
            const int inicio = x;
            while (x < codigo.m_colunas && modulos.get(x, y))
                ++x;
            codigo.m_barras.emplace_back(inicio, y, x - inicio, 1);
        }
    }
    return codigo;
}

void CodigoBarras::desenhar(QPainter& pintor, const QRectF& area) const
{
    if (!valido())
        return;
    const qreal largura = area.width() / m_colunas;
    const qreal altura = area.height() / m_linhas;
    // One path for all modules: filled as one shape, neighbouring modules leave no hairline between
    // them where the edges are smoothed.
    QPainterPath modulos;
    modulos.setFillRule(Qt::WindingFill);
    for (const QRect& b : m_barras)
        modulos.addRect(area.left() + b.x() * largura, area.top() + b.y() * altura, b.width() * largura,
                        b.height() * altura);
    pintor.fillPath(modulos, pintor.brush());
}
