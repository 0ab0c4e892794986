#pragma once
#include <atomic>
#include <memory>

// Lets a list screen give up the decoding of a load it no longer wants, across threads. A load is
// waiting for its answer, then decoding it on a worker thread. A newer load abandons only the
// decodings already running (one whose answer is still on its way may still complete, and then it is
// the latest to complete); closing the screen abandons every one.
class AbandonoCarga {
public:
    // The decoder's side: false when the load was abandoned before its decoding began.
    bool iniciarDecodificacao()
    {
        Estado esperado = Estado::Aguardando;
        return estado.compare_exchange_strong(esperado, Estado::Decodificando) ||
               esperado != Estado::Abandonada;
    }
    bool abandonada() const { return estado.load(std::memory_order_relaxed) == Estado::Abandonada; }

    // The screen's side.
    void abandonarSeDecodificando()
    {
        Estado esperado = Estado::Decodificando;
        estado.compare_exchange_strong(esperado, Estado::Abandonada);
    }
    void abandonar() { estado.store(Estado::Abandonada); }

private:
    enum class Estado { Aguardando, Decodificando, Abandonada };
    std::atomic<Estado> estado{Estado::Aguardando};
};

using AbandonoCompartilhado = std::shared_ptr<AbandonoCarga>;
