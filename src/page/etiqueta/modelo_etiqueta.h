#pragma once
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// A sheet of A4 labels: how many across and down, each label's size, and where the first one starts;
// all in millimetres, as the sheets' makers give them.
struct ModeloEtiqueta {
    QString nome;
    int colunas = 1;
    int linhas = 1;
    QSizeF etiquetaMm;
    QPointF margemMm;  // from the sheet's top-left corner to the first label's
    QSizeF espacoMm{}; // between neighbouring labels

    int porFolha() const { return colunas * linhas; }
    // The sheets offered, the first the default: 3 x 8 of 70 x 37 mm and 2 x 7 of 99.1 x 38.1 mm.
    static const QList<ModeloEtiqueta>& modelos();
};
