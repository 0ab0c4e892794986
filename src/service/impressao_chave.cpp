/*
 * Hashes the public key alone, so a certificate renewed with the same key keeps its print.
 */
#include "service/impressao_chave.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>

namespace ImpressaoChave {
QString hex(const QSslCertificate& certificado)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(certificado.publicKey().toDer(), QCryptographicHash::Sha256)
            .toHex()
            .toUpper());
}

QString agrupada(const QString& hex)
{
    QStringList grupos;
    // mid() stops at the end, so a last group may be shorter: "ABCDEF" gives "ABCD EF".
    for (qsizetype i = 0; i < hex.size(); i += 4)
        grupos.append(hex.mid(i, 4));
    return grupos.join(u' ');
}
} // namespace ImpressaoChave
