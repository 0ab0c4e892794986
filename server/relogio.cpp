/*
 * Converts between the server's clock, calendar days and fixed-width ISO texts. The local readings
 * start from agoraLocal and so follow the process's time zone, while agoraUnix counts seconds
 * independently of it. textoData and lerDataIso are each other's inverse for years of four digits.
 */
#include "relogio.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace norvak::servidor {
namespace {

std::tm agoraLocal()
{
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    // The _r form fills the caller's struct, so threads do not share localtime's static one.
    localtime_r(&agora, &local);
    return local;
}

} // namespace

std::chrono::sys_days hojeLocal()
{
    const std::tm local = agoraLocal();
    // tm counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2, 5.
    return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

std::string textoData(std::chrono::sys_days dia)
{
    const std::chrono::year_month_day data(dia);
    char texto[16];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02u", static_cast<int>(data.year()),
                  static_cast<unsigned>(data.month()), static_cast<unsigned>(data.day()));
    return texto;
}

std::string agoraLocalIso()
{
    const std::tm local = agoraLocal();
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S", &local);
    return texto;
}

std::int64_t agoraUnix()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::chrono::sys_days> lerDataIso(std::string_view texto)
{
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-')
        return std::nullopt;
    int ano = 0;
    unsigned mes = 0, dia = 0;
    const auto parte = [&](std::size_t inicio, std::size_t tamanho, auto& saida) {
        // Digits only: from_chars would take a sign, and year -1 with it.
        for (std::size_t i = inicio; i < inicio + tamanho; ++i)
            if (texto[i] < '0' || texto[i] > '9')
                return false;
        const auto [fim, erro] =
            std::from_chars(texto.data() + inicio, texto.data() + inicio + tamanho, saida);
        return erro == std::errc{} && fim == texto.data() + inicio + tamanho;
    };
    // The fields start at 0, 5 and 8, around the hyphens checked above; the length check keeps
    // these reads in bounds.
    if (!parte(0, 4, ano) || !parte(5, 2, mes) || !parte(8, 2, dia))
        return std::nullopt;
    const std::chrono::year_month_day data{std::chrono::year(ano), std::chrono::month(mes),
                                           std::chrono::day(dia)};
    // Digits alone let through days that do not exist: "2023-02-29" gets this far and is refused
    // here.
    if (!data.ok())
        return std::nullopt;
    return std::chrono::sys_days(data);
}

} // namespace norvak::servidor
