#include "view/upper_case_texto_formatado.h"

#include <algorithm>

UpperCaseTextoFormatado::UpperCaseTextoFormatado(QObject* pai) : QValidator(pai) {}

QValidator::State UpperCaseTextoFormatado::validate(QString& texto, int& cursor) const
{
    texto = formatar(texto);
    // A letter whose capital is longer (ß to SS) could leave the cursor past the end.
    cursor = std::min(cursor, static_cast<int>(texto.size()));
    return Acceptable;
}

QString UpperCaseTextoFormatado::formatar(const QString& texto)
{
    return texto.toUpper();
}
