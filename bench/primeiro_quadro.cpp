#include "primeiro_quadro.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// What the renderer sets up after the first frame comes in over the next ones: memory is read
// this long after it.
constexpr int assentarMs = 1500;

long rssKb()
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return std::stol(linha.substr(6));
    return 0;
}

} // namespace

std::int64_t relogioNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void relatarPrimeiroQuadro(QQmlApplicationEngine& motor)
{
    QObject::connect(&motor, &QQmlApplicationEngine::objectCreated, &motor, [](QObject* raiz) {
        auto* janela = qobject_cast<QQuickWindow*>(raiz);
        if (!janela)
            qFatal("a janela não abriu");
        auto primeiro = std::make_shared<std::int64_t>(0);
        QObject::connect(janela, &QQuickWindow::frameSwapped, janela, [primeiro, janela] {
            if (*primeiro != 0)
                return;
            *primeiro = relogioNs();
            QTimer::singleShot(assentarMs, janela, [primeiro] {
                std::printf("%lld %ld\n", static_cast<long long>(*primeiro), rssKb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    });
}
