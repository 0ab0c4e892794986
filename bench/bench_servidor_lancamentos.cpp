// The reference server's postings, as real processes on loopback:
// - stock exits from 8 clients at once (each on its own material): postings per second and the
//   99th percentile of their times, against raw SQLite doing one posting per transaction with the
//   server's settings (WAL, synchronous=FULL) on the same disk;
// - the same exits each under an Idempotency-Key of its own against exits without one, in turns on
//   the same server: postings per second of each and their ratio;
// - the same postings on PostgreSQL with one and with two server processes, when NORVAK_BENCH_PG
//   names a database (./dev bench starts a throwaway cluster for it);
// - keyed postings through HAProxy (the packaged example) to two processes against one process
//   straight; both restarted one after the other, and PostgreSQL stopped for 10 s, under 200 postings
//   per second from clients that retry as the client does;
// - postings with --metricas against without.
// Each figure beside its floor measured in the same run (the machine is shared: compare ratios, not
// absolute figures).
#include "processo_servidor.h"

#include "lancar_processo.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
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

// The connection of each client (numbered from 0) to where it posts.
using AbrirConexao = std::function<httplib::Client(int cliente)>;
// The clients take the servers in turn.
AbrirConexao emTurnos(std::vector<const ProcessoServidor*> servidores)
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
        const Carga c = carga(emTurnos({&servidorComLista()}));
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
                (comChaveAgora ? com : sem) =
                    carga(emTurnos({&servidorComLista()}), comChaveAgora, porCliente);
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
        relatar(estado, carga(emTurnos(servidores)));
}
BENCHMARK(BM_LancamentosConcorrentesPostgres)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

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
        // From an address of its own, the one the processes read PROXY headers from; the benchmark's
        // own connections to a process come straight from 127.0.0.1.
        trocar("default-server send-proxy-v2", "default-server send-proxy-v2 source 127.0.0.2");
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
    std::unique_ptr<ProcessoServidor> processos[2];
    std::unique_ptr<Balanceador> balanceador;

    std::unique_ptr<ProcessoServidor> iniciar(int i) const
    {
        return std::make_unique<ProcessoServidor>(
            std::vector<std::string>{"--db", uriPostgres(), "--demo", "--port", std::to_string(portas[i]),
                                     "--parada-gradual", "2", "--balanceador", "127.0.0.2"});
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
    ProcessoServidor sem({"--db", (pasta / "sem-metricas.db").string(), "--demo"});
    ProcessoServidor com({"--db", (pasta / "com-metricas.db").string(), "--demo", "--metricas", "0"});
    constexpr int pares = 20;
    constexpr int porCliente = 50;
    for (auto _ : estado) {
        std::vector<double> razoes;
        double cpuSem = 0, cpuCom = 0, semS = 0, comS = 0;
        for (int p = 0; p < pares; ++p) {
            Carga cargas[2];
            for (const int i : {p % 2, 1 - p % 2}) {
                const ProcessoServidor& alvo = i == 0 ? sem : com;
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

BENCHMARK_MAIN();
