#pragma once
#include "service/resultado_servico.h"

#include <QByteArray>

// The figure of a dashboard answer: "VALOR" of the array's first object, a JSON number or a
// numeric text with a decimal point. The other elements are checked as JSON and dropped.
ResultadoServico<double> lerFiguraDashboard(QByteArray utf8);
