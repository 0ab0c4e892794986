#include "roteiro.h"

std::vector<Cena> roteiro()
{
    return {
        {QStringLiteral("splash"), QString(), 2500, false},
        {QStringLiteral("erro"), QStringLiteral("navegar('/rota-inexistente')")},
    };
}
