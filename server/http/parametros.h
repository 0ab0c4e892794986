#pragma once
// Query parameters read from the raw request target. Only %XX escapes are decoded: a "+" stays a
// "+", because the login's Base64 password carries it unescaped.
#include "http/roteador.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::servidor {

// The path of a request target (without its query), decoded; a bad escape or a path that is not
// UTF-8 is a 400.
std::string caminhoDoAlvo(std::string_view alvo);
// The decoded value of the first parameter with this name, or nothing when absent.
// A bad escape or a value that is not UTF-8 is a 400.
std::optional<std::string> parametro(const Requisicao& requisicao, std::string_view nome);
// Names of all parameters in the query, decoded, in order.
std::vector<std::string> nomesParametros(const Requisicao& requisicao);
// The record key of a posting (pRegistro), a whole number; 400 otherwise.
std::int64_t chaveRegistro(const Requisicao& requisicao);

} // namespace norvak::servidor
