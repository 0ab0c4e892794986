#pragma once
// GET /saude, for a load balancer or a monitor: 200 {"estado": "pronto"} while the process takes
// requests and reaches its database; 503 with "encerrando" once it is stopping, "banco_indisponivel"
// when its database cannot be reached, "disco_cheio" when a write has just failed for lack of space.
// No session needed; it says nothing else.
#include "banco/banco.h"
#include "http/roteador.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace norvak::servidor {

// A write refused for lack of space keeps /saude at "disco_cheio" this long, unless one commits sooner.
constexpr std::chrono::seconds duracaoDiscoCheio{10};

class Saude {
public:
    static Saude& doProcesso();

    void encerrando() { encerrando_ = true; }
    bool estaEncerrando() const { return encerrando_; }
    // A write failed for lack of space on the database's disk.
    void semEspaco();
    // A posting was booked: there was room for it.
    void gravou()
    {
        if (semEspacoEm_.load(std::memory_order_relaxed) != 0)
            semEspacoEm_.store(0, std::memory_order_relaxed);
    }
    bool discoCheio() const;

private:
    std::atomic<bool> encerrando_ = false;
    std::atomic<std::int64_t> semEspacoEm_ = 0; // steady clock, in nanoseconds; 0: none
};

void adicionarRotaSaude(Roteador& roteador, PoolConexoes& pool);

} // namespace norvak::servidor
