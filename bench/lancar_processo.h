#pragma once
// For the benchmarks that measure real processes: starts a program with its standard output on a
// pipe that this process reads.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

// argumentos[0] is the program's path. Aborts when it cannot be started.
std::FILE* lancarComSaida(std::vector<std::string> argumentos, pid_t& pid);

// The words that start another build's programs through an emulator (./dev bench arm64): the
// environment's NORVAK_EMULADOR, its command and options separated by spaces; none without it.
std::vector<std::string> palavrasDoEmulador();
