#pragma once
#include "leitor/codigo_lido.h"

#include <QString>
#include <functional>
#include <optional>

// A code as a screen's tratarLeitura takes it, GS1 dates read from today (Calendario::hoje). There
// is nothing to look for when nothing was read, or when a GS1 code is malformed: then `recusar`
// gets the miss's message, with the reason.
namespace LeituraTela {
std::optional<CodigoLido> interpretar(const QString& bruto,
                                      const std::function<void(const QString&)>& recusar);
} // namespace LeituraTela
