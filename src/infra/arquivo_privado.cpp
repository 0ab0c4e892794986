/*
 * Keeps files and folders readable by their owner alone. Folder creation walks down the path and
 * passes each level through the same closing step that file creation uses for a file already
 * there. A false result stops the walk at once, leaving the levels already made in place.
 */
#include "infra/arquivo_privado.h"

#include "infra/categorias_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFileDevice::Permissions grupoEOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;
// A folder needs the owner's execute bit to be entered, so 0600 becomes 0700 here.
constexpr QFileDevice::Permissions pastaSoDono = ArquivoPrivado::soDono | QFileDevice::ExeOwner;
} // namespace

namespace ArquivoPrivado {
bool fechar(const QString& caminho)
{
    const QFileInfo info(caminho);
    // A missing path counts as success, since there is nothing to close.
    if (!info.exists() || !(info.permissions() & grupoEOutros))
        return true;
    if (!QFile::setPermissions(caminho, info.isDir() ? pastaSoDono : soDono)) {
        qCWarning(logApp).noquote() << "não foi possível fechar" << caminho
                                    << "aos outros usuários do aparelho";
        return false;
    }
    qCInfo(logApp).noquote() << caminho
                             << "estava aberto a outros usuários do aparelho: agora só o dono o lê";
    return true;
}

bool criarPasta(const QString& caminho, const QString& desde)
{
    const QString fim = QDir::cleanPath(caminho);
    QString atual = QDir::cleanPath(desde);
    // When `caminho` does not begin with `desde`, only the last folder is made private.
    if (!fim.startsWith(atual))
        atual = fim;
    // Folders above the starting one get the default mode and are never closed.
    const QString acima = QFileInfo(atual).absolutePath();
    if (!QDir().mkpath(acima)) {
        qCWarning(logApp).noquote() << "não foi possível criar a pasta" << acima;
        return false;
    }
    // One folder at a time from `desde`, each made or closed to its owner.
    const QStringList partes = fim.mid(atual.size()).split(u'/', Qt::SkipEmptyParts);
    // The pass at -1 handles `desde` itself: from "/a/b" to "/a/b/c", it visits "/a/b", then
    // "/a/b/c".
    for (qsizetype i = -1; i < partes.size(); ++i) {
        if (i >= 0)
            atual += u'/' + partes[i];
        // Another thread may have made it meanwhile.
        if (!QFileInfo(atual).isDir() && !QDir().mkdir(atual, pastaSoDono) && !QFileInfo(atual).isDir()) {
            qCWarning(logApp).noquote() << "não foi possível criar a pasta" << atual;
            return false;
        }
        if (!fechar(atual))
            return false;
    }
    return true;
}

bool criarArquivo(const QString& caminho)
{
    // Existing content is kept; only the mode may change.
    if (QFileInfo::exists(caminho))
        return fechar(caminho);
    QFile arquivo(caminho);
    // Made with its mode: nothing else can open it between its creation and a chmod.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, soDono)) {
        qCWarning(logApp).noquote() << "não foi possível criar" << caminho << ":" << arquivo.errorString();
        return false;
    }
    return true;
}
} // namespace ArquivoPrivado
