#include "http/roteador.h"

#include "http/resposta_json.h"
#include "registro_log.h"

namespace norvak::servidor {

void Roteador::get(const std::string& caminho, Tratador tratador, Acesso acesso)
{
    rotas_[{"GET", caminho}] = {protegido(std::move(tratador)), acesso};
}
void Roteador::put(const std::string& caminho, Tratador tratador, Acesso acesso)
{
    rotas_[{"PUT", caminho}] = {protegido(std::move(tratador)), acesso};
}

Resposta Roteador::atender(Requisicao& requisicao) const
{
    Resposta resposta;
    const auto rota = rotas_.find({requisicao.metodo, requisicao.caminho});
    if (rota != rotas_.end()) {
        bool entrou = true;
        if (porteiro_ && rota->second.acesso == Acesso::Sessao) {
            // The porteiro's failures (a 401, a database that is down) are answered as a route's.
            entrou = false;
            protegido([&](const Requisicao&, Resposta&) {
                requisicao.sessao = porteiro_(requisicao);
                entrou = true;
            })(requisicao, resposta);
        }
        if (entrou)
            rota->second.tratador(requisicao, resposta);
    } else {
        bool caminhoExiste = false;
        for (const auto& [chave, tratador] : rotas_)
            caminhoExiste = caminhoExiste || chave.second == requisicao.caminho;
        if (caminhoExiste)
            responderErro(resposta, 405, "Método não permitido");
        else
            responderErro(resposta, 404, "Recurso não encontrado");
    }
    // Only the method, the path without its query and the status: a login's query holds the password,
    // and the headers a session's token.
    if (resposta.status >= 400) {
        const std::string linha =
            requisicao.metodo + " " + requisicao.caminho + " -> " + std::to_string(resposta.status);
        logLimitado(linha, linha);
    }
    return resposta;
}

} // namespace norvak::servidor
