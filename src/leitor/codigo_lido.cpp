#include "leitor/codigo_lido.h"

#include <algorithm>

namespace {
// GS1 symbologies by their AIM identifier.
bool identificadorGs1(QStringView id)
{
    return id == u"]C1" || id == u"]d2" || id == u"]Q3" || id == u"]e0";
}

// "]" + the symbology's letter + its modifier, at the start of the code.
bool temIdentificador(QStringView texto)
{
    return texto.size() >= 3 && texto[0] == u']' && texto[1].isLetter() && texto[2].isLetterOrNumber();
}
} // namespace

CodigoLido CodigoLido::interpretar(const QString& bruto, int anoAtual)
{
    CodigoLido codigo;
    QStringView texto = QStringView(bruto).trimmed();
    bool gs1 = false;
    if (temIdentificador(texto)) {
        gs1 = identificadorGs1(texto.left(3));
        texto = texto.mid(3);
    }
    if (texto.isEmpty())
        return codigo;
    const bool impresso = !gs1 && CodigoGs1::pareceImpresso(texto);
    if (gs1 || impresso || texto.contains(CodigoGs1::separadorGrupo)) {
        const LeituraGs1 leitura =
            impresso ? CodigoGs1::lerImpresso(texto, anoAtual) : CodigoGs1::lerElementos(texto, anoAtual);
        if (!leitura.valida()) {
            codigo.m_tipo = Tipo::Invalido;
            codigo.m_motivo = leitura.erro;
            codigo.m_texto = texto.toString().replace(CodigoGs1::separadorGrupo, u' ');
            return codigo;
        }
        codigo.m_tipo = Tipo::Gs1;
        codigo.m_gs1 = leitura.campos;
        codigo.m_texto = leitura.impresso;
        codigo.m_gtin14 = leitura.campos.gtin.toStdString();
        return codigo;
    }
    codigo.m_tipo = Tipo::Simples;
    codigo.m_texto = texto.toString();
    codigo.m_utf8 = codigo.m_texto.toStdString();
    codigo.m_gtin14 = CodigoGs1::gtin14(texto).toStdString();
    // A number only as the list writes it: "0042" is not material 42.
    bool numero = false;
    const qint64 valor = codigo.m_texto.toLongLong(&numero);
    if (numero && QString::number(valor) == codigo.m_texto)
        codigo.m_numero = valor;
    return codigo;
}

CodigoLido::Correspondencia CodigoLido::comparar(std::optional<qint64> numero, std::string_view extra) const
{
    if (m_tipo == Tipo::Simples && ((m_numero && numero == m_numero) || (!extra.empty() && extra == m_utf8)))
        return Correspondencia::Exata;
    return gtinIgual(extra) ? Correspondencia::Gtin : Correspondencia::Nenhuma;
}

// The extra code holds the same GTIN when it is the tail of the 14 digits and only zeros come
// before it; its own check digit is then right too.
bool CodigoLido::gtinIgual(std::string_view extra) const
{
    const size_t n = extra.size();
    if (m_gtin14.empty() || (n != 8 && n != 12 && n != 13 && n != 14))
        return false;
    const std::string_view gtin(m_gtin14);
    return gtin.substr(14 - n) == extra &&
           std::all_of(gtin.begin(), gtin.begin() + qsizetype(14 - n), [](char c) { return c == '0'; });
}

double CodigoLido::quantidadeContada() const
{
    if (m_gs1.quantidade)
        return double(*m_gs1.quantidade);
    return m_gs1.pesoLiquidoKg.value_or(1.0);
}
