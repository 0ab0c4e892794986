/*
 * Hashes and checks passwords through libsodium and decodes the Base64 in which they arrive.
 * iniciarSenhas must run first; new hashes and the test for outdated ones use the same two limits,
 * so changing those marks the stored hashes for renewal.
 */
#include "rotas/senha.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace norvak::servidor {

void iniciarSenhas()
{
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não iniciou");
}

std::string gerarHashSenha(std::string_view senha)
{
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, senha.data(), senha.size(), passadasHash, memoriaHash,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("memória insuficiente para o hash da senha");
    return hash;
}

bool conferirSenha(const std::string& hash, std::string_view senha)
{
    return crypto_pwhash_str_verify(hash.c_str(), senha.data(), senha.size()) == 0;
}

// Also true for text that libsodium cannot read as a hash, since the call then returns -1.
bool hashDesatualizado(const std::string& hash)
{
    return crypto_pwhash_str_needs_rehash(hash.c_str(), passadasHash, memoriaHash) != 0;
}

void gastarTempoDeConferencia(std::string_view senha)
{
    // A hash of a random password, made once with the same limits as the stored ones.
    static const std::string hashFicticio = [] {
        unsigned char aleatorio[32];
        randombytes_buf(aleatorio, sizeof aleatorio);
        return gerarHashSenha(std::string_view(reinterpret_cast<const char*>(aleatorio), sizeof aleatorio));
    }();
    conferirSenha(hashFicticio, senha);
}

std::optional<std::string> decodificarBase64(std::string_view texto)
{
    std::vector<unsigned char> bytes(texto.size() / 4 * 3 + 3);
    std::size_t tamanho = 0;
    const char* fim = nullptr;
    // Given fim, libsodium stops at a foreign character without failing, so the comparison with
    // the end refuses trailing text.
    if (sodium_base642bin(bytes.data(), bytes.size(), texto.data(), texto.size(), nullptr, &tamanho, &fim,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        fim != texto.data() + texto.size())
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes.data()), tamanho);
}

} // namespace norvak::servidor
