#include "model/valor_json.h"

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace simdjson;
using ValorJsonDetalhe::semEspacoFinal;

namespace {
bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? : a number's text is checked without converting
// it, so a value nobody reads may be as large as JSON allows.
bool numeroBemFormado(std::string_view t)
{
    size_t i = 0;
    const auto digitos = [&] {
        const size_t inicio = i;
        while (i < t.size() && digito(t[i]))
            ++i;
        return i > inicio;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digitos())
        return false;
    if (i < t.size() && t[i] == '.' && (++i, !digitos()))
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digitos())
            return false;
    }
    return i == t.size();
}

// glibc's strtod rounds correctly; the "C" locale keeps the point as the decimal separator whatever
// locale the application runs in. A number beyond a double gives its infinity, as rounding does.
bool realPorStrtod(std::string_view token, double& valor)
{
    static const locale_t localeC = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char* fim = nullptr;
    // The token lies inside the answer, followed by a delimiter or simdjson's padding, which stop
    // strtod where the number ends.
    valor = strtod_l(token.data(), &fim, localeC);
    return fim == token.data() + token.size();
}

// simdjson's own reading is exact only up to 19 characters (see maiorRealDecodificadoExato), and it
// refuses valid numbers: one beyond a double, and one whose exponent has 20 digits or more
// ("1e-00000000000000000001" is 0.1). Those are read again from their text, once it is checked as JSON.
[[gnu::always_inline]] inline error_code lerReal(ondemand::value valor, std::string_view token,
                                                 double& destino)
{
    const auto erro = valor.get_double().get(destino);
    if (!erro && token.size() <= maiorRealDecodificadoExato)
        return SUCCESS;
    if (erro && erro != NUMBER_ERROR)
        return erro;
    if (!numeroBemFormado(token) || !realPorStrtod(token, destino))
        return NUMBER_ERROR;
    return SUCCESS;
}

// Numbers, texts and the like are read inside the caller's loop: a call per value, with the parser's
// position going through memory, took as long as the parse itself.
[[gnu::always_inline]] inline error_code lerNumero(ondemand::value valor, ValorJson& destino)
{
    destino.texto = semEspacoFinal(valor.raw_json_token());
    ondemand::number_type tipo;
    if (auto erro = valor.get_number_type().get(tipo))
        return erro;
    // A negative integer below 64 bits is a real, as one above them is.
    int64_t inteiro = 0;
    if (tipo == ondemand::number_type::signed_integer && valor.get_int64().get(inteiro) == SUCCESS) {
        destino.tipo = ValorJson::Tipo::Inteiro;
        destino.inteiro = inteiro;
        return SUCCESS;
    }
    destino.tipo = ValorJson::Tipo::Real;
    return lerReal(valor, destino.texto, destino.real);
}

// A scalar checked as JSON: texts are unescaped, atoms spelled out, numbers checked by their text.
// With `converter`, its value lands in `destino`; the types of composite values are left to the caller.
[[gnu::always_inline]] inline error_code lerEscalar(ondemand::value valor, ondemand::json_type tipo,
                                                    ValorJson& destino, bool converter)
{
    switch (tipo) {
    case ondemand::json_type::number:
        if (converter)
            return lerNumero(valor, destino);
        return numeroBemFormado(semEspacoFinal(valor.raw_json_token())) ? SUCCESS : NUMBER_ERROR;
    case ondemand::json_type::string:
        destino.tipo = ValorJson::Tipo::Texto;
        return lerTextoJson(valor, destino.texto);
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
    default:
        return INCORRECT_TYPE;
    }
}

// One open array or object of a composite value being walked.
struct Aberto {
    bool lista = false;
    bool comecando = true; // nothing of it read yet
    ondemand::array_iterator elemento;
    ondemand::object_iterator campo;

    bool temMais() { return lista ? elemento != elemento : campo != campo; }
};

error_code abrir(ondemand::value valor, ondemand::json_type tipo, Aberto& destino)
{
    destino = Aberto{};
    destino.lista = tipo == ondemand::json_type::array;
    if (destino.lista) {
        ondemand::array lista;
        if (auto erro = valor.get_array().get(lista))
            return erro;
        return lista.begin().get(destino.elemento);
    }
    ondemand::object objeto;
    if (auto erro = valor.get_object().get(objeto))
        return erro;
    return objeto.begin().get(destino.campo);
}

// The next value of an open container: an array's element, or an object's value after its key
// (unescaped, which checks its escapes).
error_code proximoValor(Aberto& aberto, ondemand::value& valor)
{
    if (aberto.lista)
        return (*aberto.elemento).get(valor);
    ondemand::field par;
    if (auto erro = (*aberto.campo).get(par))
        return erro;
    std::string_view chave;
    if (auto erro = par.unescaped_key().get(chave))
        return erro;
    valor = par.value();
    return SUCCESS;
}

// Walks a composite value to its end, checking every scalar in it. The open containers are kept in a
// fixed array instead of a call per level, so a deep answer costs no stack: past the nesting limit it
// is refused.
error_code percorrerComposto(ondemand::value raiz, ondemand::json_type tipoRaiz, int profundidade)
{
    if (profundidade > profundidadeMaximaJson)
        return DEPTH_ERROR;
    std::array<Aberto, profundidadeMaximaJson> abertos;
    size_t quantos = 1;
    if (auto erro = abrir(raiz, tipoRaiz, abertos[0]))
        return erro;
    ValorJson descartado;
    while (quantos > 0) {
        Aberto& atual = abertos[quantos - 1];
        // The previous child, scalar or container, has been read whole: step past it.
        if (!atual.comecando) {
            if (atual.lista)
                ++atual.elemento;
            else
                ++atual.campo;
        }
        atual.comecando = false;
        if (!atual.temMais()) {
            --quantos;
            continue;
        }
        ondemand::value valor;
        if (auto erro = proximoValor(atual, valor))
            return erro;
        ondemand::json_type tipo;
        if (auto erro = valor.type().get(tipo))
            return erro;
        if (tipo == ondemand::json_type::array || tipo == ondemand::json_type::object) {
            if (profundidade + int(quantos) > profundidadeMaximaJson)
                return DEPTH_ERROR;
            if (auto erro = abrir(valor, tipo, abertos[quantos]))
                return erro;
            ++quantos;
            continue;
        }
        if (auto erro = lerEscalar(valor, tipo, descartado, false))
            return erro;
    }
    return SUCCESS;
}

[[gnu::always_inline]] inline error_code lerValorEmLinha(ondemand::value valor, ValorJson& destino,
                                                         int profundidade, bool converter)
{
    ondemand::json_type tipo;
    if (auto erro = valor.type().get(tipo))
        return erro;
    if (tipo == ondemand::json_type::array || tipo == ondemand::json_type::object) {
        destino.tipo = ValorJson::Tipo::Composto;
        return percorrerComposto(valor, tipo, profundidade);
    }
    return lerEscalar(valor, tipo, destino, converter);
}
} // namespace

error_code conferirValorJson(ondemand::value valor, int profundidade)
{
    ValorJson descartado;
    return lerValorEmLinha(valor, descartado, profundidade, false);
}

error_code lerValorJson(ondemand::value valor, ValorJson& destino, int profundidade)
{
    return lerValorEmLinha(valor, destino, profundidade, true);
}

error_code ValorJsonDetalhe::procurarChave(ondemand::field& campo, std::span<const std::string_view> chaves,
                                           size_t& achada)
{
    const char* bruta = campo.key().raw();
    for (achada = 0; achada < chaves.size(); ++achada)
        if (chaveIgual(bruta, chaves[achada]))
            return SUCCESS;
    std::string_view chave; // also checks the key's escapes
    if (auto erro = campo.unescaped_key().get(chave))
        return erro;
    for (achada = 0; achada < chaves.size(); ++achada)
        if (chaves[achada] == chave)
            break;
    return SUCCESS;
}

error_code lerObjetoJson(ondemand::object objeto, std::span<const std::string_view> chaves,
                         std::span<ValorJson> valores, int profundidade)
{
    return percorrerObjetoJson(objeto, chaves, profundidade, [&](size_t posicao, ondemand::value valor) {
        valores[posicao] = ValorJson{};
        return lerValorEmLinha(valor, valores[posicao], profundidade, true);
    });
}
