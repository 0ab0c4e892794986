#include "servidor.h"

#include "banco/ouvinte_listas.h"
#include "banco/tarefa_periodica.h"
#include "http/servidor_http.h"
#include "registro_log.h"
#include "rotas/chave_idempotencia.h"
#include "rotas/rotas.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <pthread.h>

namespace norvak::servidor {
namespace {

// Room for a few answers of a 100 000-material list (about 16 MB each) and many small ones.
constexpr std::size_t limiteCacheListas = 128u << 20;

} // namespace

void configurarRotas(Roteador& roteador, Dados& dados)
{
    adicionarRotasLogin(roteador, dados);
    adicionarRotasEstoque(roteador, dados);
    adicionarRotasProducao(roteador, dados);
    adicionarRotasDespacho(roteador, dados);
    adicionarRotasDashboard(roteador, dados);
}

int servir(const Opcoes& opcoes, PoolConexoes& pool)
{
    // SIGINT and SIGTERM are blocked before the server's threads start (they inherit the mask)
    // and taken here with sigwait, so that no request is cut off by a handler.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the HTTP server, so that it outlives every request under way.
    GravadorEmGrupo gravador(pool.destino());
    // Posting keys are kept a week: older ones go at start and once a day.
    TarefaPeriodica limpezaChaves(std::chrono::hours(24), [&gravador] { purgarChavesAntigas(gravador); });
    CacheListas listas(limiteCacheListas);
    // Other processes may write to a PostgreSQL database: their changes are heard.
    std::optional<OuvinteListas> ouvinte;
    if (ehUriPostgres(opcoes.banco))
        ouvinte.emplace(opcoes.banco, listas);
    Dados dados{pool, gravador, listas};
    Roteador roteador;
    configurarRotas(roteador, dados);
    ServidorHttp servidor(roteador, opcoes.endereco, opcoes.porta);
    std::printf("norvak-servidor escutando em http://%s:%d/se1 com o banco %s\n", opcoes.endereco.c_str(),
                servidor.porta(), descreverDestino(opcoes.banco).c_str());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    logInfo(sinal == SIGINT ? "SIGINT recebido: encerrando" : "SIGTERM recebido: encerrando");
    return 0;
}

} // namespace norvak::servidor
