/*
 * Keeps a set of open connections and shuts down those that go too long without a complete
 * request. abriu hands out a pointer that the caller passes to chegou, respondeu and finally
 * fechou, which frees it. Meanwhile a single thread scans the set, and trava_ guards both the set
 * and the changing state of its entries.
 */
#include "http/vigia_conexoes.h"

#include "registro_log.h"

#include <sys/socket.h>

namespace norvak::servidor {

struct VigiaConexoes::Vigiada {
    int socket;
    std::string endereco;
    std::chrono::steady_clock::time_point desde;
    bool atendendo = false;
    bool respondeuAlguma = false;
    bool fechada = false;
};

// thread_ is the last member declared, so the mutex, the condition and the set exist before vigiar
// runs.
VigiaConexoes::VigiaConexoes(std::chrono::seconds primeira, std::chrono::seconds seguinte)
    : primeira_(primeira), seguinte_(seguinte), thread_([this] { vigiar(); })
{
}

VigiaConexoes::~VigiaConexoes()
{
    {
        std::lock_guard trava(trava_);
        parando_ = true;
    }
    parar_.notify_one();
    thread_.join();
}

VigiaConexoes::Vigiada* VigiaConexoes::abriu(int socket, std::string endereco)
{
    auto* conexao = new Vigiada{socket, std::move(endereco), std::chrono::steady_clock::now()};
    std::lock_guard trava(trava_);
    conexoes_.insert(conexao);
    return conexao;
}

void VigiaConexoes::fechou(Vigiada* conexao)
{
    {
        // The entry leaves the set before it is freed, so vigiar, which reads entries under this
        // lock, cannot meet a dangling pointer.
        std::lock_guard trava(trava_);
        conexoes_.erase(conexao);
    }
    delete conexao;
}

void VigiaConexoes::chegou(Vigiada* conexao)
{
    if (!conexao)
        return;
    std::lock_guard trava(trava_);
    conexao->atendendo = true;
}

void VigiaConexoes::respondeu(Vigiada* conexao)
{
    if (!conexao)
        return;
    std::lock_guard trava(trava_);
    conexao->atendendo = false;
    conexao->respondeuAlguma = true;
    conexao->desde = std::chrono::steady_clock::now();
}

void VigiaConexoes::vigiar()
{
    std::unique_lock trava(trava_);
    // Wakes every 500 ms, so a late connection is closed up to about half a second after its
    // limit.
    while (!parar_.wait_for(trava, std::chrono::milliseconds(500), [this] { return parando_; })) {
        const auto agora = std::chrono::steady_clock::now();
        for (Vigiada* conexao : conexoes_) {
            if (conexao->atendendo || conexao->fechada)
                continue;
            if (agora - conexao->desde < (conexao->respondeuAlguma ? seguinte_ : primeira_))
                continue;
            // The library sees the end of the stream and closes the connection in its own thread.
            shutdown(conexao->socket, SHUT_RDWR);
            // The entry stays in the set until fechou; the mark keeps later rounds from shutting
            // it down and logging it again.
            conexao->fechada = true;
            logLimitado("requisicao-lenta", "conexão de " + conexao->endereco +
                                                " fechada: requisição não chegou inteira a tempo");
        }
    }
}

} // namespace norvak::servidor
