/*
 * Runs the registered benchmarks inside a live QApplication, so the order of the setup calls
 * matters.
 */
#include "benchmarks_desenhados.h"

#include "infra/aplicacao.h"

#include <QApplication>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

int rodarBenchmarksDesenhados(int argc, char** argv, const std::function<void()>& antesDeSair)
{
    Aplicacao::configurarMemoria();
    // No display is needed: the frame is drawn offscreen by the software renderer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Quick takes the graphics API only before the first window is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    Aplicacao::configurar(app);
    // QApplication has already taken its own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    antesDeSair();
    return 0;
}
