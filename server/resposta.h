#pragma once
// JSON answers and the one place where a failed request becomes a JSON error answer.
#include "http.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace norvak::servidor {

using Json = nlohmann::ordered_json;

// A request refused with this status and message.
class ErroHttp : public std::runtime_error {
public:
    ErroHttp(int status, const std::string& mensagem) : std::runtime_error(mensagem), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

void responderJson(Resposta& resposta, const Json& corpo, int status = 200);
// An answer whose JSON text is already written.
void responderTextoJson(Resposta& resposta, std::string texto, int status = 200);
void responderTextoJson(Resposta& resposta, std::shared_ptr<const std::string> texto, int status = 200);
// {"erro": mensagem} with the status.
void responderErro(Resposta& resposta, int status, const std::string& mensagem);

// Runs a route and turns ErroHttp, a busy database or any other failure into a JSON error answer.
Tratador protegido(Tratador tratador);

} // namespace norvak::servidor
