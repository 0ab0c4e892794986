/*
 * Starts a child with its standard output on a pipe, handing back the read end and filling in the
 * pid for the caller to wait on, and splits the emulator variable into words.
 */
#include "lancar_processo.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

std::FILE* lancarComSaida(std::vector<std::string> argumentos, pid_t& pid)
{
    // These pointers lead into argumentos, which is taken by value, so the strings outlive the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : argumentos)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int saida[2];
    if (pipe(saida) != 0)
        std::abort();
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, saida[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, saida[0]);
    if (posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&acoes);
    // While this process held a write end, reading the pipe would never reach end of file.
    close(saida[1]);
    return fdopen(saida[0], "r");
}

std::vector<std::string> palavrasDoEmulador()
{
    std::vector<std::string> palavras;
    if (const char* emulador = std::getenv("NORVAK_EMULADOR")) {
        std::istringstream texto(emulador);
        for (std::string palavra; texto >> palavra;)
            palavras.push_back(palavra);
    }
    return palavras;
}
