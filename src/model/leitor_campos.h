#pragma once
#include "model/textos_repetidos.h"
#include "model/valor_json.h"

#include <QDate>
#include <QString>
#include <optional>

// The reading rules that the records apply to the server's keys, one call per key in the
// record's order. The first rule that fails is kept and every later call gives nothing, so a
// record reads its keys top to bottom and the caller checks erro() once.
class LeitorCampos {
public:
    // `compartilhados`, when given, shares short texts with the records read before.
    LeitorCampos(std::span<const ValorJson> lidos, std::span<const std::string_view> nomes,
                 TextosRepetidos* compartilhados = nullptr)
        : valores(lidos), chaves(nomes), repetidos(compartilhados)
    {
    }

    // JSON integer; null or missing is absent.
    std::optional<qint64> inteiroOuAusente(size_t i);
    // Any JSON number, required, as a real (zero gives 0.0).
    std::optional<double> realObrigatorio(size_t i);
    // Any JSON number, required, cut toward zero to a whole number.
    std::optional<qint64> inteiroTruncado(size_t i);
    // JSON string; null or missing is empty text.
    std::optional<QString> textoOuVazio(size_t i);
    // JSON string; null or missing is absent.
    std::optional<QString> textoOuAusente(size_t i);
    // Null or missing is absent; otherwise the first 10 characters of the value's text as
    // yyyy-MM-dd (absent when they are no such date); a shorter text fails.
    std::optional<QDate> dataOuAusente(size_t i);

    const std::optional<QString>& erro() const { return primeiroErro; }

private:
    const ValorJson* ler(size_t i) const { return primeiroErro ? nullptr : &valores[i]; }
    void falhar(size_t i, const char* regra);
    QString texto(std::string_view utf8) const;

    std::span<const ValorJson> valores;
    std::span<const std::string_view> chaves;
    TextosRepetidos* repetidos;
    std::optional<QString> primeiroErro;
};
