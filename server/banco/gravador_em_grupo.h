#pragma once
// Every write of the server goes through one thread with a connection of its own. It runs what is
// waiting (up to a bound) in one transaction and syncs once for all of it, and answers each caller
// only after that commit. Each write runs within a savepoint: one that fails undoes only itself.
#include "banco/banco.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

namespace norvak::servidor {

class GravadorEmGrupo {
public:
    // A write on the writer's connection, inside the group's transaction; returns the answer text.
    using Tarefa = std::function<std::string(Conexao&)>;
    // The row a task locks (table, key). A group runs its tasks in this order, so that two server
    // processes on one PostgreSQL database take their locks in the same order and never deadlock.
    using Trava = std::pair<std::string_view, std::int64_t>;

    static constexpr std::size_t limiteGrupo = 64;

    // Opens its connection at once (throws ErroBanco when it cannot), and again whenever it is lost.
    explicit GravadorEmGrupo(std::string destino);
    ~GravadorEmGrupo(); // finishes what is waiting, then stops
    GravadorEmGrupo(const GravadorEmGrupo&) = delete;
    GravadorEmGrupo& operator=(const GravadorEmGrupo&) = delete;

    // Runs the task in the next group and waits for its commit. Returns the task's answer, or throws
    // what the task threw (its own changes undone) or what failed the group's commit.
    std::string executar(Trava registro, Tarefa tarefa);
    // How many writes wait for the next group.
    std::size_t aguardando();

private:
    struct Pendente {
        Trava trava;
        Tarefa tarefa;
        std::promise<std::string> resultado;
        std::string texto;
        std::exception_ptr erro;
        int adiamentos = 0;
        bool adiada = false; // failed by a deadlock: runs again in the next group
    };

    void laco();
    void gravarGrupo(std::deque<Pendente*>& grupo);
    void gravarTarefa(Pendente& pendente);
    bool conectar(std::deque<Pendente*>& grupo);

    std::string destino_;
    std::unique_ptr<Conexao> conexao_;
    std::mutex trava_;
    std::condition_variable chegou_;
    std::deque<Pendente*> fila_;
    bool parar_ = false;
    std::thread thread_;
};

} // namespace norvak::servidor
