/*
 * Appends JSON to a string owned by the caller, without building a tree. An ObjetoJson writes the
 * opening brace when constructed and the closing one when destroyed, so the text is complete only
 * after the object's scope ends, and the string must outlive it. Each member method writes the
 * separator and key through abrirChave, then the value.
 */
#include "http/escritor_json.h"

#include <charconv>
#include <cmath>

namespace norvak::servidor {

void escreverTextoJson(std::string& saida, std::string_view texto)
{
    static constexpr char hex[] = "0123456789abcdef";
    saida += '"';
    // Runs of plain characters are copied at once; lists write millions of them.
    std::size_t inicio = 0;
    // inicio marks the first byte not yet copied. For a"b the loop stops at index 1, copies a,
    // writes the escaped quote and sets inicio to 2; the append after the loop copies b.
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        saida.append(texto.data() + inicio, i - inicio);
        if (byte < 0x20) {
            saida += "\\u00";
            saida += hex[byte >> 4];
            saida += hex[byte & 0xF];
        } else {
            saida += '\\';
            saida += static_cast<char>(byte);
        }
        inicio = i + 1;
    }
    saida.append(texto.data() + inicio, texto.size() - inicio);
    saida += '"';
}

ObjetoJson::ObjetoJson(std::string& saida) : saida_(saida)
{
    saida_ += '{';
}
ObjetoJson::~ObjetoJson()
{
    saida_ += '}';
}

void ObjetoJson::abrirChave(std::string_view chave)
{
    if (!primeira_)
        saida_ += ',';
    primeira_ = false;
    // Keys are the system's own names, plain ASCII letters: written as they are, without escaping.
    saida_ += '"';
    saida_ += chave;
    saida_ += "\":";
}

ObjetoJson& ObjetoJson::inteiro(std::string_view chave, std::int64_t valor)
{
    abrirChave(chave);
    char numero[24];
    const auto fim = std::to_chars(numero, numero + sizeof numero, valor).ptr;
    saida_.append(numero, fim);
    return *this;
}

ObjetoJson& ObjetoJson::real(std::string_view chave, double valor)
{
    abrirChave(chave);
    // JSON has no form for NaN or infinity, so they go out as null.
    if (!std::isfinite(valor)) {
        saida_ += "null";
        return *this;
    }
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // so the buffer cannot run short.
    char numero[32];
    const auto fim = std::to_chars(numero, numero + sizeof numero, valor).ptr;
    const std::string_view escrito(numero, static_cast<std::size_t>(fim - numero));
    saida_ += escrito;
    // The client tells reals from whole numbers by the written form.
    if (escrito.find_first_of(".e") == std::string_view::npos)
        saida_ += ".0";
    return *this;
}

ObjetoJson& ObjetoJson::texto(std::string_view chave, std::string_view valor)
{
    abrirChave(chave);
    escreverTextoJson(saida_, valor);
    return *this;
}

ObjetoJson& ObjetoJson::nulo(std::string_view chave)
{
    abrirChave(chave);
    saida_ += "null";
    return *this;
}

} // namespace norvak::servidor
