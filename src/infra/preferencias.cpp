#include "infra/preferencias.h"

#include "infra/categorias_log.h"

#include <QSettings>

namespace Preferencias {
std::optional<QString> ler(const char* chave)
{
    const QVariant valor = QSettings().value(QLatin1String(chave));
    if (!valor.isValid())
        return std::nullopt;
    return valor.toString();
}

void gravar(const char* chave, const QString& valor)
{
    QSettings preferencias;
    preferencias.setValue(QLatin1String(chave), valor);
    preferencias.sync();
    if (preferencias.status() != QSettings::NoError)
        qCWarning(logApp) << "não foi possível gravar a preferência" << chave;
}
} // namespace Preferencias
