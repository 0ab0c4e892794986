/*
 * Finds out which client is behind a balancer's connection, and keeps addresses in one text form
 * so that they can be compared. The header is read in two steps, 16 fixed bytes that give the
 * length of the rest and then that rest, both under one deadline. Its bytes are taken from the
 * socket, so this must run before anything else reads the connection. On failure the descriptor
 * stays open, and closing it is left to the caller.
 */
#include "http/protocolo_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace norvak::servidor {
namespace {

constexpr unsigned char assinatura[12] = {0x0D, 0x0A, 0x0D, 0x0A, 0x00, 0x0D,
                                          0x0A, 0x51, 0x55, 0x49, 0x54, 0x0A};

// Exactly tamanho bytes, or false at the limit, an error or the end of the connection.
bool lerExatos(int fd, unsigned char* destino, std::size_t tamanho, std::chrono::steady_clock::time_point fim)
{
    std::size_t lidos = 0;
    while (lidos < tamanho) {
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now())
                .count();
        pollfd espera{fd, POLLIN, 0};
        // The time is checked first because poll takes a negative timeout as no limit at all. Less
        // than a whole millisecond left counts as none.
        if (resta <= 0 || poll(&espera, 1, static_cast<int>(resta)) <= 0)
            return false;
        // Asks for no more than is still missing: bytes past the header belong to TLS or HTTP and
        // must stay in the socket.
        const ssize_t n = ::recv(fd, destino + lidos, tamanho - lidos, 0);
        if (n <= 0)
            return false;
        lidos += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<sockaddr_storage> lerCabecalhoProxy(int fd, const sockaddr_storage& par,
                                                  std::chrono::milliseconds limite)
{
    const auto fim = std::chrono::steady_clock::now() + limite;
    unsigned char cabeca[16];
    // Byte 12 holds the version in its high half and the command in its low half: 0x21 is version
    // 2, command 1.
    if (!lerExatos(fd, cabeca, sizeof cabeca, fim) ||
        std::memcmp(cabeca, assinatura, sizeof assinatura) != 0 || (cabeca[12] >> 4) != 2)
        return std::nullopt;
    // Length in network order: 0x01 and 0x02 give 258. Two bytes keep the buffer at 65535 or less;
    // a length of 0 reads nothing and succeeds.
    const std::size_t tamanho = static_cast<std::size_t>(cabeca[14]) << 8 | cabeca[15];
    std::vector<unsigned char> resto(tamanho);
    if (!lerExatos(fd, resto.data(), tamanho, fim))
        return std::nullopt;
    // Looked at only after the rest is consumed, so that a LOCAL header's bytes do not run into
    // the request that follows.
    const unsigned comando = cabeca[12] & 0x0F;
    if (comando == 0) // LOCAL: the balancer's own connection
        return par;
    if (comando != 1)
        return std::nullopt;
    sockaddr_storage cliente{};
    const unsigned familia = cabeca[13] >> 4;
    const unsigned transporte = cabeca[13] & 0x0F;
    if (transporte != 1) // TCP only
        return std::nullopt;
    // Source address (4 bytes), destination address (4), source port (2) and destination port (2)
    // make 12, so the client's port is at offset 8. It is copied as it is, already in network
    // order. Bytes beyond these are ignored.
    if (familia == 1 && tamanho >= 12) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&cliente);
        v4->sin_family = AF_INET;
        std::memcpy(&v4->sin_addr, resto.data(), 4);
        std::memcpy(&v4->sin_port, resto.data() + 8, 2);
        return cliente;
    }
    // The same layout with 16-byte addresses: 16 + 16 + 2 + 2 = 36, the source port at 32.
    if (familia == 2 && tamanho >= 36) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&cliente);
        v6->sin6_family = AF_INET6;
        std::memcpy(&v6->sin6_addr, resto.data(), 16);
        std::memcpy(&v6->sin6_port, resto.data() + 32, 2);
        return cliente;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> enderecosBalanceadores(const std::string& texto)
{
    std::vector<std::string> enderecos;
    std::size_t inicio = 0;
    for (;;) {
        const auto virgula = texto.find(',', inicio);
        std::string item =
            texto.substr(inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
        const auto primeiro = item.find_first_not_of(' ');
        const auto ultimo = item.find_last_not_of(' ');
        // An empty item, as after a closing comma, fails both conversions below, and the whole
        // list is refused.
        item = primeiro == std::string::npos ? std::string() : item.substr(primeiro, ultimo - primeiro + 1);
        sockaddr_storage endereco{};
        if (inet_pton(AF_INET, item.c_str(), &reinterpret_cast<sockaddr_in*>(&endereco)->sin_addr) == 1)
            endereco.ss_family = AF_INET;
        else if (inet_pton(AF_INET6, item.c_str(), &reinterpret_cast<sockaddr_in6*>(&endereco)->sin6_addr) ==
                 1)
            endereco.ss_family = AF_INET6;
        else
            return std::nullopt;
        // Written back from the binary form, so that different spellings of one IPv6 address
        // compare equal to a peer's text.
        enderecos.push_back(textoEndereco(endereco));
        if (virgula == std::string::npos)
            return enderecos;
        inicio = virgula + 1;
    }
}

std::string textoEndereco(const sockaddr_storage& endereco)
{
    char texto[INET6_ADDRSTRLEN] = "?";
    if (endereco.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&endereco)->sin_addr, texto, sizeof texto);
    } else if (endereco.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6*>(&endereco)->sin6_addr;
        // A mapped address keeps the IPv4 one in the last 4 of its 16 bytes, from index 12.
        if (IN6_IS_ADDR_V4MAPPED(&v6))
            inet_ntop(AF_INET, v6.s6_addr + 12, texto, sizeof texto);
        else
            inet_ntop(AF_INET6, &v6, texto, sizeof texto);
    }
    return texto;
}

} // namespace norvak::servidor
