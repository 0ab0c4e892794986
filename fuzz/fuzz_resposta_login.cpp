/*
 * Feeds fuzzer bytes to the login answer decoder, then works out acceptance and company name again
 * from the second reader's JSON and aborts on a difference.
 */
#include "conferencia.h"
#include "page/login/resposta_login.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const auto utf8 = Conferencia::corpoUtf8(dados, tamanho);
    if (!utf8)
        return 0;
    const auto resposta = lerRespostaLogin(*utf8);
    if (resposta.falhou())
        Conferencia::conferirRecusa(resposta.falha(), *utf8);
    if (!resposta.temValor())
        return 0;
    const auto segunda = Conferencia::segundaDecodificacao(*utf8);
    if (!segunda)
        return 0;
    const nlohmann::json& outra = *segunda;
    if (!outra.is_object())
        Conferencia::divergencia("a resposta não é um objeto");
    const auto sucesso = outra.find("sucesso");
    // Acceptance takes exactly the string "S": a missing key, true or "s" all count as refused
    // here, and the decoder must agree.
    const bool aceito = sucesso != outra.end() && sucesso->is_string() && sucesso->get<std::string>() == "S";
    if (aceito != resposta.valor().aceito)
        Conferencia::divergencia("sucesso");
    // The company name is compared only for an accepted login.
    if (aceito && resposta.valor().nomeEmpresa.toStdString() != outra.at("nomeempresa").get<std::string>())
        Conferencia::divergencia("nomeempresa");
    return 0;
}
