#pragma once
#include <QString>

// The balance a movement would leave, worked out in thousandths (the quantities' precision), so that
// 1,1 + 2,2 shows 3,300 and a balance taken to zero never shows as "-0,000".
class PreviaSaldo {
public:
    // An entry adds the quantity, an exit or a loss takes it away.
    static double calcular(double saldo, double quantidade, bool entrada);
    // "Saldo após o lançamento: 1.234,500"; "Saldo estimado após o lançamento: …" when the balance it
    // starts from is one the server could not confirm (a row shown away from the server).
    static QString texto(double saldo, bool estimado = false);
};
