#pragma once
// The entry point of the module norvak_sem_connection, which sends one request through cpp-httplib
// with exactly the request's headers and no "Connection" header. Plain C++ types only: the module needs
// no Qt. The client loads it the first time such a request goes out (requisicao_sem_connection.cpp),
// not at start: cpp-httplib brings OpenSSL with it, which the first screens never use.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace EnvioSemConnection {

struct Pedido {
    std::string host;
    int porta = 80;
    std::string metodo;
    std::string caminho; // with its query, already encoded as it must go out
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;
    // Bounds connecting and each read and write; without one the request waits as long as the
    // connection lasts.
    std::optional<std::chrono::seconds> limite;
    // A larger answer body is refused as soon as its bytes pass this.
    std::size_t maiorCorpo = 0;
};

struct Resposta {
    enum class Falha { Nenhuma, SemConexao, TempoEsgotado, RespostaGrande };
    Falha falha = Falha::Nenhuma;
    std::string erro; // cpp-httplib's name of the failure
    // The connection could not be made (name not found included): the request certainly never left.
    bool semConectar = false;
    int status = 0;
    std::optional<std::string> tipoConteudo;
    bool tenteDepois = false; // the answer carries Retry-After
    std::string corpo;
};

using Funcao = void (*)(const Pedido&, Resposta&);
// The module's file and the function's name in it.
inline constexpr auto arquivoModulo = "norvak_sem_connection.so";
inline constexpr auto nomeFuncao = "norvak_enviar_sem_connection";

} // namespace EnvioSemConnection
