/*
 * Reads, writes and removes text preferences through a QSettings built for each call, so no state
 * is held here. The const char* overloads only convert the key and forward to the QString ones. A
 * failed write or removal is logged and not reported to the caller.
 */
#include "infra/preferencias.h"

#include "infra/categorias_log.h"

#include <QSettings>
#include <QUrl>

namespace Preferencias {
// "srv" and "443" give "chavesfixadas/srv%3A443"; a "/" in the host is encoded too, since
// QSettings would read it as a subgroup.
QString chaveFixadaDe(const QString& host, const QString& porta)
{
    // One group of its own, so that a host name can never land on another preference's key.
    return u"chavesfixadas/"_qs + QString::fromLatin1(QUrl::toPercentEncoding(host + u':' + porta));
}

std::optional<QString> ler(const QString& chave)
{
    const QVariant valor = QSettings().value(chave);
    if (!valor.isValid())
        return std::nullopt;
    return valor.toString();
}

std::optional<QString> ler(const char* chave)
{
    return ler(QLatin1String(chave));
}

void gravar(const QString& chave, const QString& valor)
{
    QSettings preferencias;
    preferencias.setValue(chave, valor);
    // setValue only changes memory; without sync, status could not yet show a failed write.
    preferencias.sync();
    if (preferencias.status() != QSettings::NoError)
        qCWarning(logApp) << "não foi possível gravar a preferência" << chave;
}

void gravar(const char* chave, const QString& valor)
{
    gravar(QString(QLatin1String(chave)), valor);
}

void remover(const QString& chave)
{
    QSettings preferencias;
    preferencias.remove(chave);
    preferencias.sync();
    if (preferencias.status() != QSettings::NoError)
        qCWarning(logApp) << "não foi possível apagar a preferência" << chave;
}
} // namespace Preferencias
