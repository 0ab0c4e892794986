/*
 * Fills answers with JSON and turns what a route throws into an error answer. The functions that
 * write a body set the status, the type and one of the two body forms, whole text or pieces, and
 * clear the other. The wrapper made by protegido ends each caught exception in responderErro,
 * which replaces a body the route had already set. Database failures are also counted in the
 * metrics, and one for lack of space marks the process's health.
 */
#include "http/resposta_json.h"

#include "banco/banco.h"
#include "http/saude.h"
#include "metricas/metricas.h"
#include "registro_log.h"

namespace norvak::servidor {
namespace {

// Seconds a client is asked to wait after a write refused for lack of disk space.
constexpr int esperaSemEspaco = 30;

const char* nomeTipo(ErroBanco::Tipo tipo)
{
    // Outro leaves the switch, as would a value outside the list, and both end as "outro".
    switch (tipo) {
    case ErroBanco::Tipo::Ocupado:
        return "ocupado";
    case ErroBanco::Tipo::Indisponivel:
        return "indisponivel";
    case ErroBanco::Tipo::Conflito:
        return "conflito";
    case ErroBanco::Tipo::SemEspaco:
        return "sem_espaco";
    case ErroBanco::Tipo::Outro:
        break;
    }
    return "outro";
}

} // namespace

void responderJson(Resposta& resposta, const Json& corpo, int status)
{
    resposta.status = status;
    resposta.tipo = tipoJson;
    // Non-ASCII characters go out as they are, in UTF-8, as the charset says.
    resposta.pedacos = nullptr;
    // The -1 writes everything on one line. With strict, text that is not valid UTF-8 makes dump
    // throw; inside a route, protegido turns that into a 500.
    resposta.corpo =
        std::make_shared<const std::string>(corpo.dump(-1, ' ', false, Json::error_handler_t::strict));
}

void responderTextoJson(Resposta& resposta, std::string texto, int status)
{
    responderTextoJson(resposta, std::make_shared<const std::string>(std::move(texto)), status);
}

void responderTextoJson(Resposta& resposta, std::shared_ptr<const std::string> texto, int status)
{
    resposta.status = status;
    resposta.tipo = tipoJson;
    resposta.corpo = std::move(texto);
    // criarRespostaMhd looks at pedacos first, so pieces left from before would go out instead of
    // this text.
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

Tratador protegido(Tratador tratador)
{
    // The route is moved into the returned function, which owns it from then on. std::exception is
    // caught last, because placed earlier it would also take every type derived from it, and their
    // own statuses would be lost.
    return [tratador = std::move(tratador)](const Requisicao& requisicao, Resposta& resposta) {
        try {
            tratador(requisicao, resposta);
        } catch (const ErroHttp& erro) {
            responderErro(resposta, erro.status(), erro.what());
            if (erro.esperaSegundos())
                resposta.cabecalhos.emplace_back("Retry-After", std::to_string(*erro.esperaSegundos()));
        } catch (const ErroBanco& erro) {
            // Counted ahead of the switch, so that each kind is counted once, whatever answer it
            // gets.
            Metricas::doProcesso().erroBanco(nomeTipo(erro.tipo()));
            switch (erro.tipo()) {
            case ErroBanco::Tipo::Indisponivel:
                // A database that is down fails every request until it is back: said once in a while.
                logLimitado("banco-indisponivel", std::string("banco indisponível: ") + erro.what());
                responderErro(resposta, 503, "Banco de dados indisponível; tente novamente");
                break;
            case ErroBanco::Tipo::SemEspaco:
                // Nothing was booked: the same request may be sent again once there is room.
                Saude::doProcesso().semEspaco();
                logLimitado("banco-sem-espaco",
                            std::string("sem espaço em disco para o banco: ") + erro.what());
                responderErro(resposta, 507, "Servidor sem espaço em disco; tente novamente mais tarde");
                resposta.cabecalhos.emplace_back("Retry-After", std::to_string(esperaSemEspaco));
                break;
            case ErroBanco::Tipo::Ocupado:
            // The client gets the same 503 for both; the metrics still tell them apart as
            // "ocupado" and "conflito".
            case ErroBanco::Tipo::Conflito:
                logErro(requisicao.metodo + " " + requisicao.caminho + ": banco: " + erro.what());
                responderErro(resposta, 503, "Banco de dados ocupado; tente novamente");
                break;
            case ErroBanco::Tipo::Outro:
                // The cause goes to the log alone, and the client gets a fixed sentence that tells
                // nothing of the database.
                logErro(requisicao.metodo + " " + requisicao.caminho + ": banco: " + erro.what());
                responderErro(resposta, 500, "Erro interno do servidor");
                break;
            }
        } catch (const std::exception& erro) {
            // The log gets caminho and not alvo, whose query can hold a password.
            logErro(requisicao.metodo + " " + requisicao.caminho + ": " + erro.what());
            responderErro(resposta, 500, "Erro interno do servidor");
        }
    };
}

} // namespace norvak::servidor
