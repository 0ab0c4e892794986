#pragma once
#include "service/envio_sem_connection.h"
#include "service/requisicao_http.h"

// Sends one request with exactly the request's headers and no "Connection" header, which Qt's
// HTTP client always adds ("Keep-Alive"). The request goes out through cpp-httplib (in the module
// norvak_sem_connection, loaded by the first such request) on a worker thread, with keep-alive on so
// that it writes no "Connection" header of its own; the answer is handed back on the calling thread.
// Only plain HTTP; a time limit, when given, bounds connecting and each read and write. Nothing
// waits for the worker when the program ends: a request still pending then is abandoned.
QCoro::Task<ResultadoServico<RespostaHttp>> enviarSemConnection(PedidoHttp pedido);

// The module's sending function, from the modules' folder beside the program's folder `pastaPrograma`
// (lib/<multiarch>/norvak); null, and logged, when the module cannot be loaded (the request then fails
// as without a connection).
EnvioSemConnection::Funcao carregarModuloSemConnection(const QString& pastaPrograma);
