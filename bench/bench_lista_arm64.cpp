// The stock list screen at a phone's size (400 × 800) with the demo data and 10 000 more materials, as
// the arm64 phone pictures show it: the time from opening it to its first page drawn, and from a
// search keystroke to its page drawn (janela_lista), of this machine's client and of the arm64
// client's (NORVAK_JANELA_LISTA_ARM64, started through NORVAK_EMULADOR: ./dev bench arm64), each in
// fresh processes, in turns, against one reference server of this build, which so serves both alike.
// Medians of the processes and of each turn's ratios, arm64 over amd64; under an emulator only the
// ratios mean anything.
#include "lancar_processo.h"
#include "processo_servidor.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int rodadas = 3;

struct Tempos {
    double paginaMs = 0;
    double teclaMs = 0;
};

// One process of the list window: the medians it prints, or none when it printed none.
std::optional<Tempos> medir(std::vector<std::string> comando)
{
    pid_t pid = 0;
    std::FILE* linhas = lancarComSaida(std::move(comando), pid);
    Tempos tempos;
    const bool lido = std::fscanf(linhas, "%lf %lf", &tempos.paginaMs, &tempos.teclaMs) == 2;
    std::fclose(linhas);
    waitpid(pid, nullptr, 0);
    if (!lido)
        return std::nullopt;
    return tempos;
}

void BM_ListaNoTelefone(benchmark::State& estado)
{
    std::vector<double> paginaAmd64, paginaArm64, teclaAmd64, teclaArm64, paginaRazao, teclaRazao;
    for (auto _ : estado) {
        const char* arm64 = std::getenv("NORVAK_JANELA_LISTA_ARM64");
        if (!arm64 || !*arm64) {
            estado.SkipWithError("sem NORVAK_JANELA_LISTA_ARM64, a janela da lista do build arm64");
            break;
        }
        ProcessoServidor servidor(
            {"--db", (pastaTemporaria() / "telefone.db").string(), "--demo", "--demo-grande", "10000"});
        const std::string porta = servidor.base().substr(servidor.base().rfind(':') + 1);
        std::vector<std::string> comandoArm64 = palavrasDoEmulador();
        comandoArm64.insert(comandoArm64.end(), {arm64, porta});
        for (int i = 0; i < rodadas; ++i) {
            const auto deste = medir({JANELA_LISTA, porta});
            const auto emulado = medir(comandoArm64);
            if (!deste || !emulado) {
                estado.SkipWithError("uma janela não mediu a lista");
                return;
            }
            paginaAmd64.push_back(deste->paginaMs);
            paginaArm64.push_back(emulado->paginaMs);
            teclaAmd64.push_back(deste->teclaMs);
            teclaArm64.push_back(emulado->teclaMs);
            paginaRazao.push_back(emulado->paginaMs / deste->paginaMs);
            teclaRazao.push_back(emulado->teclaMs / deste->teclaMs);
        }
    }
    if (paginaRazao.empty())
        return;
    estado.counters["amd64_primeira_pagina_ms"] = quantil(paginaAmd64, 0.5);
    estado.counters["arm64_primeira_pagina_ms"] = quantil(paginaArm64, 0.5);
    estado.counters["primeira_pagina_razao"] = quantil(paginaRazao, 0.5);
    estado.counters["amd64_tecla_busca_ms"] = quantil(teclaAmd64, 0.5);
    estado.counters["arm64_tecla_busca_ms"] = quantil(teclaArm64, 0.5);
    estado.counters["tecla_busca_razao"] = quantil(teclaRazao, 0.5);
}
BENCHMARK(BM_ListaNoTelefone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
