// The reference server's brake on guessed passwords, as a real process on loopback: a right login
// from one address while another address is refused for guessing, beside the same login with nobody
// guessing and the password check alone; on SQLite and, when NORVAK_BENCH_PG names a database, on
// PostgreSQL.
#include "processo_servidor.h"

#include "rotas/senha.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// A right login from 127.0.0.2 while 4 connections from 127.0.0.4 keep guessing the same user's
// password (and are refused with 429), against the same login before the guessing starts; on SQLite
// (the brake in memory) or on PostgreSQL (the brake's counts in the database). Not from 127.0.0.1,
// which the other server benchmarks log in from: on PostgreSQL the refusal outlives this program.
void loginDuranteFreio(benchmark::State& estado, const std::string& banco)
{
    ProcessoServidor servidor({"--db", banco, "--demo"});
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
            c.set_interface("127.0.0.4");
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

} // namespace

BENCHMARK_MAIN();
