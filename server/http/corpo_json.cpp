/*
 * Turns the raw body of a posting into a JSON object and takes typed fields out of it, throwing
 * ErroHttp 400 at the first breach. lerCorpoObjeto comes first, and the other functions look up
 * one key in the object it returned. The optional readers treat a missing key and an explicit null
 * alike, and conferirChave and observacao build on them.
 */
#include "http/corpo_json.h"

#include "http/resposta_json.h"

namespace norvak::servidor {
namespace {

std::string chaveTexto(const char* chave)
{
    return std::string(chave);
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "ção" takes 5 bytes but
// counts as 3.
std::size_t caracteresUtf8(const std::string& texto)
{
    std::size_t n = 0;
    for (const char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

nlohmann::json lerCorpoObjeto(const std::string& corpo)
{
    // Without exceptions the parser hands back a "discarded" value for text that is not JSON
    // (including text that is not UTF-8).
    auto valor = nlohmann::json::parse(corpo, nullptr, false);
    if (valor.is_discarded())
        throw ErroHttp(400, "Corpo não é JSON válido");
    if (!valor.is_object())
        throw ErroHttp(400, "Corpo deve ser um objeto JSON");
    return valor;
}

double numeroObrigatorio(const nlohmann::json& objeto, const char* chave)
{
    const auto item = objeto.find(chave);
    // Both 5 and 5.0 pass, but "5" in quotes does not; null is refused just like a missing key.
    if (item == objeto.end() || !item->is_number())
        throw ErroHttp(400, chaveTexto(chave) + " deve ser um número");
    return item->get<double>();
}

std::string textoObrigatorio(const nlohmann::json& objeto, const char* chave)
{
    const auto item = objeto.find(chave);
    if (item == objeto.end() || !item->is_string())
        throw ErroHttp(400, chaveTexto(chave) + " deve ser texto");
    return item->get<std::string>();
}

std::optional<std::string> textoOpcional(const nlohmann::json& objeto, const char* chave)
{
    const auto item = objeto.find(chave);
    if (item == objeto.end() || item->is_null())
        return std::nullopt;
    if (!item->is_string())
        throw ErroHttp(400, chaveTexto(chave) + " deve ser texto ou null");
    return item->get<std::string>();
}

std::optional<std::int64_t> inteiroOpcional(const nlohmann::json& objeto, const char* chave)
{
    const auto item = objeto.find(chave);
    if (item == objeto.end() || item->is_null())
        return std::nullopt;
    // Has to precede the conversion: 9223372036854775808 still fits the parser's unsigned type,
    // and get would wrap it to a negative number. Whole numbers too big even for 64 unsigned bits
    // are parsed as reals and fail the next test, as does 5.0.
    if (item->is_number_unsigned() && item->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw ErroHttp(400, chaveTexto(chave) + " fora do intervalo");
    if (!item->is_number_integer())
        throw ErroHttp(400, chaveTexto(chave) + " deve ser um número inteiro");
    return item->get<std::int64_t>();
}

void conferirChave(const nlohmann::json& objeto, const char* chave, std::int64_t chaveUrl)
{
    const auto chaveCorpo = inteiroOpcional(objeto, chave);
    if (chaveCorpo && *chaveCorpo != 0 && *chaveCorpo != chaveUrl)
        throw ErroHttp(400, chaveTexto(chave) + " do corpo difere de pRegistro");
}

std::string observacao(const nlohmann::json& objeto, const char* chave, std::size_t limite)
{
    auto texto = textoOpcional(objeto, chave).value_or("");
    if (caracteresUtf8(texto) > limite)
        throw ErroHttp(400, chaveTexto(chave) + " passa de " + std::to_string(limite) + " caracteres");
    return texto;
}

} // namespace norvak::servidor
