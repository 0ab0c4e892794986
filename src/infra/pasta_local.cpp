/*
 * Builds the folder for one server and user in two encoded levels, and returns its path only once
 * every level from the base down is private.
 */
#include "infra/pasta_local.h"

#include "infra/arquivo_privado.h"
#include "infra/categorias_log.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {
QString& baseDeTeste()
{
    static QString base;
    return base;
}

// An empty text gives "%", which no other text can produce, as a real "%" is encoded "%25".
QString parteSegura(const QString& texto)
{
    // "." and "~" too: ".." must not name the folder above. An empty part still names a folder.
    return texto.isEmpty() ? u"%"_qs : QString::fromLatin1(QUrl::toPercentEncoding(texto, {}, ".~"));
}
} // namespace

namespace PastaLocal {
std::optional<QString> de(const QString& host, const QString& porta, const QString& usuario)
{
    const QString base = baseDeTeste().isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                             : baseDeTeste();
    if (base.isEmpty()) {
        qCWarning(logApp) << "sem pasta de dados do aplicativo neste sistema";
        return std::nullopt;
    }
    // Host "srv" and port "80" give "srv%3A80"; a user ".." gives "%2E%2E".
    const QString pasta =
        base + u"/servidores/"_qs + parteSegura(host + u':' + porta) + u'/' + parteSegura(usuario);
    if (!ArquivoPrivado::criarPasta(pasta, base))
        return std::nullopt;
    return pasta;
}

void definirBaseParaTeste(const QString& base)
{
    baseDeTeste() = base;
}
} // namespace PastaLocal
