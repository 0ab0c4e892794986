#include "codigos/escolha_formato_camera.h"

#include <cmath>
#include <tuple>

namespace {
bool lidoSemConversao(QVideoFrameFormat::PixelFormat pixel)
{
    return pixel != QVideoFrameFormat::Format_Jpeg && pixel != QVideoFrameFormat::Format_Invalid;
}

// Smaller is better: a format read without conversion, fast enough, then the size nearest the ideal
// (by pixel count, on a log scale, so half the pixels is as far as twice as many), then more frames.
auto custo(const FormatoCamera& f)
{
    const double pixels = double(f.resolucao.width()) * f.resolucao.height();
    const double ideal = double(EscolhaFormatoCamera::ideal.width()) * EscolhaFormatoCamera::ideal.height();
    return std::tuple(!lidoSemConversao(f.pixel), f.quadrosPorSegundo < EscolhaFormatoCamera::quadrosMinimos,
                      std::abs(std::log(pixels / ideal)), -f.quadrosPorSegundo);
}
} // namespace

namespace EscolhaFormatoCamera {
int escolher(const QList<FormatoCamera>& formatos)
{
    int melhor = -1;
    for (int i = 0; i < formatos.size(); ++i) {
        if (formatos[i].resolucao.isEmpty())
            continue;
        if (melhor < 0 || custo(formatos[i]) < custo(formatos[melhor]))
            melhor = i;
    }
    return melhor;
}
} // namespace EscolhaFormatoCamera
