/*
 * Runs the function on the object's thread; the interval counts from the end of one run to the
 * start of the next.
 */
#include "banco/tarefa_periodica.h"

#include "registro_log.h"

#include <exception>
#include <string>

namespace norvak::servidor {

TarefaPeriodica::TarefaPeriodica(std::chrono::seconds intervalo, std::function<void()> funcao)
    : intervalo_(intervalo), funcao_(std::move(funcao)), thread_([this] { laco(); })
{
}

TarefaPeriodica::~TarefaPeriodica()
{
    {
        std::lock_guard trava(trava_);
        parar_ = true;
    }
    acordar_.notify_one();
    thread_.join();
}

void TarefaPeriodica::laco()
{
    std::unique_lock trava(trava_);
    while (!parar_) {
        // Unlocked during the run, so that the destructor can set parar_ meanwhile; the predicate
        // below then ends the wait at once.
        trava.unlock();
        try {
            funcao_();
        } catch (const std::exception& erro) {
            logErro(std::string("tarefa periódica: ") + erro.what());
        }
        trava.lock();
        acordar_.wait_for(trava, intervalo_, [this] { return parar_; });
    }
}

} // namespace norvak::servidor
