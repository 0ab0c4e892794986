#pragma once
#include "leitor/codigo_gs1.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// One code as a scanner or the camera read it, and what it means to a list or a form: a plain
// code, a GS1 code with its fields, or a malformed GS1 code with the reason.
//
// A symbology identifier in front tells GS1 ("]C1" GS1-128, "]d2" GS1 DataMatrix, "]Q3" GS1 QR,
// "]e0" GS1 DataBar); any other ("]E0", "]C0" ...) is dropped and leaves a plain code. Without one,
// a group separator (0x1D) in the code, or the printed form "(01)…", tells GS1.
class CodigoLido {
public:
    enum class Tipo { Vazio, Simples, Gs1, Invalido };
    enum class Correspondencia { Nenhuma, Gtin, Exata };

    // Blanks around the code are dropped; a year of the GS1 dates is placed from `anoAtual`.
    static CodigoLido interpretar(const QString& bruto, int anoAtual);

    Tipo tipo() const { return m_tipo; }
    // What messages show of it: the plain code, or the GS1 fields read, in the printed form.
    const QString& texto() const { return m_texto; }
    // Why a GS1 code is malformed.
    const QString& motivo() const { return m_motivo; }
    const CamposGs1& gs1() const { return m_gs1; }

    // How a record with this number (MATERIAL, PEDIDO) and this extra code (COD_EXTRA, as UTF-8)
    // answers the code: Exata when a plain code is the number as written, or the extra code itself;
    // Gtin when the GS1 code's GTIN, or a plain code that is a valid GTIN, is the GTIN the extra
    // code holds, leading zeros aside.
    Correspondencia comparar(std::optional<qint64> numero, std::string_view extra) const;

    // What one read counts for its material: the GS1 count (30, 37), else its net weight (310n),
    // else 1.
    double quantidadeContada() const;

private:
    bool gtinIgual(std::string_view extra) const;

    Tipo m_tipo = Tipo::Vazio;
    QString m_texto;
    QString m_motivo;
    CamposGs1 m_gs1;
    // Kept for comparing with a hundred thousand records without converting each.
    std::optional<qint64> m_numero;
    std::string m_utf8;
    std::string m_gtin14;
};
