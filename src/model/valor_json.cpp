#include "model/valor_json.h"

#include <cstdint>
#include <cstring>

using namespace simdjson;

namespace {
std::string_view semEspacoFinal(std::string_view token)
{
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' ||
                              token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

error_code percorrerComposto(ondemand::value valor, ondemand::json_type tipo)
{
    ValorJson descartado;
    if (tipo == ondemand::json_type::array) {
        ondemand::array lista;
        if (auto erro = valor.get_array().get(lista))
            return erro;
        for (auto elemento : lista) {
            ondemand::value item;
            if (auto erro = std::move(elemento).get(item))
                return erro;
            if (auto erro = lerValorJson(item, descartado))
                return erro;
        }
        return SUCCESS;
    }
    ondemand::object objeto;
    if (auto erro = valor.get_object().get(objeto))
        return erro;
    return lerObjetoJson(objeto, {}, {});
}

// Numbers, texts and the like are read inside the caller's loop: a call per value, with the parser's
// position going through memory, took as long as the parse itself.
[[gnu::always_inline]] inline error_code lerNumero(ondemand::value valor, ValorJson& destino)
{
    destino.texto = semEspacoFinal(valor.raw_json_token());
    ondemand::number_type tipo;
    if (auto erro = valor.get_number_type().get(tipo))
        return erro;
    if (tipo == ondemand::number_type::signed_integer) {
        destino.tipo = ValorJson::Tipo::Inteiro;
        int64_t inteiro = 0;
        const auto erro = valor.get_int64().get(inteiro);
        destino.inteiro = inteiro;
        return erro;
    }
    destino.tipo = ValorJson::Tipo::Real;
    return valor.get_double().get(destino.real);
}

// The key as written, when it holds no escape; otherwise it is compared after unescaping.
// Eight bytes at a time: keys are short, and a call to memcmp per key cost more than the compare.
[[gnu::always_inline]] inline bool chaveIgual(const char* bruta, std::string_view chave)
{
    size_t i = 0;
    for (; i + 8 <= chave.size(); i += 8) {
        std::uint64_t lida = 0;
        std::uint64_t esperada = 0;
        std::memcpy(&lida, bruta + i, 8);
        std::memcpy(&esperada, chave.data() + i, 8);
        if (lida != esperada)
            return false;
    }
    for (; i < chave.size(); ++i)
        if (bruta[i] != chave[i])
            return false;
    return bruta[chave.size()] == '"';
}

[[gnu::always_inline]] inline error_code lerValorEmLinha(ondemand::value valor, ValorJson& destino)
{
    ondemand::json_type tipo;
    if (auto erro = valor.type().get(tipo))
        return erro;
    switch (tipo) {
    case ondemand::json_type::number:
        return lerNumero(valor, destino);
    case ondemand::json_type::string:
        destino.tipo = ValorJson::Tipo::Texto;
        return valor.get_string().get(destino.texto);
    case ondemand::json_type::boolean: {
        bool logico = false;
        if (auto erro = valor.get_bool().get(logico))
            return erro;
        destino.tipo = ValorJson::Tipo::Logico;
        destino.texto = logico ? "true" : "false";
        return SUCCESS;
    }
    case ondemand::json_type::null: {
        bool nulo = false;
        if (auto erro = valor.is_null().get(nulo))
            return erro;
        if (!nulo)
            return N_ATOM_ERROR;
        destino.tipo = ValorJson::Tipo::Nulo;
        return SUCCESS;
    }
    case ondemand::json_type::array:
    case ondemand::json_type::object:
        destino.tipo = ValorJson::Tipo::Composto;
        return percorrerComposto(valor, tipo);
    }
    return INCORRECT_TYPE;
}
} // namespace

error_code lerValorJson(ondemand::value valor, ValorJson& destino)
{
    return lerValorEmLinha(valor, destino);
}

error_code lerObjetoJson(ondemand::object objeto, std::span<const std::string_view> chaves,
                         std::span<ValorJson> valores)
{
    ValorJson descartado;
    size_t proxima = 0; // servers write the keys in the same order in every object: try that first
    for (auto campo : objeto) {
        ondemand::field par;
        if (auto erro = std::move(campo).get(par))
            return erro;
        const char* bruta = par.key().raw();
        size_t achada = chaves.size();
        if (proxima < chaves.size() && chaveIgual(bruta, chaves[proxima])) {
            achada = proxima;
        } else {
            for (size_t i = 0; i < chaves.size() && achada == chaves.size(); ++i)
                if (chaveIgual(bruta, chaves[i]))
                    achada = i;
        }
        if (achada == chaves.size()) {
            std::string_view chave; // also checks the key's escapes
            if (auto erro = par.unescaped_key().get(chave))
                return erro;
            for (size_t i = 0; i < chaves.size() && achada == chaves.size(); ++i)
                if (chaves[i] == chave)
                    achada = i;
        }
        ValorJson& destino = achada < chaves.size() ? valores[achada] : descartado;
        destino = ValorJson{};
        if (auto erro = lerValorEmLinha(par.value(), destino))
            return erro;
        proxima = achada + 1;
    }
    return SUCCESS;
}
