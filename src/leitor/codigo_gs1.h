#pragma once
#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// The fields of a GS1 code that stock work uses. A field the code does not carry stays empty.
struct CamposGs1 {
    QString gtin;                        // (01), 14 digits with a right check digit
    QString lote;                        // (10)
    QDate validade;                      // (17); day "00" is the month's last day
    QString serie;                       // (21)
    std::optional<qint64> quantidade;    // (30) variable count or (37) count of trade items
    std::optional<double> pesoLiquidoKg; // (310n), n decimals
};

// What reading a GS1 code gave: its fields, or why it is malformed (a text for the user).
struct LeituraGs1 {
    CamposGs1 campos;
    QString erro;
    QString impresso; // the fields read, in the printed form: "(01)09501101530003(10)AB12"

    bool valida() const { return erro.isEmpty(); }
};

// GS1 element strings, as scanners send them and as labels print them. In the scanned form the
// application identifiers run on: a field of fixed length ends where its length says, one of
// variable length at the group separator (0x1D) or at the end. The printed form puts each
// identifier in parentheses: "(01)09501101530003(10)AB12". Identifiers other than the ones in
// CamposGs1 are passed over. A date's two-digit year is placed by GS1's rule: within 49 years
// before and 50 after the current year.
class CodigoGs1 {
public:
    static constexpr QChar separadorGrupo = QChar(0x1D);

    static LeituraGs1 lerElementos(QStringView texto, int anoAtual);
    static LeituraGs1 lerImpresso(QStringView texto, int anoAtual);
    // Whether the text looks like the printed form: an identifier in parentheses at its start.
    static bool pareceImpresso(QStringView texto);

    // A GTIN-8, -12, -13 or -14: digits only, the last the check digit of the others.
    static bool gtinValido(QStringView digitos);
    // The same GTIN in 14 digits (zeros in front), or empty when the text is no valid GTIN.
    static QString gtin14(QStringView digitos);
};
