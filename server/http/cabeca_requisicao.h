#pragma once
// A request's head read one way only (RFC 9112): what a proxy in front of the server and the server
// itself could take for two different requests is refused before any route sees it.
#include <optional>
#include <string>
#include <string_view>

struct MHD_Connection;

namespace norvak::servidor {

// The reason to refuse the head of the request now on the connection (400, and the connection
// closed), or nothing when it reads one way: a body framed both by Content-Length and by
// Transfer-Encoding, more than one Content-Length, a Transfer-Encoding other than "chunked", a header name
// that is not a token, CR, LF or NUL in a header name or value, a line not ended by CR LF, a folded header
// line, and a NUL in the request target (raw or as %00). metodo and versao are the ones libmicrohttpd handed
// over for the request; alvo is the target as received.
std::optional<std::string> recusaDaCabeca(MHD_Connection* conexao, const char* metodo, const char* versao,
                                          std::string_view alvo);

} // namespace norvak::servidor
