/*
 * Turns the raw request target into decoded values for the routes. The target is split while still
 * escaped and each piece is decoded afterwards, so an escaped "&" or "=" (%26, %3D) stays inside
 * its name or value. The pieces are views into the request's own alvo, and each call walks the
 * query again, keeping nothing in between.
 */
#include "http/parametros.h"

#include "banco/dobra_texto.h"
#include "http/resposta_json.h"

#include <charconv>
#include <vector>

namespace norvak::servidor {
namespace {

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string decodificar(std::string_view texto)
{
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '%') {
            saida += texto[i];
            continue;
        }
        // An escape needs two characters after the "%": in "%4" the index i + 2 is past the end,
        // so alto is -1, baixo follows it and the 400 is thrown. For "%C3" the byte is 12 * 16 + 3
        // = 195.
        const int alto = i + 2 < texto.size() ? valorHex(texto[i + 1]) : -1;
        const int baixo = alto >= 0 ? valorHex(texto[i + 2]) : -1;
        if (baixo < 0)
            throw ErroHttp(400, "Escape % inválido na URL");
        if (alto == 0 && baixo == 0)
            throw ErroHttp(400, "A URL contém o caractere NUL (%00)");
        saida += static_cast<char>(alto * 16 + baixo);
        i += 2;
    }
    // Checked on the whole result, since one character may come from several escapes: %C3 alone is
    // refused, %C3%A7 is "ç".
    if (!utf8Valido(saida))
        throw ErroHttp(400, "Parâmetro da URL não é UTF-8");
    return saida;
}

// Pairs (raw name, raw value) of the query: everything after the first "?", split at "&" and at
// the first "=" of each piece. A filter expression holds further "?" and "=", which stay in the value.
std::vector<std::pair<std::string_view, std::string_view>> pares(const Requisicao& requisicao)
{
    std::vector<std::pair<std::string_view, std::string_view>> resultado;
    const std::string_view alvo = requisicao.alvo;
    const auto interrogacao = alvo.find('?');
    if (interrogacao == std::string_view::npos)
        return resultado;
    std::string_view consulta = alvo.substr(interrogacao + 1);
    while (!consulta.empty()) {
        const auto e = consulta.find('&');
        const std::string_view parte = consulta.substr(0, e);
        // Without a further "&" the view is emptied, which ends the loop. "a=1&&b" gives (a, 1)
        // and (b, empty).
        consulta = e == std::string_view::npos ? std::string_view() : consulta.substr(e + 1);
        if (parte.empty())
            continue;
        const auto igual = parte.find('=');
        if (igual == std::string_view::npos)
            resultado.emplace_back(parte, std::string_view());
        else
            resultado.emplace_back(parte.substr(0, igual), parte.substr(igual + 1));
    }
    return resultado;
}

} // namespace

std::string caminhoDoAlvo(std::string_view alvo)
{
    return decodificar(alvo.substr(0, alvo.find('?')));
}

std::optional<std::string> parametro(const Requisicao& requisicao, std::string_view nome)
{
    // Names are decoded up to the match, so a bad escape in an earlier name is a 400 even when
    // another parameter is asked for.
    for (const auto& [chave, valor] : pares(requisicao))
        if (decodificar(chave) == nome)
            return decodificar(valor);
    return std::nullopt;
}

std::vector<std::string> nomesParametros(const Requisicao& requisicao)
{
    std::vector<std::string> nomes;
    for (const auto& par : pares(requisicao))
        nomes.push_back(decodificar(par.first));
    return nomes;
}

std::int64_t chaveRegistro(const Requisicao& requisicao)
{
    const auto texto = parametro(requisicao, "pRegistro");
    if (!texto)
        throw ErroHttp(400, "Falta o parâmetro pRegistro");
    std::int64_t chave = 0;
    // from_chars takes no leading space or "+" and stops at the first non-digit: "12a" leaves fim
    // on the "a" and is refused, as is a number beyond 64 bits. "-5" passes.
    const auto [fim, erro] = std::from_chars(texto->data(), texto->data() + texto->size(), chave);
    if (texto->empty() || erro != std::errc{} || fim != texto->data() + texto->size())
        throw ErroHttp(400, "pRegistro deve ser um número inteiro");
    return chave;
}

} // namespace norvak::servidor
