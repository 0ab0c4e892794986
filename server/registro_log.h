#pragma once
// Server log on standard error: one line per event, never a password or a login's query text.
#include <string_view>

namespace norvak::servidor {

void logInfo(std::string_view mensagem);
void logErro(std::string_view mensagem);
// Something the administrator should change (said at start).
void logAviso(std::string_view mensagem);
// For what a client can make happen as often as it likes: at most one line of each kind every
// 10 seconds; the next line of the kind tells how many were left out.
void logLimitado(std::string_view tipo, std::string_view mensagem);

} // namespace norvak::servidor
