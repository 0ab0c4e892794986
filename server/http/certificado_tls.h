#pragma once
// The server's certificate and key read from their files, and the fingerprint of its public key
// that an administrator compares with the one the client shows.
#include "http/servidor_http.h"

#include <string>

namespace norvak::servidor {

// Reads both PEM files; throws std::runtime_error naming the file that cannot be read.
ChavesTls lerChavesTls(const std::string& certificado, const std::string& chave);
// SHA-256 of the first certificate's public key (its DER SubjectPublicKeyInfo), in upper-case hex in
// groups of four digits separated by spaces; throws std::runtime_error when the PEM does not read.
std::string impressaoDigitalChavePublica(const std::string& certificadoPem);

} // namespace norvak::servidor
