#pragma once
// Reading a posting's JSON body with the type rules of the protocol; any breach is a 400.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace norvak::servidor {

// The body parsed as a JSON object.
nlohmann::json lerCorpoObjeto(const std::string& corpo);
// A required JSON number.
double numeroObrigatorio(const nlohmann::json& objeto, const char* chave);
// A required JSON string.
std::string textoObrigatorio(const nlohmann::json& objeto, const char* chave);
// A JSON string, or nothing when null or missing.
std::optional<std::string> textoOpcional(const nlohmann::json& objeto, const char* chave);
// A JSON whole number, or nothing when null or missing.
std::optional<std::int64_t> inteiroOpcional(const nlohmann::json& objeto, const char* chave);
// The record key in the body, when given and not the client's 0 for "absent", must be the URL's.
void conferirChave(const nlohmann::json& objeto, const char* chave, std::int64_t chaveUrl);
// A posting's remark: a string of at most limite characters, null or missing giving "".
std::string observacao(const nlohmann::json& objeto, const char* chave, std::size_t limite);

} // namespace norvak::servidor
