#include "infra/texto_limitado.h"

QString limitarTexto(const QString& texto)
{
    if (texto.size() <= maiorTextoExibido)
        return texto;
    qsizetype corte = maiorTextoExibido - 1;
    // Never half of a character outside the basic plane.
    if (texto.at(corte - 1).isHighSurrogate())
        --corte;
    return texto.left(corte) + u'…';
}
