#pragma once
// Every write of the server goes through one thread with a connection of its own. It runs what is
// waiting (up to a bound) in one transaction and syncs once for all of it, and answers each caller
// only after that commit. Each write runs within a savepoint: one that fails undoes only itself.
#include "banco.h"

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
  // Called after each commit, before the callers are answered (to drop what the writes made stale).
  using AposConfirmar = std::function<void()>;

  static constexpr std::size_t limiteGrupo = 64;

  explicit GravadorEmGrupo(const std::string& arquivo, AposConfirmar aposConfirmar = {});
  ~GravadorEmGrupo(); // finishes what is waiting, then stops
  GravadorEmGrupo(const GravadorEmGrupo&) = delete;
  GravadorEmGrupo& operator=(const GravadorEmGrupo&) = delete;

  // Runs the task in the next group and waits for its commit. Returns the task's answer, or throws
  // what the task threw (its own changes undone) or what failed the group's commit.
  std::string executar(Tarefa tarefa);

private:
  struct Pendente {
    Tarefa tarefa;
    std::promise<std::string> resultado;
    std::string texto;
    std::exception_ptr erro;
  };

  void laco();
  void gravarGrupo(std::deque<Pendente*>& grupo);

  Conexao conexao_;
  AposConfirmar aposConfirmar_;
  std::mutex trava_;
  std::condition_variable chegou_;
  std::deque<Pendente*> fila_;
  bool parar_ = false;
  std::thread thread_;
};

} // namespace norvak::servidor
