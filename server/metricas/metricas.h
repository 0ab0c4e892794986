#pragma once
// The process's figures for Prometheus (prometheus-cpp's registry and text format): requests by route
// and status with their times, postings, the writer's groups, the kept lists, throttled logins and the
// database's errors and reconnections. Counted only once switched on (--metricas), with atomics on the
// requests' way (a route's handles are made once, when it is registered); read by --metricas's own
// listener. Switched off, each count is one relaxed load.
#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace norvak::servidor {

class Metricas {
public:
    // The one of this process.
    static Metricas& doProcesso();

    void ligar() { ligadas_.store(true, std::memory_order_relaxed); }
    bool ligadas() const { return ligadas_.load(std::memory_order_relaxed); }

    // A route's handles, made when the route is registered: requisicao() then takes no lock.
    struct Rota;
    Rota& registrarRota(std::string_view metodo, std::string_view caminho);
    // Paths no route knows, and requests refused before any route read them, go under one name.
    Rota& rotaDesconhecida() { return *desconhecida_; }
    void requisicao(Rota& rota, int status, std::chrono::steady_clock::duration tempo);

    enum class Desfecho { Registrado, Repetido, Recusado, NaoRegistrado };
    void lancamento(Desfecho desfecho);
    void grupoGravado(std::size_t tamanho);
    void listaServidaDaMemoria();
    void listaRemendada();
    void loginFreado();
    // The kind of a database error a request ended with (ErroBanco::Tipo's name).
    void erroBanco(std::string_view tipo);
    // A connection opened again after the database went away: by the writer, a reader, the listener.
    void reconexaoBanco(std::string_view quem);
    void emCurso(int delta);

    // Read at each scrape (the open sessions, which live in the database); nothing when unknown.
    void medirSessoesAbertas(std::function<std::optional<double>()> medida);

    // The text format (version 0.0.4) of every figure.
    std::string exposicao();

    struct Rota {
        std::string metodo;
        std::string caminho;
        prometheus::Histogram* tempo = nullptr;
        // The counter of each status (100 to 599), made at its first use.
        std::array<std::atomic<prometheus::Counter*>, 500> porStatus{};
    };

private:
    Metricas();

    prometheus::Counter& contadorDe(Rota& rota, int status);

    prometheus::Registry registro_;
    prometheus::Family<prometheus::Counter>& requisicoes_;
    prometheus::Family<prometheus::Histogram>& tempos_;
    prometheus::Gauge& emCurso_;
    std::array<prometheus::Counter*, 4> lancamentos_{};
    prometheus::Histogram& grupos_;
    prometheus::Counter& listasDaMemoria_;
    prometheus::Counter& listasRemendadas_;
    prometheus::Counter& loginsFreados_;
    prometheus::Family<prometheus::Counter>& errosBanco_;
    prometheus::Family<prometheus::Counter>& reconexoes_;
    prometheus::Gauge& sessoesAbertas_;

    std::atomic<bool> ligadas_ = false;
    std::mutex trava_; // making handles, and the scrape
    // Stable addresses: handles are read without the lock.
    std::deque<Rota> rotas_;
    Rota* desconhecida_ = nullptr;
    std::function<std::optional<double>()> medidaSessoes_;
};

} // namespace norvak::servidor
