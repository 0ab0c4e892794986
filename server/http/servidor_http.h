#pragma once
// HTTP/1.1 over libmicrohttpd, one thread per connection (kept-alive connections included),
// handing each complete request to the routes. Guarded against clients that hold connections:
// a limit per client address, and a time limit for a request to arrive whole.
#include "http/roteador.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct MHD_Daemon;

namespace norvak::servidor {

// Bodies above this size are refused with 413.
constexpr std::size_t tamanhoMaximoCorpo = 64 * 1024;
// Connections at once, in all and from one address (a client opens a few; an office behind one
// address has several clients).
constexpr unsigned limiteConexoes = 512;
constexpr unsigned limiteConexoesPorEndereco = 64;

// TLS 1.3, and TLS 1.2 with ECDHE key exchange (forward secrecy) and AEAD ciphers only (AES-GCM,
// ChaCha20-Poly1305), as the common "intermediate" recommendations for servers have it; GnuTLS's
// defaults otherwise.
constexpr const char* prioridadesTls =
    "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-KX-ALL:+ECDHE-ECDSA:+ECDHE-RSA:-CIPHER-ALL:+AES-128-GCM:"
    "+AES-256-GCM:+CHACHA20-POLY1305:-MAC-ALL:+AEAD";

// The certificate (chain) and its private key, as PEM texts.
struct ChavesTls {
    std::string certificado;
    std::string chave;
};

class ServidorHttp {
public:
    // Starts listening at once, over TLS only when tls is given; throws std::runtime_error when the
    // address cannot be bound or the certificate and key are not accepted. Connections from the
    // balancers' addresses begin with a PROXY protocol v2 header, and are taken as from the client it
    // names (its limits, its logins' brake); one without a valid header is closed.
    ServidorHttp(const Roteador& roteador, const std::string& endereco, int porta,
                 const ChavesTls* tls = nullptr, std::vector<std::string> balanceadores = {});
    ~ServidorHttp(); // closes every connection left (after encerrar(), only idle ones)
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    int porta() const { return porta_; }

    // From now on every answer closes its connection (Connection: close), so that the clients'
    // next requests open new ones, which a load balancer sends elsewhere; requests are served as usual.
    void despedir();
    // Stops accepting connections (new ones are refused by the system), answers any request that
    // arrives from now on on a connection already open with 503 without running it, and waits up to
    // the limit for the requests under way to be answered whole. False when some were still under
    // way at the limit (they are cut when the server is destroyed).
    bool encerrar(std::chrono::milliseconds limite);

    struct Estado;

private:
    void aceitar();
    void pararDeAceitar();

    std::unique_ptr<Estado> estado_;
    MHD_Daemon* daemon_ = nullptr;
    int porta_ = 0;
    int escutaParada_ = -1; // the listening socket after encerrar(), closed only after the daemon
    // With balancers: the listening socket is this server's, and a thread of its own accepts,
    // reads the PROXY header and hands each connection to the library.
    std::vector<std::string> balanceadores_;
    int escuta_ = -1;
    int despertar_[2] = {-1, -1}; // a pipe that stops the thread
    std::thread aceitador_;
};

} // namespace norvak::servidor
