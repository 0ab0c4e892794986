/*
 * Finds the route of a request, lets the porteiro check it where a session is needed, runs it and
 * counts the outcome. Routes are wrapped by protegido when they are added, so their failures come
 * back here as ordinary answers with a status. That status alone then drives the metrics and the
 * log, for refused and unknown requests as well.
 */
#include "http/roteador.h"

#include "http/resposta_json.h"
#include "http/saude.h"
#include "registro_log.h"

namespace norvak::servidor {

namespace {

// A posting's end as the metrics count it.
Metricas::Desfecho desfechoDoLancamento(const Resposta& resposta)
{
    // The higher limit is tested first, since a 503 is also at least 400. A 503 is NaoRegistrado,
    // a 409 is Recusado, and a 200 is Repetido or Registrado.
    if (resposta.status >= 500)
        return Metricas::Desfecho::NaoRegistrado;
    if (resposta.status >= 400)
        return Metricas::Desfecho::Recusado;
    return resposta.repetida ? Metricas::Desfecho::Repetido : Metricas::Desfecho::Registrado;
}

} // namespace

void Roteador::adicionar(const std::string& metodo, const std::string& caminho, Tratador tratador,
                         Acesso acesso)
{
    // Adding the same method and path again replaces the earlier route. The pointer to the route's
    // metrics is kept, so the object registrarRota returns must outlive the router.
    rotas_[{metodo, caminho}] = {protegido(std::move(tratador)), acesso,
                                 &Metricas::doProcesso().registrarRota(metodo, caminho)};
}

void Roteador::get(const std::string& caminho, Tratador tratador, Acesso acesso)
{
    adicionar("GET", caminho, std::move(tratador), acesso);
}
void Roteador::put(const std::string& caminho, Tratador tratador, Acesso acesso)
{
    adicionar("PUT", caminho, std::move(tratador), acesso);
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
                // Written through the captured reference, as a Tratador sees the request as const.
                // When porteiro_ throws, the next line is skipped: entrou stays false and the
                // route never runs.
                requisicao.sessao = porteiro_(requisicao);
                entrou = true;
            })(requisicao, resposta);
        }
        if (entrou)
            rota->second.tratador(requisicao, resposta);
        // Every PUT is a posting.
        if (requisicao.metodo == "PUT") {
            // Reached also when the porteiro refused: a PUT answered with 401 counts as Recusado.
            const auto desfecho = desfechoDoLancamento(resposta);
            Metricas::doProcesso().lancamento(desfecho);
            // A repeated answer wrote nothing, so it does not prove that the disk has room again.
            if (desfecho == Metricas::Desfecho::Registrado)
                Saude::doProcesso().gravou();
        }
    } else {
        // The map is keyed by method and path together, so telling a 405 from a 404 takes a walk
        // over all routes.
        bool caminhoExiste = false;
        for (const auto& [chave, tratador] : rotas_)
            caminhoExiste = caminhoExiste || chave.second == requisicao.caminho;
        if (caminhoExiste)
            responderErro(resposta, 405, "Método não permitido");
        else
            responderErro(resposta, 404, "Recurso não encontrado");
    }
    Metricas::doProcesso().requisicao(rota != rotas_.end() ? *rota->second.metricas
                                                           : Metricas::doProcesso().rotaDesconhecida(),
                                      resposta.status, std::chrono::steady_clock::now() - requisicao.chegada);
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
