#include "service/envio_sem_connection.h"

#include <httplib.h>

using namespace EnvioSemConnection;

namespace {
// Long enough to stand for "as long as the connection lasts" for a request without a time limit.
constexpr std::chrono::hours semLimite{24};
} // namespace

extern "C" __attribute__((visibility("default"))) void norvak_enviar_sem_connection(const Pedido& pedido,
                                                                                    Resposta& resposta)
{
    httplib::Client cliente(pedido.host, pedido.porta);
    cliente.set_keep_alive(true);  // with keep-alive on, cpp-httplib writes no "Connection" header
    cliente.set_url_encode(false); // the path is already encoded as it must go out
    const auto limite = pedido.limite.value_or(std::chrono::duration_cast<std::chrono::seconds>(semLimite));
    cliente.set_connection_timeout(limite);
    cliente.set_read_timeout(limite);
    cliente.set_write_timeout(limite);

    httplib::Request requisicao;
    requisicao.method = pedido.metodo;
    requisicao.path = pedido.caminho;
    for (const auto& [nome, valor] : pedido.cabecalhos)
        requisicao.headers.emplace(nome, valor);
    requisicao.body = pedido.corpo;
    // The body is taken in here, up to the request's bound: past it the transfer is cancelled.
    bool grandeDemais = false;
    requisicao.content_receiver = [&](const char* dados, size_t tamanho, uint64_t, uint64_t) {
        grandeDemais = resposta.corpo.size() + tamanho > pedido.maiorCorpo;
        if (!grandeDemais)
            resposta.corpo.append(dados, tamanho);
        return !grandeDemais;
    };

    httplib::Response recebida;
    httplib::Error erro = httplib::Error::Success;
    if (!cliente.send(requisicao, recebida, erro)) {
        resposta.erro = httplib::to_string(erro);
        // cpp-httplib says Connection only when it could not connect (name not found included).
        resposta.semConectar = erro == httplib::Error::Connection;
        if (grandeDemais)
            resposta.falha = Resposta::Falha::RespostaGrande;
        else if (erro == httplib::Error::Read && pedido.limite)
            resposta.falha = Resposta::Falha::TempoEsgotado;
        else
            resposta.falha = Resposta::Falha::SemConexao;
        return;
    }
    resposta.status = recebida.status;
    if (recebida.has_header("content-type"))
        resposta.tipoConteudo = recebida.get_header_value("content-type");
    resposta.tenteDepois = recebida.has_header("Retry-After");
}
