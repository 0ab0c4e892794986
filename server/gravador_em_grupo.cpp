#include "gravador_em_grupo.h"

namespace norvak::servidor {

GravadorEmGrupo::GravadorEmGrupo(const std::string& arquivo, AposConfirmar aposConfirmar)
    : conexao_(arquivo), aposConfirmar_(std::move(aposConfirmar)), thread_([this] { laco(); }) {}

GravadorEmGrupo::~GravadorEmGrupo() {
  {
    std::lock_guard trava(trava_);
    parar_ = true;
  }
  chegou_.notify_one();
  thread_.join();
}

std::string GravadorEmGrupo::executar(Tarefa tarefa) {
  Pendente pendente{std::move(tarefa), {}, {}, {}};
  auto resultado = pendente.resultado.get_future();
  {
    std::lock_guard trava(trava_);
    fila_.push_back(&pendente);
  }
  chegou_.notify_one();
  return resultado.get();
}

void GravadorEmGrupo::laco() {
  for (;;) {
    std::deque<Pendente*> grupo;
    {
      std::unique_lock trava(trava_);
      chegou_.wait(trava, [this] { return parar_ || !fila_.empty(); });
      if (fila_.empty()) return;
      // Those that arrived while the previous group synced go together.
      while (!fila_.empty() && grupo.size() < limiteGrupo) {
        grupo.push_back(fila_.front());
        fila_.pop_front();
      }
    }
    gravarGrupo(grupo);
    for (Pendente* p : grupo) {
      if (p->erro) p->resultado.set_exception(p->erro);
      else p->resultado.set_value(std::move(p->texto));
    }
  }
}

void GravadorEmGrupo::gravarGrupo(std::deque<Pendente*>& grupo) {
  const auto falharTodos = [&grupo](std::exception_ptr erro) {
    for (Pendente* p : grupo)
      if (!p->erro) p->erro = erro;
  };
  try {
    Transacao transacao(conexao_);
    for (Pendente* p : grupo) {
      Comando(conexao_, "SAVEPOINT tarefa").executar();
      try {
        p->texto = p->tarefa(conexao_);
      } catch (...) {
        p->erro = std::current_exception();
        // A failure to undo the one task leaves the whole group in doubt: it goes below, undone.
        Comando(conexao_, "ROLLBACK TO tarefa").executar();
      }
      Comando(conexao_, "RELEASE tarefa").executar();
    }
    transacao.confirmar();
  } catch (...) {
    // Nothing of the group was committed: every task not already refused shares the failure.
    for (Pendente* p : grupo) p->texto.clear();
    falharTodos(std::current_exception());
    return;
  }
  if (aposConfirmar_) aposConfirmar_();
}

} // namespace norvak::servidor
