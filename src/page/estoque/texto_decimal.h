#pragma once
#include <QString>

// A real number as plain decimal text: a point as the decimal mark, the fewest digits that read back
// to the same number, and at least one decimal (150 is "150.0", 1234.5 is "1234.5"). Very large
// and very small magnitudes (from 1e21, below 1e-6) are written with an exponent ("1e+21", "1.5e-7").
QString textoDecimal(double valor);
