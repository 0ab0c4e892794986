#pragma once
#include "service/requisicao_http.h"

// Sends one request over a socket of its own with exactly the request's headers and no "Connection"
// header, which Qt's HTTP client always adds ("Keep-Alive"). Besides the request's own headers it
// writes the four that this request has always carried, in the order it has always carried them
// (all sorted by name): "Accept: */*", "Content-Length", "Host" and "User-Agent" with the name of the
// HTTP client that first sent it (NORVAK_AGENTE_SEM_CONNECTION, set in the top CMakeLists.txt). Only plain
// HTTP; the time limit, when given, is the total time for the whole answer. The connection is closed when the
// answer is read. Judged as every request is (julgarRecebido): a connection that could not be made, within
// the limit or at all, is one the request certainly never left by.
QCoro::Task<ResultadoServico<RespostaHttp>> enviarSemConnection(PedidoHttp pedido);
