#pragma once
// The PROXY protocol, version 2 (HAProxy's "send-proxy-v2"): a load balancer that passes TCP through
// writes, before the connection's own bytes (a TLS handshake included), a binary header with the
// client's address. Read only from the balancers the server is told of (--balanceador): from anyone
// else the header would let a client claim any address.
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace norvak::servidor {

// Reads the header from the start of the connection, exactly its bytes. The client's address for a
// proxied connection; the connection's own peer for the balancer's own ones (LOCAL: its health checks).
// Nothing when the bytes are not such a header, or do not all come within the limit.
std::optional<sockaddr_storage> lerCabecalhoProxy(int fd, const sockaddr_storage& par,
                                                  std::chrono::milliseconds limite);

// The addresses of --balanceador: IPv4 or IPv6, separated by commas; nothing when one is not an address.
std::optional<std::vector<std::string>> enderecosBalanceadores(const std::string& texto);
// The address as text (an IPv4 mapped into IPv6 as IPv4), to compare with those.
std::string textoEndereco(const sockaddr_storage& endereco);

} // namespace norvak::servidor
