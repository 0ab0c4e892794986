#include "model/leitor_campos.h"

#include <cmath>

using Tipo = ValorJson::Tipo;

namespace {
bool ausenteOuNulo(const ValorJson& v) { return v.tipo == Tipo::Ausente || v.tipo == Tipo::Nulo; }


// Exactly four digits, dash, two digits, dash, two digits, forming a day of the calendar.
std::optional<QDate> dataIso(QStringView texto)
{
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = texto[i];
        const bool traco = i == 4 || i == 7;
        if (traco ? c != u'-' : c < u'0' || c > u'9')
            return std::nullopt;
    }
    const QDate data(texto.left(4).toInt(), texto.mid(5, 2).toInt(), texto.mid(8, 2).toInt());
    return data.isValid() ? std::optional(data) : std::nullopt;
}
} // namespace

QString LeitorCampos::texto(std::string_view utf8) const
{
    return repetidos ? repetidos->obter(utf8) : QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void LeitorCampos::falhar(size_t i, const char* regra)
{
    primeiroErro = QStringLiteral("campo %1: %2").arg(QLatin1StringView(chaves[i].data(), chaves[i].size()),
                                                      QString::fromUtf8(regra));
}

std::optional<qint64> LeitorCampos::inteiroOuAusente(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v || ausenteOuNulo(*v))
        return std::nullopt;
    if (v->tipo == Tipo::Inteiro)
        return v->inteiro;
    falhar(i, "deve ser um número inteiro ou null");
    return std::nullopt;
}

std::optional<double> LeitorCampos::realObrigatorio(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v)
        return std::nullopt;
    if (v->tipo == Tipo::Inteiro)
        return double(v->inteiro);
    if (v->tipo == Tipo::Real)
        return v->real == 0 ? 0.0 : v->real;
    falhar(i, "número obrigatório");
    return std::nullopt;
}

std::optional<qint64> LeitorCampos::inteiroTruncado(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v)
        return std::nullopt;
    if (v->tipo == Tipo::Inteiro)
        return v->inteiro;
    // 2^63 as a double: every real below it in size converts to a 64-bit whole number.
    constexpr double limite = 9223372036854775808.0;
    if (v->tipo == Tipo::Real && std::abs(v->real) < limite)
        return qint64(std::trunc(v->real));
    falhar(i, v->tipo == Tipo::Real ? "número fora do alcance de um inteiro" : "número obrigatório");
    return std::nullopt;
}

std::optional<QString> LeitorCampos::textoOuVazio(size_t i)
{
    if (!primeiroErro && ausenteOuNulo(valores[i]))
        return QString();
    return textoOuAusente(i);
}

std::optional<QString> LeitorCampos::textoOuAusente(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v || ausenteOuNulo(*v))
        return std::nullopt;
    if (v->tipo == Tipo::Texto)
        return texto(v->texto);
    falhar(i, "deve ser um texto ou null");
    return std::nullopt;
}

std::optional<QDate> LeitorCampos::dataOuAusente(size_t i)
{
    const ValorJson* v = ler(i);
    if (!v || ausenteOuNulo(*v))
        return std::nullopt;
    if (v->tipo == Tipo::Composto) {
        falhar(i, "deve ser uma data ou null");
        return std::nullopt;
    }
    const QString escrito = texto(v->texto);
    if (escrito.size() < 10) {
        falhar(i, "data com menos de 10 caracteres");
        return std::nullopt;
    }
    return dataIso(QStringView(escrito).left(10));
}
