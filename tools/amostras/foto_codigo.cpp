#include "foto_codigo.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The quiet zone the formats ask for around the code, in modules.
qreal margemModulos(const CodigoBarras& codigo)
{
    return codigo.linear() ? 10 : 4;
}

// A separable Gaussian blur of a grey picture.
void desfocar(QImage& imagem, qreal sigma)
{
    if (sigma <= 0.05)
        return;
    const int raio = int(std::ceil(sigma * 3));
    std::vector<float> nucleo(size_t(2 * raio + 1));
    float soma = 0;
    for (int i = -raio; i <= raio; ++i)
        soma += nucleo[size_t(i + raio)] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
    for (float& n : nucleo)
        n /= soma;
    const int w = imagem.width(), h = imagem.height();
    std::vector<float> meio(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar* linha = imagem.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int k = -raio; k <= raio; ++k)
                v += nucleo[size_t(k + raio)] * linha[std::clamp(x + k, 0, w - 1)];
            meio[size_t(y) * size_t(w) + size_t(x)] = v;
        }
    }
    for (int y = 0; y < h; ++y) {
        uchar* linha = imagem.scanLine(y);
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int k = -raio; k <= raio; ++k)
                v += nucleo[size_t(k + raio)] *
                     meio[size_t(std::clamp(y + k, 0, h - 1)) * size_t(w) + size_t(x)];
            linha[x] = uchar(std::lround(std::clamp(v, 0.f, 255.f)));
        }
    }
}

// Light falling off towards one corner, and sensor noise, on every pixel. The noise is drawn from a
// table of normal values walked from a random start: a fresh draw per pixel would cost most of the
// picture's time.
void iluminarComRuido(QImage& imagem, qreal sombra, qreal ruido, std::mt19937& aleatorio)
{
    constexpr size_t tamanhoTabela = 1 << 16;
    std::vector<float> tabela(tamanhoTabela);
    std::normal_distribution<float> normal(0, float(ruido));
    for (float& v : tabela)
        v = ruido > 0 ? normal(aleatorio) : 0.f;
    std::minstd_rand passo(aleatorio());
    const int w = imagem.width(), h = imagem.height();
    const qreal diagonal = std::hypot(w, h);
    for (int y = 0; y < h; ++y) {
        uchar* linha = imagem.scanLine(y);
        size_t indice = passo() % tamanhoTabela;
        for (int x = 0; x < w; ++x) {
            const qreal luz = 1 - sombra * std::hypot(x, y) / diagonal;
            const float v = float(linha[x] * luz) + tabela[(indice + size_t(x) * 7919) % tamanhoTabela];
            linha[x] = uchar(std::lround(std::clamp(v, 0.f, 255.f)));
        }
    }
}
} // namespace

QImage fotografarCodigo(const CodigoBarras& codigo, const ParametrosFoto& p, std::mt19937& aleatorio)
{
    QImage imagem(p.quadro, QImage::Format_Grayscale8);
    // The label lies on a darker surface (a box, a shelf).
    imagem.fill(QColor::fromRgb(p.branco / 2, p.branco / 2, p.branco / 2));

    // A linear code gets bars a third of its width high, as printed codes have.
    const qreal margem = margemModulos(codigo);
    const qreal largura = (codigo.colunas() + 2 * margem) * p.modulo;
    const qreal alturaCodigo = codigo.linear() ? std::max(codigo.colunas() * 0.3, 20.0) : codigo.linhas();
    const qreal altura = (alturaCodigo + 2 * margem) * p.modulo;
    const QRectF etiqueta(-largura / 2, -altura / 2, largura, altura);
    const QRectF areaCodigo =
        etiqueta.adjusted(margem * p.modulo, margem * p.modulo, -margem * p.modulo, -margem * p.modulo);

    // The label's corners turned in space about an axis in its plane, then projected through a
    // pinhole at the focal length: the far side shrinks as far as the label's size against its distance
    // makes it, the near side grows.
    const qreal teta = qDegreesToRadians(p.inclinacao);
    const qreal fi = qDegreesToRadians(p.eixoInclinacao);
    const qreal ux = std::cos(fi), uy = std::sin(fi);
    const auto projetar = [&](QPointF ponto) {
        // Rodrigues' rotation of (x, y, 0) about the unit axis (ux, uy, 0).
        const qreal paralelo = ponto.x() * ux + ponto.y() * uy;
        const qreal x = ponto.x() * std::cos(teta) + ux * paralelo * (1 - std::cos(teta));
        const qreal y = ponto.y() * std::cos(teta) + uy * paralelo * (1 - std::cos(teta));
        const qreal z = (uy * ponto.x() - ux * ponto.y()) * std::sin(teta);
        return QPointF(x, y) * (p.focal / (p.focal + z));
    };
    const QPolygonF plano(QList<QPointF>{etiqueta.topLeft(), etiqueta.topRight(), etiqueta.bottomRight(),
                                         etiqueta.bottomLeft()});
    QPolygonF visto;
    for (const QPointF& canto : plano)
        visto << projetar(canto);
    QTransform inclinada;
    QTransform::quadToQuad(plano, visto, inclinada);
    const QTransform posicao =
        QTransform()
            .translate(p.centro.x() * p.quadro.width(), p.centro.y() * p.quadro.height())
            .rotate(p.angulo);

    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setTransform(inclinada * posicao);
    pintor.fillRect(etiqueta, QColor::fromRgb(p.branco, p.branco, p.branco));
    pintor.setBrush(QColor::fromRgb(p.preto, p.preto, p.preto));
    codigo.desenhar(pintor, areaCodigo);
    pintor.end();

    desfocar(imagem, p.desfoque);
    iluminarComRuido(imagem, p.sombra, p.ruido, aleatorio);
    return imagem;
}
