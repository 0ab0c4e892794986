// The reference server's 100 000-material list over HTTPS against the same list over plain HTTP, each
// from a process of its own on a kept-alive connection.
// Each figure beside its floor measured in the same run (the machine is shared: compare ratios, not
// absolute figures).
#include "processo_servidor.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
        sqlite3_open(bancoDoServidorSqlite().string().c_str(), &db);
        sqlite3_exec(db, ("VACUUM INTO '" + copia + "'").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string openssl =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        chave + "' -out '" + certificado + "' 2>/dev/null";
    if (std::system(openssl.c_str()) != 0)
        return estado.SkipWithError("openssl não criou o certificado");
    ProcessoServidor tls({"--db", copia, "--tls-cert", certificado, "--tls-key", chave});
    auto https = tls.cliente();
    auto http = servidorSqlite().cliente();
    const std::string alvo = "/se1/estoque?pLista=";
    // The first answers build the lists and open the connections (and the TLS session).
    const auto a = https.Get(alvo, cabecalhos);
    const auto b = http.Get(alvo, cabecalhos);
    if (!a || !b || a->status != 200 || b->status != 200)
        return estado.SkipWithError("lista recusada");
    std::vector<double> httpsMs, httpMs;
    // One read into a body buffer sized once and kept, as the client's own is: the bench's
    // allocations (a new body string growing for each answer, given back at the end of a round)
    // made every other round slow, whichever the protocol. The body's size, 0 when refused.
    std::string corpo;
    corpo.reserve(2 * a->body.size());
    const auto ler = [&alvo, &corpo](httplib::Client& c, std::vector<double>& tempos) -> std::size_t {
        corpo.clear();
        const auto inicio = Relogio::now();
        const auto r = c.Get(alvo, cabecalhos, [&corpo](const char* dados, std::size_t tamanho) {
            corpo.append(dados, tamanho);
            return true;
        });
        tempos.push_back(ms(Relogio::now() - inicio));
        return r && r->status == 200 ? corpo.size() : 0;
    };
    const double cpuHttpsAntes = tls.cpuSegundos(), cpuHttpAntes = servidorSqlite().cpuSegundos();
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
    relatarPar(estado, "https", httpsMs, "http", httpMs);
    // The servers' processor time per list, which neither the machine's other load nor where the
    // scheduler puts the two ends of the connection moves much.
    const auto listas = static_cast<double>(httpsMs.size());
    const double cpuHttps = (tls.cpuSegundos() - cpuHttpsAntes) / listas * 1e3;
    const double cpuHttp = (servidorSqlite().cpuSegundos() - cpuHttpAntes) / listas * 1e3;
    estado.counters["https_cpu_ms"] = cpuHttps;
    estado.counters["http_cpu_ms"] = cpuHttp;
    estado.counters["razao_cpu"] = cpuHttps / cpuHttp;
}
BENCHMARK(BM_ListaHttpsContraHttp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

} // namespace

BENCHMARK_MAIN();
