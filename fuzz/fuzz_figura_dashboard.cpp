/*
 * Feeds fuzzer bytes to the dashboard figure decoder and aborts when its verdict or number
 * disagrees with the second JSON reader; bytes that are not UTF-8 are dropped first.
 */
#include "conferencia.h"
#include "service/figura_dashboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const auto utf8 = Conferencia::corpoUtf8(dados, tamanho);
    if (!utf8)
        return 0;
    const auto figura = lerFiguraDashboard(*utf8);
    if (figura.falhou())
        Conferencia::conferirRecusa(figura.falha(), *utf8);
    if (!figura.temValor())
        return 0;
    const auto segunda = Conferencia::segundaDecodificacao(*utf8);
    if (!segunda)
        return 0;
    // An accepted answer must be a non-empty array starting with an object, which also makes the
    // key lookup below valid.
    const nlohmann::json& outra = *segunda;
    if (!outra.is_array() || outra.empty() || !outra[0].is_object())
        Conferencia::divergencia("forma da resposta");
    // A figure written as text is read by Qt; only numbers are compared.
    if (const auto numero = Conferencia::numero(outra[0], "VALOR"); numero && *numero != figura.valor())
        Conferencia::divergencia("VALOR");
    return 0;
}
