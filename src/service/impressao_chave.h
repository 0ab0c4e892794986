#pragma once
#include <QString>

class QSslCertificate;

// A certificate's public key as the server prints it and the user compares it: SHA-256 of the DER
// SubjectPublicKeyInfo.
namespace ImpressaoChave {
// Upper-case hex, no blanks: the form pinned in the preferences.
QString hex(const QSslCertificate& certificado);
// The same digits in groups of four separated by single blanks (16 groups).
QString agrupada(const QString& hex);
} // namespace ImpressaoChave
