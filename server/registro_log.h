#pragma once
// Server log on standard error: one line per event, never a password or a login's query text.
#include <string_view>

namespace norvak::servidor {

void logInfo(std::string_view mensagem);
void logErro(std::string_view mensagem);

} // namespace norvak::servidor
