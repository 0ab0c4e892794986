// The client's start against a bare Qt Quick Material window of the same size (janela_nua), each in
// fresh processes, in turns, so that the load of a shared machine falls on both alike: the time from
// launching the process to its first frame (the client's is the splash screen), and its resident
// memory once its screen has been idle a moment (the client's: the login screen, after the splash).
// Beside them the bare window with the splash's three lines of text (janela_nua --textos): on a
// renderer that compiles each kind of drawing into machine code when it is first used (Mesa's
// llvmpipe, with no graphics card), any text costs this much, and no client that shows one can start
// below it. And the client's login screen drawn by that window with Qt's controls alone (janela_nua
// --login): what Qt costs to show the same screen, so that what is left is the client's own. Medians
// of the processes and of each turn's ratios. The windows may be another build's, started through an
// emulator (./dev bench arm64: NORVAK_JANELA_NUA, NORVAK_JANELA_CLIENTE, and NORVAK_EMULADOR, its
// command and options separated by spaces): both alike, so that their ratios still compare.
#include "lancar_processo.h"
#include "relogio.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int rodadas = 7;

// The command that starts a window: the emulator's words, then the program (the environment's, or
// this build's) and its arguments.
std::vector<std::string> comando(const char* variavel, const char* desteBuild,
                                 std::vector<std::string> argumentos)
{
    std::vector<std::string> palavras = palavrasDoEmulador();
    const char* outro = std::getenv(variavel);
    palavras.push_back(outro && *outro ? outro : desteBuild);
    palavras.insert(palavras.end(), argumentos.begin(), argumentos.end());
    return palavras;
}
std::vector<std::string> janelaNua(std::vector<std::string> argumentos = {})
{
    return comando("NORVAK_JANELA_NUA", JANELA_NUA, std::move(argumentos));
}

struct Inicio {
    double primeiroQuadroMs = 0;
    double rssMb = 0;
};

Inicio medir(std::vector<std::string> argumentos)
{
    pid_t pid = 0;
    const std::int64_t lancado = relogioNs();
    FILE* linhas = lancarComSaida(std::move(argumentos), pid);
    long long quadro = 0;
    long rss = 0;
    const bool lido = std::fscanf(linhas, "%lld %ld", &quadro, &rss) == 2;
    std::fclose(linhas);
    waitpid(pid, nullptr, 0);
    if (!lido)
        return {};
    return {static_cast<double>(quadro - lancado) / 1e6, static_cast<double>(rss) / 1024.0};
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_InicioJanela(benchmark::State& estado)
{
    std::vector<double> quadroNua, rssNua, quadroTextos, rssTextos, quadroLogin, rssLogin, quadroCliente,
        rssCliente;
    std::vector<double> quadroRazao, rssRazao, quadroRazaoTextos, rssRazaoTextos, rssRazaoLogin;
    for (auto _ : estado) {
        for (int i = 0; i < rodadas; ++i) {
            const Inicio nua = medir(janelaNua());
            const Inicio textos = medir(janelaNua({"--textos"}));
            const Inicio login = medir(janelaNua({"--login"}));
            const Inicio cliente = medir(comando("NORVAK_JANELA_CLIENTE", JANELA_CLIENTE, {}));
            if (nua.primeiroQuadroMs <= 0 || textos.primeiroQuadroMs <= 0 || login.primeiroQuadroMs <= 0 ||
                cliente.primeiroQuadroMs <= 0)
                return estado.SkipWithError("uma janela não mostrou um quadro");
            quadroNua.push_back(nua.primeiroQuadroMs);
            rssNua.push_back(nua.rssMb);
            quadroTextos.push_back(textos.primeiroQuadroMs);
            rssTextos.push_back(textos.rssMb);
            quadroLogin.push_back(login.primeiroQuadroMs);
            rssLogin.push_back(login.rssMb);
            quadroCliente.push_back(cliente.primeiroQuadroMs);
            rssCliente.push_back(cliente.rssMb);
            quadroRazao.push_back(cliente.primeiroQuadroMs / nua.primeiroQuadroMs);
            rssRazao.push_back(cliente.rssMb / nua.rssMb);
            quadroRazaoTextos.push_back(cliente.primeiroQuadroMs / textos.primeiroQuadroMs);
            rssRazaoTextos.push_back(cliente.rssMb / textos.rssMb);
            rssRazaoLogin.push_back(cliente.rssMb / login.rssMb);
        }
    }
    estado.counters["nua_quadro_ms"] = mediana(quadroNua);
    estado.counters["nua_rss_MB"] = mediana(rssNua);
    estado.counters["textos_quadro_ms"] = mediana(quadroTextos);
    estado.counters["textos_rss_MB"] = mediana(rssTextos);
    estado.counters["login_qt_quadro_ms"] = mediana(quadroLogin);
    estado.counters["login_qt_rss_MB"] = mediana(rssLogin);
    estado.counters["cliente_quadro_ms"] = mediana(quadroCliente);
    estado.counters["cliente_rss_MB"] = mediana(rssCliente);
    estado.counters["quadro_razao"] = mediana(quadroRazao);
    estado.counters["rss_razao"] = mediana(rssRazao);
    estado.counters["quadro_razao_textos"] = mediana(quadroRazaoTextos);
    estado.counters["rss_razao_textos"] = mediana(rssRazaoTextos);
    // The login screens only: the client's first frame is its splash, the copy's its login screen.
    estado.counters["rss_razao_login_qt"] = mediana(rssRazaoLogin);
}
BENCHMARK(BM_InicioJanela)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
