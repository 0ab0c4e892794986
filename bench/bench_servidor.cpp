// The reference server under load, as real processes on loopback, each figure beside its floor
// measured in the same run (the machine is shared: compare ratios, not absolute figures):
// - the 100 000-material stock list: time per request against sending the same bytes from memory
//   (a minimal HTTP server in this process), and the time of the first request after a posting;
// - the same list read back to back while nobody, 10 and 50 postings per second change it, in turns,
//   each read beside one of the same bytes from memory;
// - stock exits from 8 clients at once (each on its own material): postings per second and the
//   99th percentile of their times, against raw SQLite doing one posting per transaction with the
//   server's settings (WAL, synchronous=FULL) on the same disk;
// - the same exits each under an Idempotency-Key of its own against exits without one, in turns on
//   the same server: postings per second of each and their ratio;
// - the same postings on PostgreSQL with one and with two server processes, when NORVAK_BENCH_PG
//   names a database (./dev bench starts a throwaway cluster for it);
// - the 100 000-material list over HTTPS against the same list over plain HTTP, each on a kept-alive
//   connection;
// - a right login from one address while another address is refused for guessing passwords, beside
//   the same login with nobody guessing and the password check alone.
// Every request but the logins carries the session of a login made when each server starts.
#include "lancar_processo.h"
#include "rotas/senha.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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

httplib::Client cliente(const std::string& base, const std::string& sessao = {})
{
    httplib::Client c(base);
    c.set_url_encode(false);
    c.set_keep_alive(true);
    c.set_read_timeout(60, 0);
    // As the client does (Qt turns Nagle off): a PUT's body is not held back behind its headers.
    c.set_tcp_nodelay(true);
    // The benchmark's own throwaway certificate.
    c.enable_server_certificate_verification(false);
    if (!sessao.empty())
        c.set_bearer_token_auth(sessao);
    return c;
}

const httplib::Headers cabecalhos{{"Connection", "Keep-Alive"}};
const std::string loginGerente = "/se1/login?pUsuario=gerente&pSenha=Z2VyZW50ZQ==";

// One norvak-servidor process, stopped with SIGTERM at the end, with the session of a login as gerente.
class Servidor {
public:
    explicit Servidor(std::vector<std::string> argumentos)
    {
        argumentos.insert(argumentos.begin(), {NORVAK_SERVIDOR, "--port", "0", "--parada-gradual", "0"});
        FILE* linhas = lancarComSaida(std::move(argumentos), pid_);
        char linha[1024] = {};
        if (!std::fgets(linha, sizeof linha, linhas))
            std::abort();
        std::fclose(linhas);
        std::smatch casamento;
        const std::string texto(linha);
        if (!std::regex_search(texto, casamento, std::regex(R"((https?)://127\.0\.0\.1:(\d+)/se1)")))
            std::abort();
        base_ = casamento[1].str() + "://127.0.0.1:" + casamento[2].str();
        porta_ = std::stoi(casamento[2]);
        auto c = ::cliente(base_);
        const auto login = c.Get(loginGerente, cabecalhos);
        const auto inicio = login ? login->body.find(R"("sessao":")") : std::string::npos;
        if (inicio == std::string::npos)
            std::abort();
        sessao_ = login->body.substr(inicio + 10, login->body.find('"', inicio + 10) - inicio - 10);
    }
    ~Servidor()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Servidor(const Servidor&) = delete;
    Servidor& operator=(const Servidor&) = delete;
    int porta() const { return porta_; }
    // The process's processor time so far (user and system), in seconds.
    double cpuSegundos() const
    {
        std::FILE* arquivo = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (!arquivo)
            return 0;
        char linha[1024] = {};
        const bool lida = std::fgets(linha, sizeof linha, arquivo) != nullptr;
        std::fclose(arquivo);
        // Fields 14 and 15 (utime, stime) in clock ticks, counted after the name's closing parenthesis.
        const char* resto = lida ? std::strrchr(linha, ')') : nullptr;
        unsigned long usuario = 0, sistema = 0;
        if (!resto || std::sscanf(resto + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &usuario,
                                  &sistema) != 2)
            return 0;
        return static_cast<double>(usuario + sistema) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    const std::string& base() const { return base_; }
    const std::string& sessao() const { return sessao_; }
    httplib::Client cliente() const { return ::cliente(base_, sessao_); }

private:
    pid_t pid_ = 0;
    int porta_ = 0;
    std::string base_;
    std::string sessao_;
};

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

// The same bytes from memory, over the same loopback, by the smallest server at hand: what a read of
// the list costs on this machine at this moment, without anything of the reference server.
class ServidorMemoria {
public:
    explicit ServidorMemoria(std::string corpo) : corpo_(std::move(corpo))
    {
        // Written straight from the kept text, as the reference server writes its blocks.
        servidor_.Get("/lista", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(corpo_.size(), "application/json; charset=utf-8",
                                   [this](std::size_t inicio, std::size_t tamanho, httplib::DataSink& saida) {
                                       return saida.write(corpo_.data() + inicio, tamanho);
                                   });
        });
        porta_ = servidor_.bind_to_any_port("127.0.0.1");
        escuta_ = std::thread([this] { servidor_.listen_after_bind(); });
        while (!servidor_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServidorMemoria()
    {
        servidor_.stop();
        escuta_.join();
    }
    ServidorMemoria(const ServidorMemoria&) = delete;
    ServidorMemoria& operator=(const ServidorMemoria&) = delete;
    httplib::Client cliente() const { return ::cliente("http://127.0.0.1:" + std::to_string(porta_)); }

private:
    std::string corpo_;
    httplib::Server servidor_;
    int porta_ = 0;
    std::thread escuta_;
};

void BM_ListaEstoque100Mil(benchmark::State& estado)
{
    auto servidor = servidorSqlite().cliente();
    const auto primeira = servidor.Get("/se1/estoque?pLista=", cabecalhos);
    if (!primeira || primeira->status != 200)
        return estado.SkipWithError("lista recusada");
    const ServidorMemoria memoria(primeira->body);
    auto daMemoria = memoria.cliente();

    double servidorMs = 0, memoriaMs = 0, reconstrucaoMs = 0;
    int reconstrucoes = 0, rodada = 0;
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
        // (The state's own count of iterations reads 0 until the loop ends.)
        if (++rodada % 4 == 0) {
            servidor.Put("/se1/estoque?pRegistro=1001", cabecalhos, corpoSaida(1001), "application/json");
            inicio = Relogio::now();
            servidor.Get("/se1/estoque?pLista=", cabecalhos);
            reconstrucaoMs += ms(Relogio::now() - inicio);
            ++reconstrucoes;
        }
    }
    const auto n = static_cast<double>(estado.iterations());
    estado.counters["servidor_ms"] = servidorMs / n;
    estado.counters["memoria_ms"] = memoriaMs / n;
    estado.counters["razao"] = servidorMs / memoriaMs;
    estado.counters["reconstrucao_ms"] = reconstrucoes ? reconstrucaoMs / reconstrucoes : 0;
    estado.counters["bytes"] = static_cast<double>(primeira->body.size());
}
BENCHMARK(BM_ListaEstoque100Mil)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// A one-row filtered list on a kept-alive connection: the answer must not wait on Nagle's algorithm.
void BM_ListaFiltradaConexaoMantida(benchmark::State& estado)
{
    auto c = servidorSqlite().cliente();
    for (auto _ : estado) {
        const auto resposta = c.Get("/se1/estoque2?pLista2=?filter=MATERIAL%7C%7C$eq%7C%7C2001", cabecalhos);
        if (!resposta || resposta->status != 200) {
            estado.SkipWithError("lista recusada");
            break;
        }
    }
}
BENCHMARK(BM_ListaFiltradaConexaoMantida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The size of a list read through the connection, its body counted and dropped as it arrives: the
// time is the server's and the connection's, not that of building a 16 MB text here. Nothing when the
// read failed.
std::optional<std::size_t> lerTamanho(httplib::Client& conexao, const std::string& alvo)
{
    std::size_t bytes = 0;
    const auto resposta = conexao.Get(alvo, cabecalhos, [&bytes](const char*, std::size_t tamanho) {
        bytes += tamanho;
        return true;
    });
    if (!resposta || resposta->status != 200)
        return std::nullopt;
    return bytes;
}

// Microseconds in which some runnable task of the machine waited for a processor, since boot (the
// kernel's pressure stall information); nullopt where the kernel does not give it.
std::optional<double> esperaPorProcessadorUs()
{
    std::FILE* arquivo = std::fopen("/proc/pressure/cpu", "r");
    if (!arquivo)
        return std::nullopt;
    double total = 0;
    const bool lido = std::fscanf(arquivo, "some avg10=%*f avg60=%*f avg300=%*f total=%lf", &total) == 1;
    std::fclose(arquivo);
    return lido ? std::optional(total) : std::nullopt;
}

double quantil(std::vector<double> tempos, double q)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[std::min(tempos.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(tempos.size())))];
}

// One client reads the 100 000-material list back to back while another posts stock entries and exits
// on random materials of the list, nobody, 10 and 50 postings per second in turns of a few seconds, so
// that the load of a shared machine falls on the three alike; the kept answer takes each posting's row
// in place. Each read of the server is paired with a read of the same bytes from memory (the floor: a
// stall there is the machine's, not the server's). Each rate's figures beside those with nobody
// posting, the longest read of each kind, and the share of the run in which the machine had tasks
// waiting for a processor.
void BM_ListaEstoqueComLancamentos(benchmark::State& estado)
{
    constexpr std::array<int, 3> ritmos = {0, 10, 50};
    constexpr int rodadas = 10;
    constexpr auto turno = std::chrono::seconds(2);
    auto leitor = servidorSqlite().cliente();
    const auto primeira = leitor.Get("/se1/estoque?pLista=", cabecalhos);
    if (!primeira || primeira->status != 200)
        return estado.SkipWithError("lista recusada");
    const ServidorMemoria memoria(primeira->body);
    auto daMemoria = memoria.cliente();

    std::mutex travaRitmo;
    std::condition_variable ritmoMudou;
    std::size_t atual = 0;
    bool parar = false;
    std::array<std::atomic<int>, ritmos.size()> lancamentos{}, recusados{};
    std::thread lancador([&] {
        auto c = servidorSqlite().cliente();
        std::mt19937 sorteio(30);
        auto proximo = Relogio::now();
        for (int n = 0;; ++n) {
            std::size_t indice = 0;
            {
                std::unique_lock trava(travaRitmo);
                ritmoMudou.wait(trava, [&] { return parar || ritmos[atual] > 0; });
                if (parar)
                    return;
                indice = atual;
            }
            proximo = std::max(proximo + std::chrono::microseconds(1'000'000 / ritmos[indice]),
                               Relogio::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(proximo);
            const std::int64_t material = 100001 + static_cast<std::int64_t>(sorteio() % 100000);
            std::string corpo = corpoSaida(material);
            if (n % 2)
                corpo.replace(corpo.find("SAIDA"), 5, "ENTRADA");
            const auto r = c.Put("/se1/estoque?pRegistro=" + std::to_string(material), cabecalhos, corpo,
                                 "application/json");
            ++(r && r->status == 200 ? lancamentos : recusados)[indice];
        }
    });

    std::array<std::vector<double>, ritmos.size()> tempos, piso;
    std::array<double, ritmos.size()> segundos{};
    bool falhou = false;
    const auto esperaAntes = esperaPorProcessadorUs();
    const auto inicio = Relogio::now();
    for (auto _ : estado) {
        for (int rodada = 0; rodada < rodadas && !falhou; ++rodada) {
            for (std::size_t k = 0; k < ritmos.size() && !falhou; ++k) {
                const std::size_t indice = (k + static_cast<std::size_t>(rodada)) % ritmos.size();
                {
                    std::lock_guard trava(travaRitmo);
                    atual = indice;
                }
                ritmoMudou.notify_all();
                const auto comeco = Relogio::now();
                while (!falhou && Relogio::now() - comeco < turno) {
                    auto antes = Relogio::now();
                    const auto m = lerTamanho(daMemoria, "/lista");
                    piso[indice].push_back(ms(Relogio::now() - antes));
                    antes = Relogio::now();
                    const auto r = lerTamanho(leitor, "/se1/estoque?pLista=");
                    tempos[indice].push_back(ms(Relogio::now() - antes));
                    falhou = falhou || !r || !m;
                }
                segundos[indice] += ms(Relogio::now() - comeco) / 1000;
            }
        }
    }
    const double duracaoUs = ms(Relogio::now() - inicio) * 1000;
    const auto esperaDepois = esperaPorProcessadorUs();
    {
        std::lock_guard trava(travaRitmo);
        parar = true;
    }
    ritmoMudou.notify_all();
    lancador.join();
    if (falhou)
        return estado.SkipWithError("lista recusada");
    for (const auto& r : recusados)
        if (r > 0)
            return estado.SkipWithError("lançamentos recusados");

    for (std::size_t i = 0; i < ritmos.size(); ++i) {
        const std::string ritmo = "_" + std::to_string(ritmos[i]);
        estado.counters["p99_ms" + ritmo] = quantil(tempos[i], 0.99);
        estado.counters["piso_p99_ms" + ritmo] = quantil(piso[i], 0.99);
        // The longest read of each: a stall in both at once is the machine's.
        estado.counters["max_ms" + ritmo] = *std::max_element(tempos[i].begin(), tempos[i].end());
        estado.counters["piso_max_ms" + ritmo] = *std::max_element(piso[i].begin(), piso[i].end());
        estado.counters["leituras_s" + ritmo] = static_cast<double>(tempos[i].size()) / segundos[i];
        if (i > 0) {
            estado.counters["lancamentos_s" + ritmo] = lancamentos[i] / segundos[i];
            estado.counters["p99_razao" + ritmo] = quantil(tempos[i], 0.99) / quantil(tempos[0], 0.99);
            estado.counters["piso_p99_razao" + ritmo] = quantil(piso[i], 0.99) / quantil(piso[0], 0.99);
            estado.counters["leituras_razao" + ritmo] = static_cast<double>(tempos[i].size()) / segundos[i] /
                                                        (static_cast<double>(tempos[0].size()) / segundos[0]);
        }
    }
    if (esperaAntes && esperaDepois)
        estado.counters["espera_cpu"] = (*esperaDepois - *esperaAntes) / duracaoUs;
}
BENCHMARK(BM_ListaEstoqueComLancamentos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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

// The connection of each client (numbered from 0) to where it posts.
using AbrirConexao = std::function<httplib::Client(int cliente)>;
// The clients take the servers in turn.
AbrirConexao emTurnos(std::vector<const Servidor*> servidores)
{
    return [servidores](int c) {
        return servidores[static_cast<std::size_t>(c) % servidores.size()]->cliente();
    };
}

// 8 clients, each on its own kept-alive connection and its own material, post exits for a bounded
// count and time, each under a new Idempotency-Key when asked.
Carga carga(const AbrirConexao& abrir, bool comChave = false, int porCliente = lancamentosPorCliente)
{
    std::vector<std::vector<double>> tempos(clientes);
    std::vector<int> recusadas(clientes, 0);
    const auto inicio = Relogio::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            auto cl = abrir(c);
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
        const Carga c = carga(emTurnos({&servidorSqlite()}));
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
                const double cpuAntes = servidorSqlite().cpuSegundos();
                (comChaveAgora ? com : sem) = carga(emTurnos({&servidorSqlite()}), comChaveAgora, porCliente);
                (comChaveAgora ? cpuCom : cpuSem) += servidorSqlite().cpuSegundos() - cpuAntes;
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
    static Servidor primeiro({"--db", uri, "--demo"});
    std::vector<std::unique_ptr<Servidor>> outros;
    std::vector<const Servidor*> servidores{&primeiro};
    for (int p = 1; p < estado.range(0); ++p) {
        outros.push_back(std::make_unique<Servidor>(std::vector<std::string>{"--db", uri}));
        servidores.push_back(outros.back().get());
    }
    for (auto _ : estado)
        relatar(estado, carga(emTurnos(servidores)));
}
BENCHMARK(BM_LancamentosConcorrentesPostgres)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The list over HTTPS and over plain HTTP, from two processes on copies of the same database, each
// on its own kept-alive connection, taken in turns; the answer is the kept one on both.
void BM_ListaHttpsContraHttp(benchmark::State& estado)
{
    const auto pasta = pastaTemporaria();
    const std::string copia = (pasta / "grande-tls.db").string();
    const std::string certificado = (pasta / "certificado.pem").string();
    const std::string chave = (pasta / "chave.pem").string();
    {
        servidorSqlite(); // made, and its database with it
        sqlite3* db = nullptr;
        sqlite3_open((pasta / "grande.db").string().c_str(), &db);
        sqlite3_exec(db, ("VACUUM INTO '" + copia + "'").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string openssl =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        chave + "' -out '" + certificado + "' 2>/dev/null";
    if (std::system(openssl.c_str()) != 0)
        return estado.SkipWithError("openssl não criou o certificado");
    Servidor tls({"--db", copia, "--tls-cert", certificado, "--tls-key", chave});
    auto https = tls.cliente();
    auto http = servidorSqlite().cliente();
    const std::string alvo = "/se1/estoque?pLista=";
    // The first answers build the lists and open the connections (and the TLS session).
    const auto a = https.Get(alvo, cabecalhos);
    const auto b = http.Get(alvo, cabecalhos);
    if (!a || !b || a->status != 200 || b->status != 200)
        return estado.SkipWithError("lista recusada");
    double httpsMs = 0, httpMs = 0;
    // One read into a body buffer sized once and kept, as the client's own is: the bench's
    // allocations (a new body string growing for each answer, given back at the end of a round)
    // made every other round slow, whichever the protocol. The body's size, 0 when refused.
    std::string corpo;
    corpo.reserve(2 * a->body.size());
    const auto ler = [&alvo, &corpo](httplib::Client& c, double& total) -> std::size_t {
        corpo.clear();
        const auto inicio = Relogio::now();
        const auto r = c.Get(alvo, cabecalhos, [&corpo](const char* dados, std::size_t tamanho) {
            corpo.append(dados, tamanho);
            return true;
        });
        total += ms(Relogio::now() - inicio);
        return r && r->status == 200 ? corpo.size() : 0;
    };
    int rodada = 0;
    for (auto _ : estado) {
        // The two take turns at going first.
        std::size_t porHttps = 0, porHttp = 0;
        if (rodada++ % 2 == 0) {
            porHttps = ler(https, httpsMs);
            porHttp = ler(http, httpMs);
        } else {
            porHttp = ler(http, httpMs);
            porHttps = ler(https, httpsMs);
        }
        if (porHttps == 0 || porHttps != porHttp) {
            estado.SkipWithError("respostas diferentes");
            break;
        }
    }
    const auto n = static_cast<double>(estado.iterations());
    estado.counters["https_ms"] = httpsMs / n;
    estado.counters["http_ms"] = httpMs / n;
    estado.counters["razao"] = httpsMs / httpMs;
}
BENCHMARK(BM_ListaHttpsContraHttp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// A right login from 127.0.0.2 while 4 connections from 127.0.0.1 keep guessing the same user's
// password (and are refused with 429), against the same login before the guessing starts; on SQLite
// (the brake in memory) or on PostgreSQL (the brake's counts in the database).
void loginDuranteFreio(benchmark::State& estado, const std::string& banco)
{
    Servidor servidor({"--db", banco, "--demo"});
    const auto entrar = [&](const char* endereco) {
        auto c = cliente(servidor.base());
        c.set_interface(endereco);
        const auto inicio = Relogio::now();
        const auto r = c.Get(loginGerente, cabecalhos);
        const double tempo = ms(Relogio::now() - inicio);
        return r && r->status == 200 && r->body.find(R"("sucesso":"S")") != std::string::npos ? tempo : -1.0;
    };
    double semAtaque = 0;
    constexpr int rodadas = 10;
    for (int i = 0; i < rodadas; ++i)
        semAtaque += entrar("127.0.0.3");
    // The password check alone, with the server's limits: no login on this machine can answer sooner.
    char hash[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 ||
        crypto_pwhash_str_alg(hash, "gerente", 7, norvak::servidor::passadasHash,
                              norvak::servidor::memoriaHash, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return estado.SkipWithError("libsodium falhou");
    // Its processor time too, which the machine's load does not stretch.
    const auto processador = [] {
        timespec agora{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
        return static_cast<double>(agora.tv_sec) * 1e3 + static_cast<double>(agora.tv_nsec) / 1e6;
    };
    double soHash = 0, soHashProcessador = 0;
    for (int i = 0; i < rodadas; ++i) {
        const auto inicio = Relogio::now();
        const double inicioProcessador = processador();
        if (crypto_pwhash_str_verify(hash, "gerente", 7) != 0)
            return estado.SkipWithError("hash não conferiu");
        soHashProcessador += processador() - inicioProcessador;
        soHash += ms(Relogio::now() - inicio);
    }

    std::atomic<bool> parar = false;
    std::atomic<long> recusas = 0, tentativas = 0;
    std::vector<std::thread> atacantes;
    for (int a = 0; a < 4; ++a) {
        atacantes.emplace_back([&, a] {
            auto c = cliente(servidor.base());
            c.set_interface("127.0.0.1");
            for (long i = 0; !parar; ++i) {
                const auto r = c.Get("/se1/login?pUsuario=gerente&pSenha=" + std::to_string(a * 1000000 + i),
                                     cabecalhos);
                ++tentativas;
                if (r && r->status == 429)
                    ++recusas;
            }
        });
    }
    // Refused before the right login is timed.
    while (recusas < 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double total = 0, pior = 0;
    for (auto _ : estado) {
        const double tempo = entrar("127.0.0.2");
        if (tempo < 0) {
            estado.SkipWithError("login certo recusado durante o freio");
            break;
        }
        total += tempo;
        pior = std::max(pior, tempo);
    }
    parar = true;
    for (auto& t : atacantes)
        t.join();
    estado.counters["login_ms"] = total / static_cast<double>(estado.iterations());
    estado.counters["pior_ms"] = pior;
    estado.counters["sem_ataque_ms"] = semAtaque / rodadas;
    estado.counters["hash_ms"] = soHash / rodadas;
    estado.counters["hash_processador_ms"] = soHashProcessador / rodadas;
    estado.counters["tentativas_atacante"] = static_cast<double>(tentativas);
    estado.counters["recusadas_429"] = static_cast<double>(recusas);
}
void BM_LoginDuranteFreio(benchmark::State& estado)
{
    loginDuranteFreio(estado, (pastaTemporaria() / "login.db").string());
}
BENCHMARK(BM_LoginDuranteFreio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_LoginDuranteFreioPostgres(benchmark::State& estado)
{
    const char* uri = std::getenv("NORVAK_BENCH_PG");
    if (!uri || !*uri)
        return estado.SkipWithError("NORVAK_BENCH_PG não definido (./dev bench cria um cluster)");
    loginDuranteFreio(estado, uri);
}
BENCHMARK(BM_LoginDuranteFreioPostgres)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// HAProxy (Debian's) with the packaged example in front of the given ports, as the README sets it
// up, over plain HTTP (the example's "check-ssl verify none" taken out, as it says for processes
// without TLS); a statistics socket of its own tells which processes it takes as up.
class Balanceador {
public:
    explicit Balanceador(const std::vector<int>& portas)
    {
        std::ifstream exemplo(NORVAK_FONTES "/pacote/servidor/exemplos/haproxy.cfg");
        std::string texto((std::istreambuf_iterator<char>(exemplo)), std::istreambuf_iterator<char>());
        porta_ = portaLivre();
        const auto trocar = [&texto](const std::string& de, const std::string& para) {
            for (auto i = texto.find(de); i != std::string::npos; i = texto.find(de, i + para.size()))
                texto.replace(i, de.size(), para);
        };
        trocar("bind :8080", "bind 127.0.0.1:" + std::to_string(porta_));
        trocar(" check-ssl verify none", "");
        trocar("127.0.0.1:8081", "127.0.0.1:" + std::to_string(portas.at(0)));
        trocar("127.0.0.1:8082", "127.0.0.1:" + std::to_string(portas.at(1)));
        const auto pasta = pastaTemporaria();
        socket_ = (pasta / "haproxy.sock").string();
        std::ofstream(pasta / "haproxy.cfg") << texto;
        std::ofstream(pasta / "estatisticas.cfg")
            << "global\n    stats socket " << socket_ << " level admin\n";
        std::vector<std::string> argumentos{"/usr/sbin/haproxy",
                                            "-db",
                                            "-q",
                                            "-f",
                                            (pasta / "haproxy.cfg").string(),
                                            "-f",
                                            (pasta / "estatisticas.cfg").string()};
        std::fclose(lancarComSaida(std::move(argumentos), pid_));
    }
    ~Balanceador()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Balanceador(const Balanceador&) = delete;
    Balanceador& operator=(const Balanceador&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(porta_); }

    // Waits until HAProxy takes the process (norvak1, norvak2) as this state ("UP", "DOWN"...).
    bool esperar(const std::string& servidor, const std::string& estado) const
    {
        const auto limite = Relogio::now() + std::chrono::seconds(20);
        while (Relogio::now() < limite) {
            if (estadoDe(servidor) == estado)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // HAProxy checks once a second
        }
        return false;
    }

    // A port the system gives, let go at once for a process to take.
    static int portaLivre()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        const bool certo = bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
                           getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0;
        close(fd);
        return certo ? ntohs(endereco.sin_port) : 0;
    }

private:
    std::string estadoDe(const std::string& servidor) const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        std::snprintf(endereco.sun_path, sizeof endereco.sun_path, "%s", socket_.c_str());
        std::string csv;
        if (connect(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
            write(fd, "show stat\n", 10) == 10) {
            char bloco[4096];
            for (ssize_t n; (n = read(fd, bloco, sizeof bloco)) > 0;)
                csv.append(bloco, static_cast<std::size_t>(n));
        }
        close(fd);
        // pxname,svname,...: the 18th field is the status.
        const auto linha = csv.find("\nnorvak," + servidor + ",");
        if (linha == std::string::npos)
            return {};
        std::size_t inicio = linha + 1;
        for (int campo = 0; campo < 17 && inicio != std::string::npos; ++campo)
            inicio = csv.find(',', inicio) + 1;
        return csv.substr(inicio, csv.find(',', inicio) - inicio);
    }

    pid_t pid_ = 0;
    int porta_ = 0;
    std::string socket_;
};

const char* uriPostgres()
{
    const char* uri = std::getenv("NORVAK_BENCH_PG");
    return uri && *uri ? uri : nullptr;
}

// The first column of the first row of a query on the benchmark's PostgreSQL database.
std::optional<std::string> valorPostgres(const std::string& sql)
{
    PGconn* conn = PQconnectdb(uriPostgres());
    PGresult* r = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.c_str()) : nullptr;
    std::optional<std::string> valor;
    if (r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        valor = PQgetvalue(r, 0, 0);
    PQclear(r);
    PQfinish(conn);
    return valor;
}

// Stops or starts the benchmark's cluster (NORVAK_BENCH_PG_DADOS, from ./dev bench).
bool clusterPostgres(const char* acao)
{
    const char* dados = std::getenv("NORVAK_BENCH_PG_DADOS");
    if (!dados || !*dados)
        return false;
    const std::string como = getuid() == 0 ? "runuser -u nobody -- " : "";
    return std::system((como + "/usr/lib/postgresql/15/bin/pg_ctl -D '" + dados + "' -l '" + dados +
                        "/../log' -m fast -w -t 60 " + acao + " >/dev/null")
                           .c_str()) == 0;
}

// The two processes behind the balancer on the benchmark's PostgreSQL database, on fixed ports so that
// each can be started again where the balancer expects it.
struct ParBalanceado {
    int portas[2] = {Balanceador::portaLivre(), Balanceador::portaLivre()};
    std::unique_ptr<Servidor> processos[2];
    std::unique_ptr<Balanceador> balanceador;

    std::unique_ptr<Servidor> iniciar(int i) const
    {
        return std::make_unique<Servidor>(std::vector<std::string>{
            "--db", uriPostgres(), "--demo", "--port", std::to_string(portas[i]), "--parada-gradual", "2"});
    }
    bool iniciarTodos()
    {
        for (int i = 0; i < 2; ++i)
            processos[i] = iniciar(i);
        balanceador = std::make_unique<Balanceador>(std::vector<int>{portas[0], portas[1]});
        return balanceador->esperar("norvak1", "UP") && balanceador->esperar("norvak2", "UP");
    }
    // A client of the balancer, with the first process's session (good on either).
    httplib::Client cliente() const { return ::cliente(balanceador->base(), processos[0]->sessao()); }
};

// Clients that post at a steady total rate through the balancer, each posting under its key and
// retried as the client does: the form's attempts after pauses of 1, 2 and 4 s, then the outbox's
// every 5 s, while the fate is open (no answer, 503, 409 or 507 with Retry-After), for at most a minute.
class CargaRitmada {
public:
    struct Fim {
        std::string marca;
        int status = 0;
        double esperaTotalMs = 0; // from the first attempt to the last answer
        double maiorTentativaMs = 0;
        bool repetido = false;
        Relogio::time_point respondido;
    };

    CargaRitmada(const ParBalanceado& par, double porSegundo, std::string prefixo)
        : prefixo_(std::move(prefixo))
    {
        constexpr int quantos = 8;
        for (int c = 0; c < quantos; ++c)
            threads_.emplace_back([this, &par, c,
                                   intervalo = std::chrono::duration<double>(quantos / porSegundo)] {
                auto conexao = par.cliente();
                conexao.set_read_timeout(30, 0);
                conexao.set_connection_timeout(5, 0);
                std::mt19937_64 aleatorio(std::random_device{}());
                const std::int64_t material = 1010 + c;
                const std::string alvo = "/se1/estoque?pRegistro=" + std::to_string(material);
                auto proximo = Relogio::now();
                for (int n = 0; !parar_; ++n) {
                    proximo += std::chrono::duration_cast<Relogio::duration>(intervalo);
                    std::this_thread::sleep_until(proximo);
                    Fim fim;
                    fim.marca = prefixo_ + std::to_string(c) + "-" + std::to_string(n);
                    std::string corpo = corpoSaida(material);
                    corpo.replace(corpo.find("BENCH"), 5, fim.marca);
                    httplib::Headers enviados = cabecalhos;
                    enviados.emplace("Idempotency-Key", novaChave(aleatorio));
                    const auto inicio = Relogio::now();
                    for (int tentativa = 0;; ++tentativa) {
                        const auto antes = Relogio::now();
                        const auto r = conexao.Put(alvo, enviados, corpo, "application/json; charset=utf-8");
                        fim.maiorTentativaMs = std::max(fim.maiorTentativaMs, ms(Relogio::now() - antes));
                        fim.status = r ? r->status : 0;
                        const bool depois = r && r->has_header("Retry-After");
                        const bool aberto = fim.status == 0 || fim.status == 503 ||
                                            ((fim.status == 409 || fim.status == 507) && depois);
                        if (!aberto || Relogio::now() - inicio > std::chrono::minutes(1))
                            break;
                        fim.repetido = true;
                        std::this_thread::sleep_for(std::chrono::seconds(tentativa < 3 ? 1 << tentativa : 5));
                    }
                    fim.respondido = Relogio::now();
                    fim.esperaTotalMs = ms(fim.respondido - inicio);
                    std::lock_guard trava(trava_);
                    fins_.push_back(std::move(fim));
                }
            });
    }
    ~CargaRitmada() { terminar(); }

    // Stops the clients (each finishes its posting under way) and returns every posting's end.
    std::vector<Fim> terminar()
    {
        parar_ = true;
        for (auto& t : threads_)
            if (t.joinable())
                t.join();
        std::lock_guard trava(trava_);
        return fins_;
    }

    // Postings not booked, booked more than once, and not answered with success in the end.
    struct Contas {
        int perdidos = 0, dobrados = 0, erros = 0;
    };
    static Contas contar(const std::vector<Fim>& fins)
    {
        Contas contas;
        for (const auto& fim : fins) {
            const auto vezes =
                valorPostgres("SELECT count(*) FROM movimento WHERE observacao = '" + fim.marca + "'");
            const int n = vezes ? std::stoi(*vezes) : -1;
            contas.perdidos += fim.status == 200 && n == 0;
            contas.dobrados += n > 1;
            contas.erros += fim.status != 200;
        }
        return contas;
    }

private:
    std::string prefixo_;
    std::atomic<bool> parar_ = false;
    std::mutex trava_;
    std::vector<Fim> fins_;
    std::vector<std::thread> threads_;
};

// Keyed postings from 8 clients: one process straight, against two processes behind HAProxy, on the
// same PostgreSQL database (goals: at least 1.7 times the postings per second, p99 under 50 ms).
void BM_BalanceadorDoisProcessosPostgres(benchmark::State& estado)
{
    if (!uriPostgres())
        return estado.SkipWithError("NORVAK_BENCH_PG não definido (./dev bench cria um cluster)");
    ParBalanceado par;
    if (!par.iniciarTodos())
        return estado.SkipWithError("o HAProxy não deu os dois processos como ativos");
    for (auto _ : estado) {
        const Carga direto = carga(emTurnos({par.processos[0].get()}), true);
        const Carga balanceado = carga([&par](int) { return par.cliente(); }, true);
        estado.counters["um_processo_s"] = direto.porSegundo;
        estado.counters["um_processo_p99_ms"] = direto.p99Ms;
        estado.counters["balanceados_s"] = balanceado.porSegundo;
        estado.counters["balanceados_p99_ms"] = balanceado.p99Ms;
        estado.counters["razao"] = balanceado.porSegundo / direto.porSegundo; // at least 1.7
        estado.counters["recusadas"] = direto.recusadas + balanceado.recusadas;
    }
}
BENCHMARK(BM_BalanceadorDoisProcessosPostgres)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Both processes restarted one after the other (SIGTERM, start again once the other is up) under 200
// postings per second through the balancer (goals: none lost or doubled, no error seen by the retrying
// clients), with the longest wait for an answer.
void BM_ReinicioEmOndaPostgres(benchmark::State& estado)
{
    if (!uriPostgres())
        return estado.SkipWithError("NORVAK_BENCH_PG não definido (./dev bench cria um cluster)");
    ParBalanceado par;
    if (!par.iniciarTodos())
        return estado.SkipWithError("o HAProxy não deu os dois processos como ativos");
    for (auto _ : estado) {
        CargaRitmada carga(par, 200, "ONDA");
        std::this_thread::sleep_for(std::chrono::seconds(2)); // the load as it was before
        for (int i = 0; i < 2; ++i) {
            par.processos[i].reset();
            par.processos[i] = par.iniciar(i);
            if (!par.balanceador->esperar("norvak" + std::to_string(i + 1), "UP"))
                return estado.SkipWithError("um processo não voltou");
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const auto fins = carga.terminar();
        const auto contas = CargaRitmada::contar(fins);
        double maior = 0, maiorTentativa = 0;
        int repetidos = 0;
        for (const auto& fim : fins) {
            maior = std::max(maior, fim.esperaTotalMs);
            maiorTentativa = std::max(maiorTentativa, fim.maiorTentativaMs);
            repetidos += fim.repetido;
        }
        estado.counters["lancamentos"] = static_cast<double>(fins.size());
        estado.counters["perdidos"] = contas.perdidos;  // 0
        estado.counters["dobrados"] = contas.dobrados;  // 0
        estado.counters["erros_vistos"] = contas.erros; // 0
        estado.counters["tentados_de_novo"] = repetidos;
        estado.counters["maior_espera_ms"] = maior; // first attempt to answer, retries included
        estado.counters["maior_tentativa_ms"] = maiorTentativa;
    }
}
BENCHMARK(BM_ReinicioEmOndaPostgres)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// PostgreSQL stopped for 10 s under 200 postings per second through the balancer (goals: every
// request answered, 503 or success, within the client's 30 s; service back within 1 s of the database).
void BM_PostgresParado10sPostgres(benchmark::State& estado)
{
    if (!uriPostgres() || !std::getenv("NORVAK_BENCH_PG_DADOS"))
        return estado.SkipWithError("NORVAK_BENCH_PG e NORVAK_BENCH_PG_DADOS não definidos (./dev bench)");
    ParBalanceado par;
    if (!par.iniciarTodos())
        return estado.SkipWithError("o HAProxy não deu os dois processos como ativos");
    for (auto _ : estado) {
        CargaRitmada carga(par, 200, "PARADO");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        if (!clusterPostgres("stop"))
            return estado.SkipWithError("pg_ctl stop falhou");
        std::this_thread::sleep_for(std::chrono::seconds(10)); // the database away
        if (!clusterPostgres("start"))
            return estado.SkipWithError("pg_ctl start falhou");
        const auto voltou = Relogio::now();
        // The clients above wait their pauses between attempts; a posting every 20 ms finds when the
        // service is back.
        auto sonda = par.cliente();
        std::mt19937_64 aleatorio(std::random_device{}());
        for (int n = 0; Relogio::now() - voltou < std::chrono::seconds(30); ++n) {
            httplib::Headers enviados = cabecalhos;
            enviados.emplace("Idempotency-Key", novaChave(aleatorio));
            const auto r = sonda.Put("/se1/estoque?pRegistro=1020", enviados, corpoSaida(1020),
                                     "application/json; charset=utf-8");
            if (r && r->status == 200)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const double volta = ms(Relogio::now() - voltou);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const auto fins = carga.terminar();
        const auto contas = CargaRitmada::contar(fins);
        double maiorTentativa = 0;
        auto primeiroDepois = Relogio::time_point::max();
        for (const auto& fim : fins) {
            maiorTentativa = std::max(maiorTentativa, fim.maiorTentativaMs);
            if (fim.status == 200 && fim.respondido >= voltou)
                primeiroDepois = std::min(primeiroDepois, fim.respondido);
        }
        estado.counters["lancamentos"] = static_cast<double>(fins.size());
        estado.counters["maior_tentativa_ms"] = maiorTentativa; // under 30 000: every one answered
        estado.counters["volta_ms"] = volta;                    // under 1000
        // What the clients saw, after their pauses.
        estado.counters["volta_clientes_ms"] =
            primeiroDepois == Relogio::time_point::max() ? -1 : ms(primeiroDepois - voltou);
        estado.counters["perdidos"] = contas.perdidos;
        estado.counters["dobrados"] = contas.dobrados;
        estado.counters["erros_vistos"] = contas.erros;
    }
}
BENCHMARK(BM_PostgresParado10sPostgres)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Postings per second with --metricas against without, on two SQLite servers in short pairs, each
// first in every other pair; the median of the pairs' ratios (goal: at least 0.97), and the server's
// processor time per posting of each.
void BM_CustoDasMetricasSqlite(benchmark::State& estado)
{
    const auto pasta = pastaTemporaria();
    Servidor sem({"--db", (pasta / "sem-metricas.db").string(), "--demo"});
    Servidor com({"--db", (pasta / "com-metricas.db").string(), "--demo", "--metricas", "0"});
    constexpr int pares = 20;
    constexpr int porCliente = 50;
    for (auto _ : estado) {
        std::vector<double> razoes;
        double cpuSem = 0, cpuCom = 0, semS = 0, comS = 0;
        for (int p = 0; p < pares; ++p) {
            Carga cargas[2];
            for (const int i : {p % 2, 1 - p % 2}) {
                const Servidor& alvo = i == 0 ? sem : com;
                const double antes = alvo.cpuSegundos();
                cargas[i] = carga(emTurnos({&alvo}), true, porCliente);
                (i == 0 ? cpuSem : cpuCom) += alvo.cpuSegundos() - antes;
            }
            semS += cargas[0].porSegundo;
            comS += cargas[1].porSegundo;
            razoes.push_back(cargas[1].porSegundo / cargas[0].porSegundo);
        }
        std::sort(razoes.begin(), razoes.end());
        const double lancamentos = static_cast<double>(pares) * clientes * porCliente;
        estado.counters["sem_metricas_s"] = semS / pares;
        estado.counters["com_metricas_s"] = comS / pares;
        estado.counters["razao"] = (razoes[pares / 2 - 1] + razoes[pares / 2]) / 2; // at least 0.97
        estado.counters["cpu_sem_us"] = cpuSem / lancamentos * 1e6;
        estado.counters["cpu_com_us"] = cpuCom / lancamentos * 1e6;
    }
}
BENCHMARK(BM_CustoDasMetricasSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(pastaTemporaria());
    return 0;
}
