// Reading codes from camera frames: 200 generated 1280 x 720 pictures (every stock format, turned,
// tilted, out of focus, noisy, unevenly lit; the same set on every run) handed to the reader as NV12
// frames, as a camera gives them. Prints the median time per frame (goal: at most 25 ms on one core),
// the share read right (goal: at least 95 %) and read wrong (goal: none), per format, and what the
// first pass alone reads. The process is held to one core.
#include "amostras_leitura.h"
#include "quadro_video.h"

#include "codigos/decodificador_quadro.h"
#include "codigos/luminancia_quadro.h"

#include <QGuiApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <sched.h>

namespace {
struct Amostra {
    AmostraLeitura origem;
    QVideoFrame quadro;
};

const std::vector<Amostra>& amostras()
{
    static const std::vector<Amostra> lista = [] {
        std::vector<Amostra> a;
        for (AmostraLeitura& origem : amostrasLeitura(200, 29)) {
            QVideoFrame quadro = quadroDeVideo(origem.quadro, QVideoFrameFormat::Format_NV12);
            a.push_back({std::move(origem), std::move(quadro)});
        }
        return a;
    }();
    return lista;
}

struct Contagem {
    int certos = 0;
    int errados = 0;
    int total = 0;
};

void contar(Contagem& c, const QList<CodigoNoQuadro>& lidos, const QString& esperado)
{
    ++c.total;
    bool certo = false;
    for (const CodigoNoQuadro& l : lidos) {
        certo = certo || l.texto == esperado;
        c.errados += l.texto == esperado ? 0 : 1;
    }
    c.certos += certo ? 1 : 0;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One frame per iteration, the set in turn; each frame's time kept for the median.
void BM_LerQuadro1280x720(benchmark::State& estado)
{
    const auto& lista = amostras();
    std::vector<double> tempos;
    size_t i = 0;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DecodificadorQuadro::ler(lista[i % lista.size()].quadro));
        tempos.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        ++i;
    }
    estado.counters["mediana_ms"] = mediana(tempos);
}

// A frame with no code in it: every pass runs.
void BM_QuadroSemCodigo(benchmark::State& estado)
{
    QImage vazio(1280, 720, QImage::Format_Grayscale8);
    vazio.fill(QColor(120, 120, 120));
    const QVideoFrame quadro = quadroDeVideo(vazio, QVideoFrameFormat::Format_NV12);
    for (auto _ : estado)
        benchmark::DoNotOptimize(DecodificadorQuadro::ler(quadro));
}

void relatarTaxas()
{
    std::map<QString, Contagem> porFormato;
    Contagem todos;
    Contagem primeira;
    for (const Amostra& a : amostras()) {
        const QList<CodigoNoQuadro> lidos = DecodificadorQuadro::ler(a.quadro);
        contar(todos, lidos, a.origem.esperado);
        contar(porFormato[QString::fromLatin1(ZXing::ToString(a.origem.formato))], lidos, a.origem.esperado);
        const LuminanciaQuadro luminancia(a.quadro);
        contar(primeira, DecodificadorQuadro::primeiraPassagem(*luminancia.vista()), a.origem.esperado);
    }
    std::printf(
        "Leitura de %d imagens geradas: %d certas (%.1f %%, meta: ao menos 95 %%), %d erradas (meta: 0)\n",
        todos.total, todos.certos, 100.0 * todos.certos / todos.total, todos.errados);
    std::printf("Só a primeira passagem: %d certas (%.1f %%), %d erradas\n", primeira.certos,
                100.0 * primeira.certos / primeira.total, primeira.errados);
    for (const auto& [formato, c] : porFormato)
        std::printf("  %-11s %2d de %2d (%.0f %%), %d erradas\n", qPrintable(formato), c.certos, c.total,
                    100.0 * c.certos / c.total, c.errados);
}
} // namespace

BENCHMARK(BM_LerQuadro1280x720)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_QuadroSemCodigo)->Unit(benchmark::kMillisecond)->MinTime(1);

int main(int argc, char** argv)
{
    // One core, as the goal asks.
    cpu_set_t nucleo;
    CPU_ZERO(&nucleo);
    CPU_SET(sched_getcpu(), &nucleo);
    sched_setaffinity(0, sizeof(nucleo), &nucleo);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    amostras();
    relatarTaxas();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
