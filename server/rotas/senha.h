#pragma once
// Passwords: stored only as libsodium's salted Argon2id hash text; compared in constant time.
#include <optional>
#include <string>
#include <string_view>

namespace norvak::servidor {

void iniciarSenhas(); // sodium_init; once, before any other call
std::string gerarHashSenha(std::string_view senha);
bool conferirSenha(const std::string& hash, std::string_view senha);
// Spends the time of one check, so that an unknown user answers as slowly as a wrong password.
void gastarTempoDeConferencia(std::string_view senha);
// Standard Base64 (with "+" and "/", padded), as the client sends the password.
std::optional<std::string> decodificarBase64(std::string_view texto);

} // namespace norvak::servidor
