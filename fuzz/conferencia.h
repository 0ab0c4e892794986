#pragma once
// What every fuzz target checks besides "no crash, no sanitizer finding": an answer our decoders
// accept is JSON for a second, independent reader (nlohmann/json), and every number we read equals
// the one that reader gives for the same key; an answer they refuse as unreadable JSON is no JSON for
// that reader either (unless it is nested deeper than ours allow).
#include "model/valor_json.h"
#include "service/resultado_servico.h"
#include "service/texto_resposta.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Conferencia {
[[noreturn]] inline void divergencia(const char* oque)
{
    std::fprintf(stderr, "divergência: %s\n", oque);
    std::abort();
}

// The fuzzer's bytes as the client takes a body declared UTF-8; nothing when they are not UTF-8.
inline std::optional<QByteArray> corpoUtf8(const uint8_t* dados, size_t tamanho)
{
    const QByteArray corpo(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    auto utf8 = TextoResposta::emUtf8(corpo, QByteArray("application/json; charset=utf-8"));
    if (!utf8.temValor())
        return std::nullopt;
    return std::move(utf8).valor();
}

// The answer as both readers see it: a leading byte-order mark is skipped by both.
inline std::string_view semMarcaDeOrdem(const QByteArray& utf8)
{
    std::string_view texto(utf8.constData(), size_t(utf8.size()));
    if (texto.starts_with("\xEF\xBB\xBF"))
        texto.remove_prefix(3);
    return texto;
}

// The second reader's view of an answer we accepted. Nothing when the answer holds a number beyond a
// double, which JSON allows and that reader refuses (ours refuses it only where it is read).
inline std::optional<nlohmann::json> segundaDecodificacao(const QByteArray& utf8)
{
    try {
        return nlohmann::json::parse(semMarcaDeOrdem(utf8));
    } catch (const nlohmann::json::out_of_range&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        divergencia("aceito por nós, recusado pelo segundo leitor");
    }
}

// The second reader with its reals as long doubles, so that a number beyond a double is taken as the
// valid JSON it is.
using JsonLongo =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// That reader going through an answer without building it: whether it reads as JSON, and how deep its
// containers nest.
class ProfundidadeJson : public nlohmann::json_sax<JsonLongo> {
public:
    int maior = 0;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return abrir(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return fechar(); }
    bool start_array(std::size_t) override { return abrir(); }
    bool end_array() override { return fechar(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        return false;
    }

private:
    int atual = 0;
    bool abrir()
    {
        maior = std::max(maior, ++atual);
        return true;
    }
    bool fechar()
    {
        --atual;
        return true;
    }
};

// A failure of ours that says the answer is no JSON: the second reader must not read it either, unless
// it nests deeper than our limit.
inline void conferirRecusa(const FalhaServico& falha, const QByteArray& utf8)
{
    // That reader skips one byte-order mark before the text, as ours does. No JSON text holds a NUL
    // byte, and that reader stops at one as at the end of the text.
    const std::string_view texto(utf8.constData(), size_t(utf8.size()));
    if (falha.motivo != MotivoFalha::JsonInvalido || texto.find('\0') != std::string_view::npos)
        return;
    ProfundidadeJson leitura;
    const bool json = JsonLongo::sax_parse(texto, &leitura);
    if (json && leitura.maior <= profundidadeMaximaJson)
        divergencia("JSON válido recusado por nós");
}

// The number the second reader gives for `chave` of `objeto`, when it holds one.
inline std::optional<double> numero(const nlohmann::json& objeto, const char* chave)
{
    const auto valor = objeto.find(chave);
    if (valor == objeto.end() || !valor->is_number())
        return std::nullopt;
    return valor->get<double>();
}

inline void conferirReal(const std::optional<double>& nosso, const nlohmann::json& objeto, const char* chave)
{
    const auto outro = numero(objeto, chave);
    if (nosso.has_value() != outro.has_value() || (nosso && *nosso != *outro))
        divergencia(chave);
}

inline void conferirTruncado(const std::optional<qint64>& nosso, const nlohmann::json& objeto,
                             const char* chave)
{
    const auto outro = numero(objeto, chave);
    if (nosso.has_value() != outro.has_value() || (nosso && double(*nosso) != std::trunc(*outro)))
        divergencia(chave);
}
} // namespace Conferencia
