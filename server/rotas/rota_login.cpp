// GET /se1/login?pUsuario=<name>&pSenha=<Base64 of the password's UTF-8 bytes>
#include "http/parametros.h"
#include "http/resposta_json.h"
#include "rotas/rotas.h"
#include "rotas/senha.h"
#include "rotas/usuarios.h"

namespace norvak::servidor {
namespace {

Json textoOuNulo(const std::optional<std::string>& texto)
{
    return texto ? Json(*texto) : Json(nullptr);
}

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

void login(PoolConexoes& pool, const Requisicao& requisicao, Resposta& resposta)
{
    const auto nome = parametro(requisicao, "pUsuario");
    const auto senhaBase64 = parametro(requisicao, "pSenha");
    if (!nome || !senhaBase64)
        throw ErroHttp(400, "Faltam pUsuario ou pSenha");
    const auto senha = decodificarBase64(*senhaBase64).value_or("");

    std::optional<Usuario> usuario;
    {
        auto conexao = pool.emprestar();
        usuario = buscarUsuarioPorNome(*conexao, *nome);
    }
    // The hash check is slow on purpose; it runs with no connection held.
    const bool aceito =
        usuario ? conferirSenha(usuario->hashSenha, senha) : (gastarTempoDeConferencia(senha), false);
    responderJson(resposta, aceito && !senha.empty() ? respostaAceita(*usuario) : Json{{"sucesso", "N"}});
}

} // namespace

void adicionarRotasLogin(Roteador& roteador, Dados& dados)
{
    roteador.get(std::string(prefixoRotas) + "/login",
                 [&dados](const Requisicao& requisicao, Resposta& resposta) {
                     login(dados.pool, requisicao, resposta);
                 });
}

} // namespace norvak::servidor
