/*
 * Reads a TLS certificate and its key as text, and computes a fingerprint of the certificate's
 * public key with GnuTLS. The path is PEM text, parsed certificate, public key, DER bytes,
 * SHA-256, hex digits. Since only the key is hashed, a certificate renewed with the same key keeps
 * its fingerprint.
 */
#include "http/certificado_tls.h"

#include <gnutls/abstract.h>
#include <gnutls/crypto.h>
#include <gnutls/x509.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace norvak::servidor {
namespace {

std::string lerArquivo(const std::string& caminho, const char* papel)
{
    std::ifstream arquivo(caminho, std::ios::binary);
    std::string texto{std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
    // The iterators read the buffer directly and leave the stream's flags alone, so a failed
    // opening shows up here and an empty file at the next test.
    if (!arquivo.good() && !arquivo.eof())
        throw std::runtime_error(std::string("não foi possível ler ") + papel + " " + caminho);
    if (texto.empty())
        throw std::runtime_error(std::string(papel) + " vazio ou ausente: " + caminho);
    return texto;
}

void conferir(int resultado, const char* passo)
{
    if (resultado < 0)
        throw std::runtime_error(std::string("certificado TLS: ") + passo + ": " +
                                 gnutls_strerror(resultado));
}

} // namespace

ChavesTls lerChavesTls(const std::string& certificado, const std::string& chave)
{
    return {lerArquivo(certificado, "o certificado"), lerArquivo(chave, "a chave")};
}

std::string impressaoDigitalChavePublica(const std::string& certificadoPem)
{
    gnutls_x509_crt_t crt = nullptr;
    conferir(gnutls_x509_crt_init(&crt), "início");
    // Owns crt from here on, so that a throw in a later conferir() still frees it; guardaChave
    // does the same for the key.
    std::unique_ptr<gnutls_x509_crt_int, decltype(&gnutls_x509_crt_deinit)> guardaCrt(crt,
                                                                                      gnutls_x509_crt_deinit);
    const gnutls_datum_t pem{reinterpret_cast<unsigned char*>(const_cast<char*>(certificadoPem.data())),
                             static_cast<unsigned>(certificadoPem.size())};
    conferir(gnutls_x509_crt_import(crt, &pem, GNUTLS_X509_FMT_PEM), "leitura");

    gnutls_pubkey_t chave = nullptr;
    conferir(gnutls_pubkey_init(&chave), "início da chave");
    std::unique_ptr<gnutls_pubkey_st, decltype(&gnutls_pubkey_deinit)> guardaChave(chave,
                                                                                   gnutls_pubkey_deinit);
    conferir(gnutls_pubkey_import_x509(chave, crt, 0), "chave pública");
    gnutls_datum_t der{nullptr, 0};
    conferir(gnutls_pubkey_export2(chave, GNUTLS_X509_FMT_DER, &der), "exportação da chave");
    unsigned char resumo[32];
    // The result is checked only after der.data is freed, since conferir() may throw and no guard
    // owns that memory.
    const int hash = gnutls_hash_fast(GNUTLS_DIG_SHA256, der.data, der.size, resumo);
    gnutls_free(der.data);
    conferir(hash, "SHA-256");

    std::string texto;
    // A space goes before each even index but the first: bytes 0A 1B 2C become "0A1B 2C", and all
    // 32 give 16 groups of four digits.
    for (std::size_t i = 0; i < sizeof resumo; ++i) {
        if (i > 0 && i % 2 == 0)
            texto += ' ';
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", resumo[i]);
        texto += hex;
    }
    return texto;
}

} // namespace norvak::servidor
