/*
 * Works out the balance after a movement in whole thousandths and puts it into words.
 */
#include "page/persiste/previa_saldo.h"

#include "infra/constantes.h"

#include <cmath>

double PreviaSaldo::calcular(double saldo, double quantidade, bool entrada)
{
    // Each operand is rounded before the sum, so 1.1 and 2.2 give 1100 + 2200 = 3300, shown as
    // 3.3.
    const double milesimos =
        std::llround(saldo * 1000) + (entrada ? 1 : -1) * std::llround(quantidade * 1000);
    return milesimos == 0 ? 0.0 : milesimos / 1000;
}

QString PreviaSaldo::texto(double saldo, bool estimado)
{
    return (estimado ? u"Saldo estimado após o lançamento: "_qs : u"Saldo após o lançamento: "_qs) +
           Constantes::formatoDecimalQuantidade3().formatar(saldo);
}
