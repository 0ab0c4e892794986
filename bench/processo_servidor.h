#pragma once
// What the benchmarks of the reference server share: the server as a process of its own with the
// session of a login, an HTTP client as the client sets its connection, the SQLite server over the
// 100 000-material database, and the temporary folder of the run (removed at exit).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Relogio = std::chrono::steady_clock;

double ms(Relogio::duration d);
// The value below which the share q of the times fall (0.5: the median).
double quantil(std::vector<double> tempos, double q);

// Times of two kinds taken in turns: their means (<a>_ms, <b>_ms) and the ratio of those (razao), and
// their medians (<a>_mediana_ms, <b>_mediana_ms) and the ratio of those (razao_medianas), which a load
// that the machine's other work adds to a few rounds does not move. Nothing when a kind has no time.
void relatarPar(benchmark::State& estado, const std::string& a, const std::vector<double>& temposA,
                const std::string& b, const std::vector<double>& temposB);

// The run's own folder, removed at exit after the servers kept for the run (made after it, they are
// stopped before it goes).
std::filesystem::path pastaTemporaria();

// On its own kept-alive connection, with Nagle's algorithm off, as the client's; with the session's
// token when given.
httplib::Client cliente(const std::string& base, const std::string& sessao = {});
extern const httplib::Headers cabecalhos;
extern const std::string loginGerente;

// One norvak-servidor process on a free loopback port, stopped with SIGTERM at the end, with the
// session of a login as gerente. Ends the program when the server does not start.
class ProcessoServidor {
public:
    explicit ProcessoServidor(std::vector<std::string> argumentos);
    ~ProcessoServidor();
    ProcessoServidor(const ProcessoServidor&) = delete;
    ProcessoServidor& operator=(const ProcessoServidor&) = delete;

    // The process's processor time so far (user and system), in seconds.
    double cpuSegundos() const;
    const std::string& base() const { return base_; }
    const std::string& sessao() const { return sessao_; }
    // A new connection that carries the session.
    httplib::Client cliente() const { return ::cliente(base_, sessao_); }

private:
    pid_t pid_ = 0;
    std::string base_;
    std::string sessao_;
};

// The SQLite server for the whole run, over a database made with --demo-grande 100000.
ProcessoServidor& servidorSqlite();
std::filesystem::path bancoDoServidorSqlite();

// A stock exit of 0.5 from the material, as the client's form posts it.
std::string corpoSaida(std::int64_t material);
