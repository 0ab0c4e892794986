#pragma once
// Passwords: stored only as libsodium's salted Argon2id hash text; compared in constant time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvak::servidor {

// Argon2id with 19 MiB and 2 passes, one lane (the commonly recommended minimum for Argon2id): about
// 60 ms of one processor on a small server, so that a right login answers at once even there.
// libsodium's INTERACTIVE limits (64 MiB) took 0.2 s. A hash made with other limits names them in its
// text and keeps being checked with them.
constexpr unsigned long long passadasHash = 2;
constexpr std::size_t memoriaHash = 19 * 1024 * 1024;

void iniciarSenhas(); // sodium_init; once, before any other call
std::string gerarHashSenha(std::string_view senha);
bool conferirSenha(const std::string& hash, std::string_view senha);
// Whether a stored hash was made with other limits than today's, and is best made again at the next
// right login.
bool hashDesatualizado(const std::string& hash);
// Spends the time of one check, so that an unknown user answers as slowly as a wrong password.
void gastarTempoDeConferencia(std::string_view senha);
// Standard Base64 (with "+" and "/", padded), as the client sends the password.
std::optional<std::string> decodificarBase64(std::string_view texto);

} // namespace norvak::servidor
