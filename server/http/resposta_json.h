#pragma once
// JSON answers and the one place where a failed request becomes a JSON error answer.
#include "http/erro_http.h"
#include "http/roteador.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace norvak::servidor {

using Json = nlohmann::ordered_json;

void responderJson(Resposta& resposta, const Json& corpo, int status = 200);
// An answer whose JSON text is already written.
void responderTextoJson(Resposta& resposta, std::string texto, int status = 200);
void responderTextoJson(Resposta& resposta, std::shared_ptr<const std::string> texto, int status = 200);
// An answer whose JSON text is written in pieces, sent without joining them.
void responderPedacosJson(Resposta& resposta, std::shared_ptr<const std::vector<std::string_view>> pedacos);
// {"erro": mensagem} with the status.
void responderErro(Resposta& resposta, int status, const std::string& mensagem);

// Runs a route and turns ErroHttp, a busy database or any other failure into a JSON error answer.
Tratador protegido(Tratador tratador);

} // namespace norvak::servidor
