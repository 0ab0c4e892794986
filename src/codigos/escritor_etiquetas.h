#pragma once
#include "page/etiqueta/campos_etiqueta.h"
#include "page/etiqueta/modelo_etiqueta.h"
#include "page/relatorio/escritor_relatorio.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

class QIODevice;

// A list's rows as A4 sheets of labels, one label a row, in the order of a sheet model: the material's
// code, description and unit, its code as Code 128 (or, when the extra code is a valid GTIN-13, that
// code as EAN-13) with its text below, and the material's code again as a QR code. The bars are drawn
// as vectors with zxing-cpp's writer, modules of at most 0.33 mm with their quiet zones.
class EscritorEtiquetas : public EscritorRelatorio {
public:
    EscritorEtiquetas(QIODevice& destino, const QString& titulo, ModeloEtiqueta modelo,
                      CamposEtiqueta campos);
    ~EscritorEtiquetas() override;

    void escreverLinha(const QStringList& celulas, bool marcada) override;
    bool concluir() override;
    QString erro() const override { return m_erro; }

    // Where the label at this position of the sheet lies, in points from the sheet's top-left corner.
    static QRectF areaEtiqueta(const ModeloEtiqueta& modelo, int posicaoNaFolha);

private:
    void desenharEtiqueta(const QRectF& area, const QStringList& celulas);
    // The linear code in its area, bars above and its text below.
    void desenharLinear(const QRectF& area, const QString& codigo, const QString& extra);

    ModeloEtiqueta m_modelo;
    CamposEtiqueta m_campos;
    QPdfWriter m_pdf;
    QPainter m_pintor;
    QFont m_fonte;
    int m_escritas = 0;
    QString m_erro;
};
