#include "page/etiqueta/modelo_etiqueta.h"

const QList<ModeloEtiqueta>& ModeloEtiqueta::modelos()
{
    // 3 x 8 fills the sheet edge to edge (210 x 296 of 297 mm); 2 x 7 leaves the margins and the gap
    // of the common 99.1 x 38.1 mm sheets.
    static const QList<ModeloEtiqueta> lista{
        {u"3 × 8 — 24 por folha (70 × 37 mm)"_qs, 3, 8, {70, 37}, {0, 0.5}, {0, 0}},
        {u"2 × 7 — 14 por folha (99,1 × 38,1 mm)"_qs, 2, 7, {99.1, 38.1}, {4.65, 15.15}, {2.5, 0}},
    };
    return lista;
}
