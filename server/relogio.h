#pragma once
// Local date and time in the texts the database keeps.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvak::servidor {

std::chrono::sys_days hojeLocal();                // today's date in the server's time zone
std::string textoData(std::chrono::sys_days dia); // yyyy-MM-dd
std::string agoraLocalIso();                      // yyyy-MM-ddTHH:MM:SS
std::int64_t agoraUnix();                         // seconds since 1970-01-01 UTC
// A calendar date written exactly yyyy-MM-dd, or nothing.
std::optional<std::chrono::sys_days> lerDataIso(std::string_view texto);

} // namespace norvak::servidor
