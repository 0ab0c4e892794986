#include "codigos/filtro_repeticao.h"

bool FiltroRepeticao::aceitar(const QString& codigo, qint64 agoraMs)
{
    // Codes whose wait is over are forgotten, so the table holds only the last few seconds' codes.
    m_ultimaVez.removeIf([&](const auto& item) { return agoraMs - item.value() >= intervaloMs; });
    if (m_ultimaVez.contains(codigo))
        return false;
    m_ultimaVez.insert(codigo, agoraMs);
    return true;
}
