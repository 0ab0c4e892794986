/*
 * Turns the text of a GS1 code, scanned or printed, into fields or into a message saying why it is
 * malformed. The two readers only cut the text into pairs of identifier and data, in the order of
 * the code; atribuirTodos then gives the pairs their meaning, so the rules on repeats, digits,
 * dates and quantities are the same for both forms. The first error ends the reading and drops the
 * fields already filled. Nothing is kept between calls but constant tables and patterns, and the
 * caller supplies the current year.
 */
#include "leitor/codigo_gs1.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {
// A field as the code gives it: its application identifier and its data.
struct Elemento {
    QString ia;
    QString dados;
};

// GS1's identifiers of fixed length, by their first two digits: the length of the identifier and of
// its data. Every other identifier is of variable length.
struct Fixo {
    QStringView prefixo;
    int tamanhoIa;
    int tamanhoDados;
};
// The prefixes are all different, so their order does not matter. With {31, 4, 6}, "3103001250" is
// identifier 3103 and data 001250, with no separator needed after it.
constexpr Fixo fixos[] = {
    {u"00", 2, 18}, {u"01", 2, 14}, {u"02", 2, 14}, {u"03", 2, 14}, {u"04", 2, 16}, {u"11", 2, 6},
    {u"12", 2, 6},  {u"13", 2, 6},  {u"14", 2, 6},  {u"15", 2, 6},  {u"16", 2, 6},  {u"17", 2, 6},
    {u"18", 2, 6},  {u"19", 2, 6},  {u"20", 2, 2},  {u"31", 4, 6},  {u"32", 4, 6},  {u"33", 4, 6},
    {u"34", 4, 6},  {u"35", 4, 6},  {u"36", 4, 6},  {u"41", 3, 13},
};

// Takes the first two digits or the whole identifier, since only the start is compared. Null means
// variable length; otherwise the pointer is into the constant table and stays valid.
const Fixo* fixoDe(QStringView ia)
{
    for (const Fixo& f : fixos)
        if (ia.startsWith(f.prefixo))
            return &f;
    return nullptr;
}

// The length of the identifiers of variable length, by their first two digits, as GS1 assigns them
// ((240) and (241) are two identifiers, (400) and (401) two others); every other one has two digits.
struct Variavel {
    QStringView prefixo;
    int tamanhoIa;
};
constexpr Variavel variaveis[] = {
    {u"23", 3}, {u"24", 3}, {u"25", 3}, {u"39", 4}, {u"40", 3}, {u"42", 3}, {u"43", 4},
    {u"70", 4}, {u"71", 3}, {u"72", 4}, {u"80", 4}, {u"81", 4}, {u"82", 4},
};

// Compares for equality, so the caller must pass exactly the first two digits.
int tamanhoIaVariavel(QStringView prefixo)
{
    for (const Variavel& v : variaveis)
        if (prefixo == v.prefixo)
            return v.tamanhoIa;
    return 2;
}

// Only ASCII digits pass, not those of other scripts, and the empty text fails; the number
// conversions further on rely on both.
bool soDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

LeituraGs1 falha(const QString& motivo)
{
    return {{}, motivo, {}};
}

// The identifiers that atribuir stores. A new one needs its branch there and its entry here, or it
// skips the digit check and is left out of the printed form.
bool lido(const QString& ia)
{
    return ia == u"01"_qs || ia == u"10"_qs || ia == u"17"_qs || ia == u"21"_qs || ia == u"30"_qs ||
           ia == u"37"_qs || ia.startsWith(u"310"_qs);
}

// The year of a two-digit year, within 49 years before and 50 after the current one.
int anoCompleto(int aa, int anoAtual)
{
    // With 2024 as the current year, 74 is 50 ahead and gives 2074, while 75 is 51 ahead and gives
    // 1975. With 2060, 11 gives 2011 and 10 gives 2110.
    const int seculo = anoAtual - anoAtual % 100;
    const int diferenca = aa - anoAtual % 100;
    if (diferenca >= 51)
        return seculo - 100 + aa;
    if (diferenca <= -50)
        return seculo + 100 + aa;
    return seculo + aa;
}

// YYMMDD; day 00 stands for the month's last day.
QDate data(const QString& dados, int anoAtual)
{
    const int ano = anoCompleto(dados.left(2).toInt(), anoAtual);
    const int mes = dados.mid(2, 2).toInt();
    const int dia = dados.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return {};
    // Day 00 of "270200" becomes 28 February 2027. A day the month lacks, such as 31 in April,
    // gives an invalid date, which the caller reports.
    return QDate(ano, mes, dia == 0 ? QDate(ano, mes, 1).daysInMonth() : dia);
}

// A text field of up to `maximo` characters, none of them a control character.
QString campoTexto(const Elemento& e, int maximo, QString& destino)
{
    if (e.dados.size() > maximo)
        return u"o campo (%1) passa de %2 caracteres"_qs.arg(e.ia).arg(maximo);
    for (QChar c : e.dados)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return u"caractere de controle no campo (%1)"_qs.arg(e.ia);
    // Written only once the checks have passed, so a refused text leaves the field as it was.
    destino = e.dados;
    return {};
}

// The meaning of one field in `campos`; a message when its data is wrong.
QString atribuir(const Elemento& e, int anoAtual, CamposGs1& campos)
{
    // Holds for identifiers that are passed over too: an empty field makes the whole code
    // malformed.
    if (e.dados.isEmpty())
        return u"o campo (%1) está vazio"_qs.arg(e.ia);
    const bool numerico = e.ia != u"10"_qs && e.ia != u"21"_qs;
    if (lido(e.ia) && numerico && !soDigitos(e.dados))
        return u"o campo (%1) só admite dígitos: “%2”"_qs.arg(e.ia, e.dados);
    if (e.ia == u"01"_qs) {
        // Both readers have already made sure of 14 characters here, so what can still fail is the
        // check digit.
        if (!CodigoGs1::gtinValido(e.dados))
            return u"o dígito verificador do GTIN (01) não confere: %1"_qs.arg(e.dados);
        campos.gtin = e.dados;
    } else if (e.ia == u"10"_qs) {
        return campoTexto(e, 20, campos.lote);
    } else if (e.ia == u"21"_qs) {
        return campoTexto(e, 20, campos.serie);
    } else if (e.ia == u"17"_qs) {
        campos.validade = data(e.dados, anoAtual);
        if (!campos.validade.isValid())
            return u"a data de validade (17) não existe: %1"_qs.arg(e.dados);
    } else if (e.ia == u"30"_qs || e.ia == u"37"_qs) {
        if (e.dados.size() > 8)
            return u"o campo (%1) passa de 8 dígitos"_qs.arg(e.ia);
        // (30) and (37) share one field, and the check for repeated identifiers does not see them
        // as the same.
        if (campos.quantidade)
            return u"o código traz duas quantidades, (30) e (37)"_qs;
        campos.quantidade = e.dados.toLongLong();
    } else if (e.ia.startsWith(u"310"_qs)) {
        // The fourth digit exists because both readers demand four for prefix 31. It places the
        // decimal point: (3103) with 001250 is 1250 / 1000 = 1.25 kg.
        const int decimais = e.ia.at(3).digitValue();
        if (decimais > 5)
            return u"o campo (%1) não existe: o peso líquido tem até 5 decimais"_qs.arg(e.ia);
        campos.pesoLiquidoKg = e.dados.toDouble() / std::pow(10.0, decimais);
    }
    return {};
}

LeituraGs1 atribuirTodos(const QList<Elemento>& elementos, int anoAtual)
{
    if (elementos.isEmpty())
        return falha(u"o código GS1 não traz nenhum campo"_qs);
    LeituraGs1 leitura;
    QSet<QString> vistos;
    for (const Elemento& e : elementos) {
        if (vistos.contains(e.ia))
            return falha(u"o campo (%1) aparece duas vezes"_qs.arg(e.ia));
        vistos.insert(e.ia);
        if (const QString erro = atribuir(e, anoAtual, leitura.campos); !erro.isEmpty())
            return falha(erro);
        // Fields passed over are left out of the printed form; a code made only of these is still
        // valid, with that text empty.
        if (lido(e.ia))
            leitura.impresso += u'(' + e.ia + u')' + e.dados;
    }
    return leitura;
}
} // namespace

LeituraGs1 CodigoGs1::lerElementos(QStringView texto, int anoAtual)
{
    QList<Elemento> elementos;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    // A group separator in front stands for the code's leading FNC1.
    while (i < n && texto[i] == separadorGrupo)
        ++i;
    while (i < n) {
        // The length is tested as well because a single digit left at the end would pass as
        // digits.
        if (!soDigitos(texto.mid(i, 2)) || n - i < 2)
            return falha(u"identificador de aplicação inválido: “%1”"_qs.arg(texto.mid(i, 4)));
        Elemento e;
        if (const Fixo* fixo = fixoDe(texto.mid(i, 2))) {
            e.ia = texto.mid(i, fixo->tamanhoIa).toString();
            if (!soDigitos(e.ia) || e.ia.size() < fixo->tamanhoIa)
                return falha(u"identificador de aplicação inválido: “%1”"_qs.arg(e.ia));
            e.dados = texto.mid(i + fixo->tamanhoIa, fixo->tamanhoDados).toString();
            // A separator inside the fixed length means the field was cut short and the next one
            // has begun.
            if (e.dados.size() < fixo->tamanhoDados || e.dados.contains(separadorGrupo))
                return falha(u"o campo (%1) está incompleto"_qs.arg(e.ia));
            i += fixo->tamanhoIa + fixo->tamanhoDados;
            // Some printers put a separator after a fixed field too.
            if (i < n && texto[i] == separadorGrupo)
                ++i;
        } else {
            qsizetype fim = texto.indexOf(separadorGrupo, i);
            if (fim < 0)
                fim = n;
            const int tamanhoIa = tamanhoIaVariavel(texto.mid(i, 2));
            e.ia = texto.mid(i, tamanhoIa).toString();
            // The length test catches an identifier cut by the end of the text, such as "24"
            // alone, whose digits are all valid.
            if (i + tamanhoIa > fim || !soDigitos(e.ia))
                return falha(u"identificador de aplicação inválido: “%1”"_qs.arg(texto.mid(i, fim - i)));
            e.dados = texto.mid(i + tamanhoIa, fim - i - tamanhoIa).toString();
            // Skips the separator; at the end of the text this goes one past it, which ends the
            // loop.
            i = fim + 1;
        }
        elementos.append(e);
    }
    return atribuirTodos(elementos, anoAtual);
}

LeituraGs1 CodigoGs1::lerImpresso(QStringView texto, int anoAtual)
{
    static const QRegularExpression identificador(uR"(\((\d{2,4})\))"_qs);
    QList<Elemento> elementos;
    QList<QRegularExpressionMatch> achados;
    // All the identifiers are found first, because a field's data runs up to the next one's
    // opening parenthesis.
    for (auto it = identificador.globalMatch(texto); it.hasNext();)
        achados.append(it.next());
    if (achados.isEmpty() || achados.first().capturedStart() != 0)
        return falha(u"o texto impresso não começa por um identificador entre parênteses"_qs);
    for (qsizetype k = 0; k < achados.size(); ++k) {
        const qsizetype inicio = achados[k].capturedEnd();
        const qsizetype fim = k + 1 < achados.size() ? achados[k + 1].capturedStart() : texto.size();
        Elemento e{achados[k].captured(1), texto.mid(inicio, fim - inicio).toString()};
        if (const Fixo* fixo = fixoDe(e.ia)) {
            if (e.ia.size() != fixo->tamanhoIa)
                return falha(u"identificador de aplicação inválido: (%1)"_qs.arg(e.ia));
            if (e.dados.size() != fixo->tamanhoDados)
                return falha(u"o campo (%1) deve ter %2 caracteres"_qs.arg(e.ia).arg(fixo->tamanhoDados));
        }
        elementos.append(e);
    }
    return atribuirTodos(elementos, anoAtual);
}

bool CodigoGs1::pareceImpresso(QStringView texto)
{
    static const QRegularExpression inicio(uR"(^\(\d{2,4}\))"_qs);
    return inicio.match(texto).hasMatch();
}

bool CodigoGs1::gtinValido(QStringView digitos)
{
    const qsizetype n = digitos.size();
    if ((n != 8 && n != 12 && n != 13 && n != 14) || !soDigitos(digitos))
        return false;
    // From the right, leaving out the check digit: weights 3, 1, 3, 1 ...
    int soma = 0;
    for (qsizetype i = 0; i < n - 1; ++i)
        soma += digitos[n - 2 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    // For 09501101530003 the sum is 47, so the check digit is 10 - 7 = 3. The outer remainder
    // turns 10 into 0 when the sum is a multiple of ten.
    return (10 - soma % 10) % 10 == digitos[n - 1].digitValue();
}

QString CodigoGs1::gtin14(QStringView digitos)
{
    if (!gtinValido(digitos))
        return {};
    // The check above limits the length to 14, so the count of zeros is not negative.
    return QString(14 - digitos.size(), u'0') + digitos.toString();
}
