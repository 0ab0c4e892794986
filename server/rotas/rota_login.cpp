// GET /se1/login?pUsuario=<name>&pSenha=<Base64 of the password's UTF-8 bytes>, which opens a session
// ("sessao" in the answer) unless sessions are off; GET /se1/sair ends the request's session.
#include "http/parametros.h"
#include "http/resposta_json.h"
#include "metricas/metricas.h"
#include "registro_log.h"
#include "rotas/freio_login.h"
#include "rotas/rotas.h"
#include "rotas/senha.h"
#include "rotas/sessoes.h"
#include "rotas/usuarios.h"

#include <thread>

namespace norvak::servidor {
namespace {

// A module without a value goes out as JSON null, which stays distinct from an empty text.
Json textoOuNulo(const std::optional<std::string>& texto)
{
    return texto ? Json(*texto) : Json(nullptr);
}

// The user's code is sent as text, the form in which exigirDireito expects it back as codusuario.
// The hash is not part of the answer.
Json respostaAceita(const Usuario& usuario)
{
    return Json{{"sucesso", "S"},
                {"codigousuario", std::to_string(usuario.codigo)},
                {"nomeusuario", usuario.nomeExibicao},
                {"nomeempresa", usuario.empresa},
                {"moduloestoque", textoOuNulo(usuario.moduloEstoque)},
                {"moduloproducao", textoOuNulo(usuario.moduloProducao)},
                {"moduloexpedicao", textoOuNulo(usuario.moduloExpedicao)},
                {"modulodashboard", textoOuNulo(usuario.moduloDashboard)}};
}

// A hash made with older limits is made again with today's at the user's right login, the only time
// the password is at hand; a failure only leaves the old one, which still holds.
void renovarHash(Dados& dados, const Usuario& usuario, const std::string& senha)
{
    try {
        const std::string novo = gerarHashSenha(senha);
        dados.gravador.executar({"usuario", usuario.codigo}, [&](Conexao& conexao) {
            trocarHashSenha(conexao, usuario.codigo, usuario.hashSenha, novo);
            return std::string();
        });
    } catch (const std::exception& erro) {
        logErro("hash da senha do usuário " + std::to_string(usuario.codigo) +
                " não renovado: " + erro.what());
    }
}

void login(Dados& dados, const Requisicao& requisicao, Resposta& resposta)
{
    const auto nome = parametro(requisicao, "pUsuario");
    const auto senhaBase64 = parametro(requisicao, "pSenha");
    if (!nome || !senhaBase64)
        throw ErroHttp(400, "Faltam pUsuario ou pSenha");
    if (const auto espera = dados.freio.antes(*nome, requisicao.endereco)) {
        Metricas::doProcesso().loginFreado();
        std::this_thread::sleep_for(esperaAntesDaRecusa);
        responderErro(resposta, 429,
                      "Tentativas demais: aguarde " + std::to_string(espera->count()) + " s e tente de novo");
        resposta.cabecalhos.emplace_back("Retry-After", std::to_string(espera->count()));
        return;
    }
    const auto senha = decodificarBase64(*senhaBase64).value_or("");

    std::optional<Usuario> usuario;
    {
        auto conexao = dados.pool.emprestar();
        usuario = buscarUsuarioPorNome(*conexao, *nome);
    }
    // The hash check is slow on purpose; it runs with no connection held.
    const bool aceito =
        (usuario ? conferirSenha(usuario->hashSenha, senha) : (gastarTempoDeConferencia(senha), false)) &&
        !senha.empty();
    dados.freio.depois(*nome, requisicao.endereco, aceito);
    if (!aceito)
        return responderJson(resposta, Json{{"sucesso", "N"}});
    if (hashDesatualizado(usuario->hashSenha))
        renovarHash(dados, *usuario, senha);
    Json corpo = respostaAceita(*usuario);
    if (dados.sessoes)
        corpo["sessao"] = dados.sessoes->abrir(usuario->codigo);
    responderJson(resposta, corpo);
}

} // namespace

void adicionarRotasLogin(Roteador& roteador, Dados& dados)
{
    // Open to requests without a session, because this is the request that creates one.
    roteador.get(
        std::string(prefixoRotas) + "/login",
        [&dados](const Requisicao& requisicao, Resposta& resposta) { login(dados, requisicao, resposta); },
        Acesso::Livre);
    // With sessions off there is nothing to end, so /sair is not registered at all.
    if (!dados.sessoes)
        return;
    // The router has already refused a request without a live session.
    roteador.get(std::string(prefixoRotas) + "/sair",
                 [&dados](const Requisicao& requisicao, Resposta& resposta) {
                     dados.sessoes->encerrar(*requisicao.sessao);
                     responderJson(resposta, Json{{"sucesso", "S"}});
                 });
}

} // namespace norvak::servidor
