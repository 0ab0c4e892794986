#include "registro_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace norvak::servidor {
namespace {

std::mutex travaLog;

void escrever(std::string_view nivel, std::string_view mensagem) {
  const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&agora, &local);
  char quando[32];
  std::strftime(quando, sizeof quando, "%Y-%m-%dT%H:%M:%S", &local);
  // Worker threads log at the same time; whole lines only.
  std::lock_guard trava(travaLog);
  std::fprintf(stderr, "%s norvak-servidor %.*s: %.*s\n", quando, static_cast<int>(nivel.size()), nivel.data(),
               static_cast<int>(mensagem.size()), mensagem.data());
}

} // namespace

void logInfo(std::string_view mensagem) { escrever("info", mensagem); }
void logErro(std::string_view mensagem) { escrever("erro", mensagem); }

} // namespace norvak::servidor
