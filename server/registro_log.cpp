/*
 * Writes time-stamped lines to standard error. The log functions end in escrever, which holds
 * travaLog for a single write. logLimitado first consults a table with the last time and the
 * omitted count of each kind, under a lock of its own, and lets go of that lock before writing.
 */
#include "registro_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace norvak::servidor {
namespace {

std::mutex travaLog;

void escrever(std::string_view nivel, std::string_view mensagem)
{
    const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&agora, &local);
    char quando[32];
    std::strftime(quando, sizeof quando, "%Y-%m-%dT%H:%M:%S", &local);
    // Worker threads log at the same time; whole lines only.
    std::lock_guard trava(travaLog);
    // A string_view need not end in a null character, so the lengths go along; %.* takes them as
    // int.
    std::fprintf(stderr, "%s norvak-servidor %.*s: %.*s\n", quando, static_cast<int>(nivel.size()),
                 nivel.data(), static_cast<int>(mensagem.size()), mensagem.data());
}

struct Limitado {
    std::chrono::steady_clock::time_point ultima;
    long omitidas = 0;
};

std::mutex travaLimitados;
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, Limitado, std::less<>> limitados;
constexpr auto intervaloLimitado = std::chrono::seconds(10);

} // namespace

void logLimitado(std::string_view tipo, std::string_view mensagem)
{
    long omitidas = 0;
    {
        const auto agora = std::chrono::steady_clock::now();
        std::lock_guard trava(travaLimitados);
        auto achado = limitados.find(tipo);
        if (achado == limitados.end()) {
            // A bounded table: kinds are few (status and path), but a client chooses the path.
            if (limitados.size() > 1000)
                limitados.clear();
            // Dated one interval back, so the difference below is exactly 10 seconds and the first
            // line of a kind passes.
            achado = limitados.emplace(std::string(tipo), Limitado{agora - intervaloLimitado, 0}).first;
        }
        if (agora - achado->second.ultima < intervaloLimitado) {
            ++achado->second.omitidas;
            return;
        }
        achado->second.ultima = agora;
        // With lines of one kind at 0, 3, 7 and 12 seconds, the first is written, the next two are
        // counted, and the last goes out with "e mais 2".
        omitidas = std::exchange(achado->second.omitidas, 0);
    }
    if (omitidas == 0)
        escrever("info", mensagem);
    else
        escrever("info",
                 std::string(mensagem) + " (e mais " + std::to_string(omitidas) + " semelhantes omitidas)");
}

void logInfo(std::string_view mensagem)
{
    escrever("info", mensagem);
}
void logErro(std::string_view mensagem)
{
    escrever("erro", mensagem);
}
void logAviso(std::string_view mensagem)
{
    escrever("aviso", mensagem);
}

} // namespace norvak::servidor
