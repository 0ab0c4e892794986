#pragma once
#include "codigos/codigo_barras.h"

#include <QImage>
#include <QSize>
#include <random>

// How a phone camera sees a printed code at a usable distance: where the code lies in the frame and
// how large, turned in the picture's plane, tilted away from the lens, out of focus, noisy and unevenly
// lit.
struct ParametrosFoto {
    QSize quadro{1280, 720};
    qreal modulo = 3;         // pixels per module before the tilt
    qreal angulo = 0;         // degrees, in the picture's plane
    qreal inclinacao = 0;     // degrees the label's plane is turned away from facing the lens
    qreal eixoInclinacao = 0; // direction, in the label, of the axis it turns about (degrees)
    qreal focal = 1108;       // the lens's focal length in pixels: 60 degrees across 1280 pixels
    qreal desfoque = 0;       // Gaussian sigma, pixels
    qreal ruido = 0;          // Gaussian sigma of the sensor noise, grey levels
    int preto = 40;           // grey of a dark module
    int branco = 210;         // grey of the label
    qreal sombra = 0;         // how much darker the frame's far corner is, 0..1
    QPointF centro{0.5, 0.5}; // where the code's middle falls, as a fraction of the frame
};

// A grey picture (QImage::Format_Grayscale8) of the code photographed with these parameters; the
// noise comes from `aleatorio`, so a seeded generator gives the same picture every time.
QImage fotografarCodigo(const CodigoBarras& codigo, const ParametrosFoto& parametros,
                        std::mt19937& aleatorio);
