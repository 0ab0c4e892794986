#pragma once
// An answer handed to libmicrohttpd without copying its body (a list can be many megabytes, shared
// with the list cache): the library holds the body until it is sent, then lets it go.
#include "http/resposta.h"

struct MHD_Response;

namespace norvak::servidor {

// tls: the connection speaks TLS, and the body goes out in pieces that each fit one TLS record.
// Null when the library refuses the answer.
MHD_Response* criarRespostaMhd(Resposta& resposta, bool tls);

} // namespace norvak::servidor
