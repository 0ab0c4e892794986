// The main of the benchmarks that run the client's own application: its memory settings, its
// QApplication configured as the client's main configures it, and test-mode folders, so that nothing
// a benchmark keeps lands among the user's files.
#include "infra/aplicacao.h"

#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Aplicacao::configurar(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
