// What a stock posting pays, after its commit and before its client is answered, to put its row in
// place in the kept lists: the 100 000-material stock list and three filtered lists are kept, the
// balance of a random material changes in the database, and the two stock lists are told of it, as
// the posting does. On SQLite, in this process (no HTTP: only the patching is timed).
#include "banco/banco.h"
#include "banco/cache_listas.h"
#include "banco/esquema.h"
#include "banco/gravador_em_grupo.h"
#include "dados_demo.h"
#include "rotas/dados.h"
#include "rotas/freio_login.h"
#include "servidor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

using namespace norvak::servidor;

namespace {

using Relogio = std::chrono::steady_clock;

std::string novoBancoGrande()
{
    const auto arquivo =
        std::filesystem::temp_directory_path() / ("norvak-bench-remendo-" + std::to_string(getpid()) + ".db");
    auto conexao = abrirConexao(arquivo.string());
    Transacao transacao(*conexao);
    criarEsquemaSeNovo(*conexao);
    criarDadosDemo(*conexao, 100000);
    transacao.confirmar();
    return arquivo.string();
}

Resposta obter(const Roteador& roteador, const std::string& alvo)
{
    Requisicao requisicao;
    requisicao.metodo = "GET";
    requisicao.alvo = alvo;
    requisicao.caminho = alvo.substr(0, alvo.find('?'));
    return roteador.atender(requisicao);
}

void BM_RemendoListasPorLancamento(benchmark::State& estado)
{
    const std::string arquivo = novoBancoGrande();
    PoolConexoes pool(arquivo);
    GravadorEmGrupo gravador(pool.destino());
    CacheListas listas(512u << 20);
    FreioEmMemoria freio;
    Dados dados{pool, gravador, listas, freio}; // without sessions: the postings name their user
    Roteador roteador;
    configurarRotas(roteador, dados);

    const std::vector<std::string> alvos = {
        "/se1/estoque?pLista=",
        "/se1/estoque?pLista=?filter=SALDO_CONTABIL%7C%7C$between%7C%7C100,200",
        "/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$cont%7C%7Cbomba",
        "/se1/estoque?pLista=?filter=MATERIAL%7C%7C$between%7C%7C1000,60000",
    };
    for (const auto& alvo : alvos)
        if (obter(roteador, alvo).status != 200)
            return estado.SkipWithError("lista recusada");
    const auto guardadas = listas.bytes();

    std::vector<std::int64_t> materiais;
    {
        auto conexao = pool.emprestar();
        Comando todos(*conexao, "SELECT material FROM material WHERE estoque = 1");
        while (todos.proximo())
            materiais.push_back(todos.inteiro(0));
    }
    std::mt19937 sorteio(30);
    std::vector<double> tempos;
    for (auto _ : estado) {
        const std::int64_t material = materiais[sorteio() % materiais.size()];
        {
            // The posting's commit: a balance that moves in and out of the filter's range.
            auto conexao = pool.emprestar();
            Comando(*conexao, "UPDATE material SET saldo_milli = ? WHERE material = ?")
                .vincular(1, static_cast<std::int64_t>(sorteio() % 300'000))
                .vincular(2, material)
                .executar();
        }
        const auto inicio = Relogio::now();
        listas.alterou("/se1/estoque", {material});
        listas.alterou("/se1/estoque2", {material});
        tempos.push_back(std::chrono::duration<double, std::micro>(Relogio::now() - inicio).count());
    }
    // Still kept (patched, not dropped): the whole list is served from memory.
    if (listas.bytes() < guardadas / 2)
        estado.SkipWithError("listas descartadas em vez de alteradas");
    std::sort(tempos.begin(), tempos.end());
    estado.counters["p50_us"] = tempos[tempos.size() / 2];
    estado.counters["p99_us"] = tempos[std::min(tempos.size() - 1, tempos.size() * 99 / 100)];
    estado.counters["max_us"] = tempos.back();
    estado.counters["listas_bytes"] = static_cast<double>(listas.bytes());
    std::filesystem::remove(arquivo);
    std::filesystem::remove(arquivo + "-wal");
    std::filesystem::remove(arquivo + "-shm");
}
BENCHMARK(BM_RemendoListasPorLancamento)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
