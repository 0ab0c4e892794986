/*
 * Reads the process's memory figures from /proc and resets the peak there, so the numbers are the
 * kernel's own.
 */
#include "memoria_processo.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace MemoriaProcesso {
double residenteMb()
{
    std::ifstream statm("/proc/self/statm");
    long paginas = 0, residentes = 0;
    statm >> paginas >> residentes;
    // statm counts in pages: 25600 resident pages of 4096 bytes make 100 MB.
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double picoResidenteMb()
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    // The value is in kB; stod skips the padding before it and stops at the unit, so 20480 kB
    // gives 20.
    while (std::getline(status, linha))
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::stod(linha.substr(6)) / 1024.0;
    return 0;
}

void zerarPico()
{
    // Linux: "5" resets the peak to the resident size now.
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace MemoriaProcesso
