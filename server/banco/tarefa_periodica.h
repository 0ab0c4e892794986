#pragma once
// Housekeeping on a thread of its own: a function run at once and then at a fixed interval, until
// the object is destroyed.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace norvak::servidor {

class TarefaPeriodica {
public:
    // The function reports its own failures; an exception that escapes it is logged.
    TarefaPeriodica(std::chrono::seconds intervalo, std::function<void()> funcao);
    ~TarefaPeriodica(); // lets a run under way finish, then stops
    TarefaPeriodica(const TarefaPeriodica&) = delete;
    TarefaPeriodica& operator=(const TarefaPeriodica&) = delete;

private:
    void laco();

    std::chrono::seconds intervalo_;
    std::function<void()> funcao_;
    std::mutex trava_;
    std::condition_variable acordar_;
    bool parar_ = false;
    std::thread thread_;
};

} // namespace norvak::servidor
