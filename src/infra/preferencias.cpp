#include "infra/preferencias.h"

#include "infra/arquivo_privado.h"
#include "infra/categorias_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace Preferencias {
void prepararArquivo()
{
    const QSettings preferencias;
    // Elsewhere than in a file of its own (a registry) there is no mode to set.
    if (preferencias.format() != QSettings::NativeFormat || !QFileInfo(preferencias.fileName()).isAbsolute())
        return;
    const QString arquivo = preferencias.fileName();
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // The folder is closed only when it is the organization's own ("NORVAK"), never the platform's
    // configuration folder itself.
    const bool pastaPropria = QFileInfo(pasta).fileName() == QCoreApplication::organizationName();
    if (pastaPropria ? ArquivoPrivado::criarPasta(pasta, pasta) : QDir().mkpath(pasta))
        ArquivoPrivado::criarArquivo(arquivo);
}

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
