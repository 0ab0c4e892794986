/*
 * Fills a Resposta with JSON, either as one text or as pieces, and wraps route functions so that
 * their exceptions end as error answers. Each writer sets one of corpo and pedacos and clears the
 * other. That matters because criarRespostaMhd looks at pedacos first, and a leftover list would
 * be sent in place of an error text.
 */
#include "http/resposta_json.h"

#include "banco/banco.h"
#include "registro_log.h"

namespace norvak::servidor {

void responderJson(Resposta& resposta, const Json& corpo, int status)
{
    resposta.status = status;
    resposta.tipo = tipoJson;
    // Non-ASCII characters go out as they are, in UTF-8, as the charset says.
    resposta.pedacos = nullptr;
    // Compact output. The strict handler throws when a string is not valid UTF-8, and inside a
    // route protegido turns that into a 500.
    resposta.corpo =
        std::make_shared<const std::string>(corpo.dump(-1, ' ', false, Json::error_handler_t::strict));
}

void responderTextoJson(Resposta& resposta, std::string texto, int status)
{
    responderTextoJson(resposta, std::make_shared<const std::string>(std::move(texto)), status);
}

// Takes shared ownership, so a text that is also kept elsewhere is not copied.
void responderTextoJson(Resposta& resposta, std::shared_ptr<const std::string> texto, int status)
{
    resposta.status = status;
    resposta.tipo = tipoJson;
    resposta.corpo = std::move(texto);
    resposta.pedacos = nullptr;
}

void responderPedacosJson(Resposta& resposta, std::shared_ptr<const std::vector<std::string_view>> pedacos)
{
    resposta.status = 200;
    resposta.tipo = tipoJson;
    resposta.corpo = nullptr;
    resposta.pedacos = std::move(pedacos);
}

void responderErro(Resposta& resposta, int status, const std::string& mensagem)
{
    responderJson(resposta, Json{{"erro", mensagem}}, status);
}

// The ErroHttp handler has to stand before the one for std::exception, its base, or every refusal
// would become a 500. An ErroHttp message reaches the client as written; the text of other
// failures goes only to the log, and the client gets a fixed sentence.
Tratador protegido(Tratador tratador)
{
    return [tratador = std::move(tratador)](const Requisicao& requisicao, Resposta& resposta) {
        try {
            tratador(requisicao, resposta);
        } catch (const ErroHttp& erro) {
            responderErro(resposta, erro.status(), erro.what());
            if (erro.esperaSegundos())
                resposta.cabecalhos.emplace_back("Retry-After", std::to_string(*erro.esperaSegundos()));
        } catch (const ErroBanco& erro) {
            // A database that is down fails every request until it is back: said once in a while.
            if (erro.tipo() == ErroBanco::Tipo::Indisponivel)
                logLimitado("banco-indisponivel", std::string("banco indisponível: ") + erro.what());
            else
                logErro(requisicao.metodo + " " + requisicao.caminho + ": banco: " + erro.what());
            // An unavailable and a busy database both give 503, which tells the client that a
            // retry may succeed; other database errors give 500.
            if (erro.tipo() == ErroBanco::Tipo::Indisponivel)
                responderErro(resposta, 503, "Banco de dados indisponível; tente novamente");
            else if (erro.ocupado())
                responderErro(resposta, 503, "Banco de dados ocupado; tente novamente");
            else
                responderErro(resposta, 500, "Erro interno do servidor");
        } catch (const std::exception& erro) {
            logErro(requisicao.metodo + " " + requisicao.caminho + ": " + erro.what());
            responderErro(resposta, 500, "Erro interno do servidor");
        }
    };
}

} // namespace norvak::servidor
