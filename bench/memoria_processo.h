#pragma once

// The process's memory as Linux counts it, in MB (MiB).
namespace MemoriaProcesso {
// Resident now.
double residenteMb();
// The peak resident since the last zerarPico (VmHWM).
double picoResidenteMb();
void zerarPico();
} // namespace MemoriaProcesso
