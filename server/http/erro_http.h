#pragma once
// A request refused with an HTTP status and a message for the client.
#include <stdexcept>
#include <string>

namespace norvak::servidor {

class ErroHttp : public std::runtime_error {
public:
    ErroHttp(int status, const std::string& mensagem) : std::runtime_error(mensagem), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

} // namespace norvak::servidor
