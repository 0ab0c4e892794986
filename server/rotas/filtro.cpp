/*
 * Cuts a filter text into field, operator and value, then builds a parenthesised condition with
 * one ? for each value it returns. montarCondicao drives the work: lerExpressaoFiltro splits the
 * text, valorComparado supplies the SQL side and lerValor parses the value by the field's type.
 * Request text reaches the result only through valores, while sql is put together from the
 * caller's field table and literals. Nothing is kept between calls, and what these functions
 * reject themselves is thrown as a 400.
 */
#include "rotas/filtro.h"

#include "banco/dobra_texto.h"
#include "http/resposta_json.h"
#include "relogio.h"

#include <charconv>
#include <cmath>

namespace norvak::servidor {
namespace {

constexpr std::string_view prefixo = "?filter=";
constexpr std::string_view separador = "||";

std::int64_t lerInteiro(std::string_view texto, std::string_view campo)
{
    std::int64_t valor = 0;
    // from_chars stops at the first character it cannot use, so "12x" is caught by comparing fim
    // with the end; a number too large for 64 bits comes back in erro.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (texto.empty() || erro != std::errc{} || fim != texto.data() + texto.size())
        throw ErroHttp(400, "Valor não é um número inteiro para o campo " + std::string(campo));
    return valor;
}

double lerReal(std::string_view texto, std::string_view campo)
{
    double valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // from_chars also reads "inf" and "nan" as doubles, hence the isfinite test.
    if (texto.empty() || erro != std::errc{} || fim != texto.data() + texto.size() || !std::isfinite(valor))
        throw ErroHttp(400, "Valor não é um número para o campo " + std::string(campo));
    return valor;
}

std::string lerData(std::string_view texto, std::string_view campo)
{
    if (!lerDataIso(texto))
        throw ErroHttp(400, "Data inválida para o campo " + std::string(campo) + " (use aaaa-mm-dd)");
    return std::string(texto);
}

ValorSql lerValor(const CampoFiltro& campo, std::string_view texto)
{
    switch (campo.tipo) {
    case TipoCampo::Inteiro:
        return lerInteiro(texto, campo.nome);
    case TipoCampo::Real:
        return lerReal(texto, campo.nome);
    case TipoCampo::Data:
        return lerData(texto, campo.nome);
    case TipoCampo::Texto:
        break;
    }
    return std::string(texto);
}

// The field's value as the operators compare it: dates by their first ten characters.
std::string valorComparado(const CampoFiltro& campo)
{
    const std::string expressao(campo.expressao);
    // A stored 2024-05-03T10:15 is compared as 2024-05-03, so eq matches the whole day and between
    // takes in all of its last day.
    return campo.tipo == TipoCampo::Data ? "substr(" + expressao + ", 1, 10)" : expressao;
}

} // namespace

std::optional<ExpressaoFiltro> lerExpressaoFiltro(std::string_view texto)
{
    if (texto.empty())
        return std::nullopt;
    if (!texto.starts_with(prefixo))
        throw ErroHttp(400, "Filtro deve começar com ?filter=");
    texto.remove_prefix(prefixo.size());
    const auto fimCampo = texto.find(separador);
    if (fimCampo == std::string_view::npos)
        throw ErroHttp(400, "Filtro sem operador");
    const std::string_view campo = texto.substr(0, fimCampo);
    texto.remove_prefix(fimCampo + separador.size());
    const auto fimOperador = texto.find(separador);
    // For "$eq||5" fimOperador is 3 and the operator is the 2 characters after the $. The $ test
    // also keeps fimOperador at 1 or more, so the length fimOperador - 1 cannot wrap around.
    if (fimOperador == std::string_view::npos || !texto.starts_with('$'))
        throw ErroHttp(400, "Filtro sem operador");
    const std::string_view operador = texto.substr(1, fimOperador - 1);
    // Everything after the second separator is the value, bars included.
    return ExpressaoFiltro{std::string(campo), std::string(operador),
                           std::string(texto.substr(fimOperador + separador.size()))};
}

CondicaoSql montarCondicao(std::string_view texto, std::span<const CampoFiltro> campos)
{
    const auto expressao = lerExpressaoFiltro(texto);
    if (!expressao)
        return {};
    const CampoFiltro* campo = nullptr;
    for (const auto& c : campos)
        if (c.nome == expressao->campo)
            campo = &c;
    if (!campo)
        throw ErroHttp(400, "Campo de filtro desconhecido: " + expressao->campo);

    const std::string comparado = valorComparado(*campo);
    // The value is not parsed by the field's type here: "12" finds 112 in a whole-number field,
    // and a null column is searched as ''. Both sides are folded, the column by dobra and the
    // value by dobrarTexto, so the two must fold alike.
    if (expressao->operador == "cont") {
        // instr() takes the value literally: %, _ and quotes are plain characters here.
        return {"(instr(dobra(coalesce(CAST(" + comparado + " AS TEXT), '')), ?) > 0)",
                {dobrarTexto(expressao->valor)}};
    }
    // Unlike cont, eq does not fold a text: case counts as the database compares it.
    if (expressao->operador == "eq") {
        return {"(" + comparado + " = ?)", {lerValor(*campo, expressao->valor)}};
    }
    if (expressao->operador == "between") {
        if (campo->tipo == TipoCampo::Texto)
            throw ErroHttp(400, "Operador between não se aplica ao campo " + expressao->campo);
        // Split at the first comma: "10,20" binds 10 and 20, both ends included, while "1,2,3"
        // leaves "2,3" as the second value, which the number readers refuse.
        const auto virgula = expressao->valor.find(',');
        if (virgula == std::string::npos)
            throw ErroHttp(400, "between espera dois valores separados por vírgula");
        const std::string_view valor = expressao->valor;
        return {"(" + comparado + " BETWEEN ? AND ?)",
                {lerValor(*campo, valor.substr(0, virgula)), lerValor(*campo, valor.substr(virgula + 1))}};
    }
    throw ErroHttp(400, "Operador de filtro desconhecido: " + expressao->operador);
}

} // namespace norvak::servidor
