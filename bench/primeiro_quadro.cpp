#include "primeiro_quadro.h"

#include "relogio.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// What the renderer sets up after a screen's first frame comes in over the next ones: memory is read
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

struct Medida {
    std::int64_t primeiroQuadro = 0;
    bool lendoMemoria = false;
};

} // namespace

void relatarPrimeiroQuadro(QQmlApplicationEngine& motor, const char* pronta)
{
    QObject::connect(&motor, &QQmlApplicationEngine::objectCreated, &motor, [pronta](QObject* raiz) {
        auto* janela = qobject_cast<QQuickWindow*>(raiz);
        if (!janela)
            qFatal("a janela não abriu");
        auto medida = std::make_shared<Medida>();
        // Swapped on the render thread, handled here on the window's.
        QObject::connect(janela, &QQuickWindow::frameSwapped, janela, [medida, janela, pronta] {
            if (medida->primeiroQuadro == 0)
                medida->primeiroQuadro = relogioNs();
            if (medida->lendoMemoria || (pronta && !janela->property(pronta).toBool()))
                return;
            medida->lendoMemoria = true;
            QTimer::singleShot(assentarMs, janela, [medida] {
                std::printf("%lld %ld\n", static_cast<long long>(medida->primeiroQuadro), rssKb());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    });
}
