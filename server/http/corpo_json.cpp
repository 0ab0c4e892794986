/*
 * Turns a request body into a JSON object and reads typed fields from it, reporting a breach as an
 * ErroHttp with status 400. lerCorpoObjeto comes first, since the field readers expect an object
 * that is already parsed. The required readers refuse a missing or null field, while the optional
 * ones return nullopt for it. conferirChave and observacao add their own rules on top of the
 * optional readers.
 */
#include "http/corpo_json.h"

#include "http/resposta_json.h"

namespace norvak::servidor {
namespace {

std::string chaveTexto(const char* chave)
{
    return std::string(chave);
}

std::size_t caracteresUtf8(const std::string& texto)
{
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped: "ção" has 5 bytes but
    // counts as 3.
    for (const char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Whether a text anywhere in the value (a key too) holds a NUL, which the databases would cut or refuse.
bool temNul(const nlohmann::json& valor)
{
    if (valor.is_string())
        return valor.get_ref<const std::string&>().find('\0') != std::string::npos;
    if (valor.is_object()) {
        for (const auto& [chave, item] : valor.items())
            if (chave.find('\0') != std::string::npos || temNul(item))
                return true;
    } else if (valor.is_array()) {
        for (const auto& item : valor)
            if (temNul(item))
                return true;
    }
    return false;
}

} // namespace

nlohmann::json lerCorpoObjeto(const std::string& corpo)
{
    // The parser takes a NUL byte for the end of its input: what follows would go unread.
    if (corpo.find('\0') != std::string::npos)
        throw ErroHttp(400, "Corpo contém o caractere NUL");
    // Without exceptions the parser hands back a "discarded" value for text that is not JSON
    // (including text that is not UTF-8).
    auto valor = nlohmann::json::parse(corpo, nullptr, false);
    if (valor.is_discarded())
        throw ErroHttp(400, "Corpo não é JSON válido");
    if (!valor.is_object())
        throw ErroHttp(400, "Corpo deve ser um objeto JSON");
    if (temNul(valor))
        throw ErroHttp(400, "Texto do corpo contém o caractere NUL (\\u0000)");
    return valor;
}

double numeroObrigatorio(const nlohmann::json& objeto, const char* chave)
{
    const auto item = objeto.find(chave);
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
    // The parser keeps non-negative integers as unsigned, so 9223372036854775808 would turn
    // negative in the int64 conversion below; it is refused first.
    if (item->is_number_unsigned() && item->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw ErroHttp(400, chaveTexto(chave) + " fora do intervalo");
    // The test is on the stored type, not the value: 5 passes, but 5.0 is held as floating point
    // and is refused.
    if (!item->is_number_integer())
        throw ErroHttp(400, chaveTexto(chave) + " deve ser um número inteiro");
    return item->get<std::int64_t>();
}

void conferirChave(const nlohmann::json& objeto, const char* chave, std::int64_t chaveUrl)
{
    const auto chaveCorpo = inteiroOpcional(objeto, chave);
    // With 8 in the URL, a body key of 8, 0, null or none passes, and 7 is refused.
    if (chaveCorpo && *chaveCorpo != 0 && *chaveCorpo != chaveUrl)
        throw ErroHttp(400, chaveTexto(chave) + " do corpo difere de pRegistro");
}

std::string observacao(const nlohmann::json& objeto, const char* chave, std::size_t limite)
{
    auto texto = textoOpcional(objeto, chave).value_or("");
    // The limit counts code points, not bytes, and a text of exactly limite characters still
    // passes.
    if (caracteresUtf8(texto) > limite)
        throw ErroHttp(400, chaveTexto(chave) + " passa de " + std::to_string(limite) + " caracteres");
    return texto;
}

} // namespace norvak::servidor
