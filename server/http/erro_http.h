#pragma once
// A request refused with an HTTP status and a message for the client; with esperaSegundos, the
// answer also says in Retry-After when the same request may be sent again.
#include <optional>
#include <stdexcept>
#include <string>

namespace norvak::servidor {

class ErroHttp : public std::runtime_error {
public:
    ErroHttp(int status, const std::string& mensagem, std::optional<int> esperaSegundos = std::nullopt)
        : std::runtime_error(mensagem), status_(status), esperaSegundos_(esperaSegundos)
    {
    }
    int status() const { return status_; }
    std::optional<int> esperaSegundos() const { return esperaSegundos_; }

private:
    int status_;
    std::optional<int> esperaSegundos_;
};

} // namespace norvak::servidor
