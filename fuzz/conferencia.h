#pragma once
// What every fuzz target checks besides "no crash, no sanitizer finding": an answer our decoders
// accept is JSON for a second, independent reader (nlohmann/json), and every number we read equals
// the one that reader gives for the same key.
#include "service/texto_resposta.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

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

// The second reader's view of an answer we accepted; a leading byte-order mark is skipped by both.
// Nothing when the answer holds a number beyond a double, which JSON allows and that reader refuses
// (ours refuses it only where it is read).
inline std::optional<nlohmann::json> segundaDecodificacao(const QByteArray& utf8)
{
    std::string_view texto(utf8.constData(), size_t(utf8.size()));
    if (texto.starts_with("\xEF\xBB\xBF"))
        texto.remove_prefix(3);
    try {
        return nlohmann::json::parse(texto);
    } catch (const nlohmann::json::out_of_range&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        divergencia("aceito por nós, recusado pelo segundo leitor");
    }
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
