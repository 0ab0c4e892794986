#pragma once
// Closes connections whose request does not arrive whole in time, so that clients that open
// connections and send half a request (or nothing) cannot hold the server's connections.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace norvak::servidor {

class VigiaConexoes {
public:
    // primeira: for the first request of a connection, from its opening; seguinte: for each later one
    // on a kept-alive connection, from the previous answer.
    VigiaConexoes(std::chrono::seconds primeira, std::chrono::seconds seguinte);
    ~VigiaConexoes();
    VigiaConexoes(const VigiaConexoes&) = delete;
    VigiaConexoes& operator=(const VigiaConexoes&) = delete;

    struct Vigiada;
    Vigiada* abriu(int socket, std::string endereco);
    void fechou(Vigiada* conexao);
    void chegou(Vigiada* conexao);    // a request arrived whole: its answer is under way
    void respondeu(Vigiada* conexao); // the answer went out; the time of the next request starts

private:
    void vigiar();

    const std::chrono::seconds primeira_;
    const std::chrono::seconds seguinte_;
    std::mutex trava_;
    std::condition_variable parar_;
    bool parando_ = false;
    std::set<Vigiada*> conexoes_;
    std::thread thread_;
};

} // namespace norvak::servidor
