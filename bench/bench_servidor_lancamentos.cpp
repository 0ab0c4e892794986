// The reference server's postings, as real processes on loopback:
// - stock exits from 8 clients at once (each on its own material): postings per second and the
//   99th percentile of their times, against raw SQLite doing one posting per transaction with the
//   server's settings (WAL, synchronous=FULL) on the same disk;
// - the same exits each under an Idempotency-Key of its own against exits without one, in turns on
//   the same server: postings per second of each and their ratio;
// - the same postings on PostgreSQL with one and with two server processes, when NORVAK_BENCH_PG
//   names a database (./dev bench starts a throwaway cluster for it).
// Each figure beside its floor measured in the same run (the machine is shared: compare ratios, not
// absolute figures).
#include "processo_servidor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The SQLite server with its 100 000-material list kept, as a server that clients read has it: every
// posting also puts its row in place in that answer.
ProcessoServidor& servidorComLista()
{
    static ProcessoServidor& servidor = []() -> ProcessoServidor& {
        auto& s = servidorSqlite();
        const auto lista = s.cliente().Get("/se1/estoque?pLista=", cabecalhos);
        if (!lista || lista->status != 200)
            std::abort();
        return s;
    }();
    return servidor;
}

struct Carga {
    double porSegundo = 0;
    double p99Ms = 0;
    int recusadas = 0;
};

constexpr int clientes = 8;
constexpr int lancamentosPorCliente = 250;
constexpr auto limiteCarga = std::chrono::seconds(30);

// A random UUID in its text form, as a client makes one per posting.
std::string novaChave(std::mt19937_64& aleatorio)
{
    char texto[40];
    const std::uint64_t a = aleatorio(), b = aleatorio();
    std::snprintf(texto, sizeof texto, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return texto;
}

// 8 clients, each on its own kept-alive connection and its own material, post exits for a bounded
// count and time, each under a new Idempotency-Key when asked; the clients take the servers in turn.
Carga carga(const std::vector<const ProcessoServidor*>& servidores, bool comChave = false,
            int porCliente = lancamentosPorCliente)
{
    std::vector<std::vector<double>> tempos(clientes);
    std::vector<int> recusadas(clientes, 0);
    const auto inicio = Relogio::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            auto cl = servidores[static_cast<std::size_t>(c) % servidores.size()]->cliente();
            const std::int64_t material = 1010 + c;
            const std::string alvo = "/se1/estoque?pRegistro=" + std::to_string(material);
            const std::string corpo = corpoSaida(material);
            std::mt19937_64 aleatorio(std::random_device{}());
            for (int i = 0; i < porCliente && Relogio::now() - inicio < limiteCarga; ++i) {
                httplib::Headers enviados = cabecalhos;
                if (comChave)
                    enviados.emplace("Idempotency-Key", novaChave(aleatorio));
                const auto antes = Relogio::now();
                const auto r = cl.Put(alvo, enviados, corpo, "application/json; charset=utf-8");
                tempos[static_cast<std::size_t>(c)].push_back(ms(Relogio::now() - antes));
                if (!r || r->status != 200)
                    ++recusadas[static_cast<std::size_t>(c)];
            }
        });
    }
    for (auto& t : threads)
        t.join();
    const double segundos = ms(Relogio::now() - inicio) / 1000;
    std::vector<double> todos;
    for (const auto& t : tempos)
        todos.insert(todos.end(), t.begin(), t.end());
    std::sort(todos.begin(), todos.end());
    Carga resultado;
    resultado.porSegundo = static_cast<double>(todos.size()) / segundos;
    resultado.p99Ms = todos.empty() ? 0 : todos[std::min(todos.size() - 1, todos.size() * 99 / 100)];
    for (const int r : recusadas)
        resultado.recusadas += r;
    return resultado;
}

// The floor: raw SQLite, one posting per transaction and one sync per commit, the server's settings.
double pisoSqlite(int lancamentos)
{
    const std::string arquivo = (pastaTemporaria() / "piso.db").string();
    sqlite3* db = nullptr;
    sqlite3_open(arquivo.c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS material (material INTEGER PRIMARY KEY, saldo_milli INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS movimento (id INTEGER PRIMARY KEY, quando TEXT, material INTEGER, "
        "quantidade_milli INTEGER, saldo_anterior_milli INTEGER, saldo_posterior_milli INTEGER, observacao "
        "TEXT);"
        "INSERT OR IGNORE INTO material VALUES (1, 0);",
        nullptr, nullptr, nullptr);
    sqlite3_stmt *ler = nullptr, *mudar = nullptr, *historico = nullptr;
    sqlite3_prepare_v2(db, "SELECT saldo_milli FROM material WHERE material = 1", -1, &ler, nullptr);
    sqlite3_prepare_v2(db, "UPDATE material SET saldo_milli = ? WHERE material = 1", -1, &mudar, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO movimento (quando, material, quantidade_milli, saldo_anterior_milli, "
        "saldo_posterior_milli, observacao) VALUES ('2026-01-01T00:00:00', 1, 500, ?, ?, 'BENCH')",
        -1, &historico, nullptr);
    const auto inicio = Relogio::now();
    for (int i = 0; i < lancamentos; ++i) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(ler);
        const auto saldo = sqlite3_column_int64(ler, 0);
        sqlite3_reset(ler);
        sqlite3_bind_int64(mudar, 1, saldo - 500);
        sqlite3_step(mudar);
        sqlite3_reset(mudar);
        sqlite3_bind_int64(historico, 1, saldo);
        sqlite3_bind_int64(historico, 2, saldo - 500);
        sqlite3_step(historico);
        sqlite3_reset(historico);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    const double segundos = ms(Relogio::now() - inicio) / 1000;
    sqlite3_finalize(ler);
    sqlite3_finalize(mudar);
    sqlite3_finalize(historico);
    sqlite3_close(db);
    return lancamentos / segundos;
}

void relatar(benchmark::State& estado, const Carga& c)
{
    estado.counters["lancamentos_s"] = c.porSegundo;
    estado.counters["p99_ms"] = c.p99Ms;
    estado.counters["recusadas"] = c.recusadas;
}

void BM_LancamentosConcorrentesSqlite(benchmark::State& estado)
{
    for (auto _ : estado) {
        const Carga c = carga({&servidorComLista()});
        const double piso = pisoSqlite(clientes * lancamentosPorCliente / 2);
        relatar(estado, c);
        estado.counters["piso_s"] = piso;
        estado.counters["razao_piso"] = c.porSegundo / piso;
    }
}
BENCHMARK(BM_LancamentosConcorrentesSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Exits under a key of their own each against exits without one on the same server, in short
// pairs, each kind first in every other pair: the figure is the median of the pairs' ratios, which a
// shared machine's drifting load skews least.
void BM_LancamentosComChaveSqlite(benchmark::State& estado)
{
    constexpr int pares = 20;
    constexpr int porCliente = 50;
    for (auto _ : estado) {
        double semChave = 0, comChave = 0, cpuSem = 0, cpuCom = 0;
        std::vector<double> razoes;
        int recusadas = 0;
        for (int p = 0; p < pares; ++p) {
            Carga sem, com;
            for (const bool comChaveAgora : {p % 2 == 0, p % 2 != 0}) {
                const double cpuAntes = servidorComLista().cpuSegundos();
                (comChaveAgora ? com : sem) = carga({&servidorComLista()}, comChaveAgora, porCliente);
                (comChaveAgora ? cpuCom : cpuSem) += servidorComLista().cpuSegundos() - cpuAntes;
            }
            semChave += sem.porSegundo;
            comChave += com.porSegundo;
            razoes.push_back(sem.porSegundo / com.porSegundo);
            recusadas += sem.recusadas + com.recusadas;
        }
        std::sort(razoes.begin(), razoes.end());
        estado.counters["sem_chave_s"] = semChave / pares;
        estado.counters["com_chave_s"] = comChave / pares;
        estado.counters["razao_custo"] = (razoes[pares / 2 - 1] + razoes[pares / 2]) / 2; // at most 1.2
        estado.counters["recusadas"] = recusadas;
        // The server's processor time per posting, which the machine's other load hardly moves.
        const double lancamentos = static_cast<double>(pares) * clientes * porCliente;
        estado.counters["cpu_sem_chave_us"] = cpuSem / lancamentos * 1e6;
        estado.counters["cpu_com_chave_us"] = cpuCom / lancamentos * 1e6;
    }
}
BENCHMARK(BM_LancamentosComChaveSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// processos: 1 or 2 server processes on the database named by NORVAK_BENCH_PG.
void BM_LancamentosConcorrentesPostgres(benchmark::State& estado)
{
    const char* uri = std::getenv("NORVAK_BENCH_PG");
    if (!uri || !*uri)
        return estado.SkipWithError("NORVAK_BENCH_PG não definido (./dev bench cria um cluster)");
    static ProcessoServidor primeiro({"--db", uri, "--demo"});
    std::vector<std::unique_ptr<ProcessoServidor>> outros;
    std::vector<const ProcessoServidor*> servidores{&primeiro};
    for (int p = 1; p < estado.range(0); ++p) {
        outros.push_back(std::make_unique<ProcessoServidor>(std::vector<std::string>{"--db", uri}));
        servidores.push_back(outros.back().get());
    }
    for (auto _ : estado)
        relatar(estado, carga(servidores));
}
BENCHMARK(BM_LancamentosConcorrentesPostgres)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
