#pragma once
// Shared by the read tests: a stock list whose rows a scanner can name by material, by extra code
// and by GTIN.
#include "page/apoio_lista.h"

namespace ApoioLeitura {
// 30 materials "MATERIAL 1" … with extra codes "REF-1" …; material 12 carries an EAN-13 instead.
inline QList<EstoqueModel> materiais()
{
    QList<EstoqueModel> lista;
    for (int i = 1; i <= 30; ++i)
        lista.append(ApoioLista::material(i, i, 0, u"MATERIAL %1"_qs.arg(i), u"UN"_qs,
                                          i == 12 ? u"7891234567895"_qs : u"REF-%1"_qs.arg(i)));
    return lista;
}
} // namespace ApoioLeitura
