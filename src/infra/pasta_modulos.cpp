/*
 * Derives the module folders from the program's folder by text alone, without checking that they
 * exist.
 */
#include "infra/pasta_modulos.h"

namespace PastaModulos {
QString doPrograma(const QString& pastaPrograma)
{
    return pastaPrograma + u"/../"_qs + QLatin1String(NORVAK_PASTA_MODULOS);
}

QString importacoesQml(const QString& pastaPrograma)
{
    return doPrograma(pastaPrograma) + u"/qml"_qs;
}
} // namespace PastaModulos
