// The reference server under load, as real processes on loopback, each figure beside its floor
// measured in the same run (the machine is shared: compare ratios, not absolute figures):
// - the 100 000-material stock list: time per request against sending the same bytes from memory
//   (a minimal HTTP server in this process), and the time of the first request after a posting;
// - the same list read back to back while nobody, 10 and 50 postings per second change it;
// - stock exits from 8 clients at once (each on its own material): postings per second and the
//   99th percentile of their times, against raw SQLite doing one posting per transaction with the
//   server's settings (WAL, synchronous=FULL) on the same disk;
// - the same postings on PostgreSQL with one and with two server processes, when NORVAK_BENCH_PG
//   names a database (./dev bench starts a throwaway cluster for it).
#include "lancar_processo.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

std::filesystem::path pastaTemporaria()
{
    static const auto pasta = [] {
        auto p = std::filesystem::temp_directory_path() / ("norvak-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return pasta;
}

// One norvak-servidor process, stopped with SIGTERM at the end.
class Servidor {
public:
    explicit Servidor(std::vector<std::string> argumentos)
    {
        argumentos.insert(argumentos.begin(), {NORVAK_SERVIDOR, "--port", "0"});
        FILE* linhas = lancarComSaida(std::move(argumentos), pid_);
        char linha[1024] = {};
        if (!std::fgets(linha, sizeof linha, linhas))
            std::abort();
        std::fclose(linhas);
        std::smatch casamento;
        const std::string texto(linha);
        if (!std::regex_search(texto, casamento, std::regex(R"(:(\d+)/se1)")))
            std::abort();
        porta_ = std::stoi(casamento[1]);
    }
    ~Servidor()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;
    int porta() const { return porta_; }

private:
    pid_t pid_ = 0;
    int porta_ = 0;
};

httplib::Client cliente(int porta)
{
    httplib::Client c("127.0.0.1", porta);
    c.set_url_encode(false);
    c.set_keep_alive(true);
    c.set_read_timeout(60, 0);
    // As the client does (Qt turns Nagle off): a PUT's body is not held back behind its headers.
    c.set_tcp_nodelay(true);
    return c;
}

const httplib::Headers cabecalhos{{"Connection", "Keep-Alive"}};

// The SQLite server for the whole run, over a database made with --demo-grande.
Servidor& servidorSqlite()
{
    static Servidor s({"--db", (pastaTemporaria() / "grande.db").string(), "--demo-grande", "100000"});
    return s;
}

std::string corpoSaida(std::int64_t material)
{
    return R"({"material":)" + std::to_string(material) +
           R"(,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":0.5,"observacaoMovto":"BENCH","codusuario":"1"})";
}

void BM_ListaEstoque100Mil(benchmark::State& estado)
{
    auto servidor = cliente(servidorSqlite().porta());
    const auto primeira = servidor.Get("/se1/estoque?pLista=", cabecalhos);
    if (!primeira || primeira->status != 200)
        return estado.SkipWithError("lista recusada");
    // The same bytes from memory, over the same loopback, by the smallest server at hand.
    const std::string corpo = primeira->body;
    httplib::Server memoria;
    memoria.Get("/lista", [&corpo](const httplib::Request&, httplib::Response& r) {
        r.set_content(corpo, "application/json; charset=utf-8");
    });
    const int portaMemoria = memoria.bind_to_any_port("127.0.0.1");
    std::thread escuta([&] { memoria.listen_after_bind(); });
    while (!memoria.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto daMemoria = cliente(portaMemoria);

    double servidorMs = 0, memoriaMs = 0, reconstrucaoMs = 0;
    int reconstrucoes = 0;
    for (auto _ : estado) {
        auto inicio = Relogio::now();
        const auto r = servidor.Get("/se1/estoque?pLista=", cabecalhos);
        servidorMs += ms(Relogio::now() - inicio);
        inicio = Relogio::now();
        const auto m = daMemoria.Get("/lista", cabecalhos);
        memoriaMs += ms(Relogio::now() - inicio);
        if (!r || !m || r->status != 200 || r->body.size() != m->body.size()) {
            estado.SkipWithError("respostas diferentes");
            break;
        }
        // Every fourth round a posting changes a row of the kept answer: the time of the next request.
        if (estado.iterations() % 4 == 0) {
            servidor.Put("/se1/estoque?pRegistro=1001", cabecalhos, corpoSaida(1001), "application/json");
            inicio = Relogio::now();
            servidor.Get("/se1/estoque?pLista=", cabecalhos);
            reconstrucaoMs += ms(Relogio::now() - inicio);
            ++reconstrucoes;
        }
    }
    memoria.stop();
    escuta.join();
    const auto n = static_cast<double>(estado.iterations());
    estado.counters["servidor_ms"] = servidorMs / n;
    estado.counters["memoria_ms"] = memoriaMs / n;
    estado.counters["razao"] = servidorMs / memoriaMs;
    estado.counters["reconstrucao_ms"] = reconstrucoes ? reconstrucaoMs / reconstrucoes : 0;
    estado.counters["bytes"] = static_cast<double>(corpo.size());
}
BENCHMARK(BM_ListaEstoque100Mil)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// A one-row filtered list on a kept-alive connection: the answer must not wait on Nagle's algorithm.
void BM_ListaFiltradaConexaoMantida(benchmark::State& estado)
{
    auto c = cliente(servidorSqlite().porta());
    for (auto _ : estado) {
        const auto resposta = c.Get("/se1/estoque2?pLista2=?filter=MATERIAL%7C%7C$eq%7C%7C2001", cabecalhos);
        if (!resposta || resposta->status != 200) {
            estado.SkipWithError("lista recusada");
            break;
        }
    }
}
BENCHMARK(BM_ListaFiltradaConexaoMantida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One client reads the 100 000-material list back to back for some seconds while another posts
// stock entries and exits at a steady rate on random materials of the list; the kept answer takes
// each posting's row in place. Each rate's figures beside those with nobody posting, from this run.
void BM_ListaEstoqueComLancamentos(benchmark::State& estado)
{
    const auto porSegundo = estado.range(0);
    static double p99SemLancamentos = 0, leiturasSemLancamentos = 0;
    auto leitor = cliente(servidorSqlite().porta());
    if (const auto r = leitor.Get("/se1/estoque?pLista=", cabecalhos); !r || r->status != 200)
        return estado.SkipWithError("lista recusada");

    std::atomic<bool> parar = false;
    std::atomic<int> lancamentos = 0, recusados = 0;
    std::thread lancador([&] {
        if (porSegundo == 0)
            return;
        auto c = cliente(servidorSqlite().porta());
        std::mt19937 sorteio(30);
        auto proximo = Relogio::now();
        while (!parar) {
            proximo += std::chrono::microseconds(1'000'000 / porSegundo);
            std::this_thread::sleep_until(proximo);
            const std::int64_t material = 100001 + static_cast<std::int64_t>(sorteio() % 100000);
            std::string corpo = corpoSaida(material);
            if (lancamentos % 2)
                corpo.replace(corpo.find("SAIDA"), 5, "ENTRADA");
            const auto r = c.Put("/se1/estoque?pRegistro=" + std::to_string(material), cabecalhos, corpo,
                                 "application/json");
            ++(r && r->status == 200 ? lancamentos : recusados);
        }
    });
    std::vector<double> tempos;
    const auto inicio = Relogio::now();
    for (auto _ : estado) {
        while (Relogio::now() - inicio < std::chrono::seconds(20)) {
            const auto antes = Relogio::now();
            const auto r = leitor.Get("/se1/estoque?pLista=", cabecalhos);
            tempos.push_back(ms(Relogio::now() - antes));
            if (!r || r->status != 200) {
                estado.SkipWithError("lista recusada");
                break;
            }
        }
    }
    const double segundos = ms(Relogio::now() - inicio) / 1000;
    parar = true;
    lancador.join();
    if (tempos.empty() || recusados > 0)
        return estado.SkipWithError("lançamentos recusados");
    std::sort(tempos.begin(), tempos.end());
    const auto quantil = [&](double q) {
        return tempos[std::min(tempos.size() - 1,
                               static_cast<std::size_t>(q * static_cast<double>(tempos.size())))];
    };
    const double leiturasPorSegundo = static_cast<double>(tempos.size()) / segundos;
    if (porSegundo == 0) {
        p99SemLancamentos = quantil(0.99);
        leiturasSemLancamentos = leiturasPorSegundo;
    }
    estado.counters["leituras_s"] = leiturasPorSegundo;
    estado.counters["lancamentos_s"] = lancamentos / segundos;
    estado.counters["mediana_ms"] = quantil(0.5);
    estado.counters["p90_ms"] = quantil(0.9);
    estado.counters["p99_ms"] = quantil(0.99);
    estado.counters["max_ms"] = tempos.back();
    if (p99SemLancamentos > 0) {
        estado.counters["p99_razao"] = quantil(0.99) / p99SemLancamentos;
        estado.counters["leituras_razao"] = leiturasPorSegundo / leiturasSemLancamentos;
    }
}
BENCHMARK(BM_ListaEstoqueComLancamentos)
    ->Arg(0)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

struct Carga {
    double porSegundo = 0;
    double p99Ms = 0;
    int recusadas = 0;
};

constexpr int clientes = 8;
constexpr int lancamentosPorCliente = 250;
constexpr auto limiteCarga = std::chrono::seconds(30);

// 8 clients, each on its own kept-alive connection and its own material, post exits for a bounded
// count and time; the clients take the ports in turn.
Carga carga(const std::vector<int>& portas)
{
    std::vector<std::vector<double>> tempos(clientes);
    std::vector<int> recusadas(clientes, 0);
    const auto inicio = Relogio::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            auto cl = cliente(portas[static_cast<std::size_t>(c) % portas.size()]);
            const std::int64_t material = 1010 + c;
            const std::string alvo = "/se1/estoque?pRegistro=" + std::to_string(material);
            const std::string corpo = corpoSaida(material);
            for (int i = 0; i < lancamentosPorCliente && Relogio::now() - inicio < limiteCarga; ++i) {
                const auto antes = Relogio::now();
                const auto r = cl.Put(alvo, cabecalhos, corpo, "application/json; charset=utf-8");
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
        const Carga c = carga({servidorSqlite().porta()});
        const double piso = pisoSqlite(clientes * lancamentosPorCliente / 2);
        relatar(estado, c);
        estado.counters["piso_s"] = piso;
        estado.counters["razao_piso"] = c.porSegundo / piso;
    }
}
BENCHMARK(BM_LancamentosConcorrentesSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// processos: 1 or 2 server processes on the database named by NORVAK_BENCH_PG.
void BM_LancamentosConcorrentesPostgres(benchmark::State& estado)
{
    const char* uri = std::getenv("NORVAK_BENCH_PG");
    if (!uri || !*uri)
        return estado.SkipWithError("NORVAK_BENCH_PG não definido (./dev bench cria um cluster)");
    static Servidor primeiro({"--db", uri, "--demo"});
    std::vector<std::unique_ptr<Servidor>> outros;
    std::vector<int> portas{primeiro.porta()};
    for (int p = 1; p < estado.range(0); ++p) {
        outros.push_back(std::make_unique<Servidor>(std::vector<std::string>{"--db", uri}));
        portas.push_back(outros.back()->porta());
    }
    for (auto _ : estado)
        relatar(estado, carga(portas));
}
BENCHMARK(BM_LancamentosConcorrentesPostgres)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(pastaTemporaria());
    return 0;
}
