// The client's start against a bare Qt Quick Material window of the same size (janela_nua), each
// in fresh processes (the client: this program run again with --cliente): the time from launching
// the process to its first frame, and its resident memory once that first screen (the login
// screen, for the client) has been idle a moment. Ratios against the bare window, from one run.
#include "infra/aplicacao.h"
#include "lancar_processo.h"
#include "primeiro_quadro.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {

constexpr int rodadas = 5;

// In the child: the client as its main starts it, straight to the login screen.
int abrirCliente(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    QApplication app(argc, argv); // Qt Charts needs it, as in the client's main
    QStandardPaths::setTestModeEnabled(true);
    Aplicacao::configurar(app);
    QQmlApplicationEngine motor;
    relatarPrimeiroQuadro(motor);
    Aplicacao::configurarMotor(motor);
    // Without the splash's wait: the first frame is the login screen's.
    motor.setInitialProperties({{u"esperaInicialMs"_qs, 0}});
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    return app.exec();
}

struct Inicio {
    double primeiroQuadroMs;
    double rssMb;
};

Inicio medir(const std::string& programa, const char* opcao)
{
    std::vector<std::string> argumentos = {programa};
    if (opcao)
        argumentos.emplace_back(opcao);
    pid_t pid = 0;
    const std::int64_t lancado = relogioNs();
    FILE* linhas = lancarComSaida(std::move(argumentos), pid);
    long long quadro = 0;
    long rss = 0;
    const bool lido = std::fscanf(linhas, "%lld %ld", &quadro, &rss) == 2;
    std::fclose(linhas);
    waitpid(pid, nullptr, 0);
    if (!lido)
        return {0, 0};
    return {static_cast<double>(quadro - lancado) / 1e6, static_cast<double>(rss) / 1024.0};
}

std::string programa;
Inicio nua{};

// Arg 0: the bare window; 1: the client, to the login screen. Medians of a few fresh processes.
void BM_InicioJanela(benchmark::State& estado)
{
    const bool norvak = estado.range(0) == 1;
    std::vector<double> quadros, rss;
    for (auto _ : estado) {
        for (int i = 0; i < rodadas; ++i) {
            const Inicio inicio = norvak ? medir(programa, "--cliente") : medir(JANELA_NUA, nullptr);
            if (inicio.primeiroQuadroMs <= 0)
                return estado.SkipWithError("a janela não mostrou um quadro");
            quadros.push_back(inicio.primeiroQuadroMs);
            rss.push_back(inicio.rssMb);
        }
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const Inicio medido{mediana(quadros), mediana(rss)};
    if (!norvak)
        nua = medido;
    estado.counters["primeiro_quadro_ms"] = medido.primeiroQuadroMs;
    estado.counters["rss_MB"] = medido.rssMb;
    if (norvak && nua.primeiroQuadroMs > 0) {
        estado.counters["quadro_razao"] = medido.primeiroQuadroMs / nua.primeiroQuadroMs;
        estado.counters["rss_razao"] = medido.rssMb / nua.rssMb;
    }
}
BENCHMARK(BM_InicioJanela)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--cliente") == 0)
        return abrirCliente(argc, argv);
    char caminho[4096] = {};
    if (const auto n = readlink("/proc/self/exe", caminho, sizeof caminho - 1); n > 0)
        programa.assign(caminho, static_cast<std::size_t>(n));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
