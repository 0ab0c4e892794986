/*
 * Decides whether a user may read or post in an area, and refuses with a 403 that names what was
 * denied. permite holds the decision, exigirPermissao turns it into an error, and exigirLeitura
 * first looks up the session's user, for a request that reads. Production, dispatch and dashboard
 * need a code beginning with 1; the two stock areas share one code, whose table separates the
 * lists and the actions.
 */
#include "rotas/direitos.h"

#include "http/erro_http.h"

#include <string_view>
#include <utility>

namespace norvak::servidor {
namespace {

struct PermissoesEstoque {
    bool lerAcabado, lancarAcabado, lerAlmoxarifado, lancarAlmoxarifado;
};

// The stock codes the client's stock menu tells apart. Any other code that begins with "1" ("111"
// among them) shows both lists there, and reads and posts on both here.
constexpr std::pair<std::string_view, PermissoesEstoque> codigosEstoque[] = {
    {"100", {true, false, false, false}}, // "Consulta Estoque": reads the finished products, posts nothing
    {"101", {false, false, true, true}},  // the warehouse only
    {"110", {true, true, false, false}},  // the finished products only
};
constexpr PermissoesEstoque estoqueInteiro{true, true, true, true};

// A user without a code, or with an empty one, gets false.
bool comecaCom1(const std::optional<std::string>& codigo)
{
    return codigo && codigo->starts_with('1');
}

PermissoesEstoque permissoesEstoque(const std::string& codigo)
{
    for (const auto& [texto, permissoes] : codigosEstoque)
        if (codigo == texto)
            return permissoes;
    return estoqueInteiro;
}

// What the user may not do, in the 403's sentence.
std::string_view oQueNaoPode(Area area, Acao acao)
{
    const bool ler = acao == Acao::Ler;
    switch (area) {
    case Area::ProdutoAcabado:
        return ler ? "consultar o estoque de produtos acabados" : "lançar no estoque de produtos acabados";
    case Area::Almoxarifado:
        return ler ? "consultar o almoxarifado" : "lançar no almoxarifado";
    case Area::Producao:
        return ler ? "consultar a produção" : "lançar na produção";
    case Area::Expedicao:
        return ler ? "consultar os pedidos da expedição" : "despachar pedidos";
    case Area::Dashboard:
        break;
    }
    return "consultar o dashboard";
}

} // namespace

bool permite(const Usuario& usuario, Area area, Acao acao)
{
    switch (area) {
    case Area::ProdutoAcabado:
    case Area::Almoxarifado: {
        // This test guards the dereference below and keeps codes such as "000" from the fallback
        // of permissoesEstoque, which grants everything.
        if (!comecaCom1(usuario.moduloEstoque))
            return false;
        const auto p = permissoesEstoque(*usuario.moduloEstoque);
        if (area == Area::ProdutoAcabado)
            return acao == Acao::Ler ? p.lerAcabado : p.lancarAcabado;
        return acao == Acao::Ler ? p.lerAlmoxarifado : p.lancarAlmoxarifado;
    }
    case Area::Producao:
        return comecaCom1(usuario.moduloProducao);
    case Area::Expedicao:
        return comecaCom1(usuario.moduloExpedicao);
    case Area::Dashboard:
        break;
    }
    // Posting on the dashboard is refused whatever the code.
    return acao == Acao::Ler && comecaCom1(usuario.moduloDashboard);
}

void exigirPermissao(const Usuario& usuario, Area area, Acao acao)
{
    if (!permite(usuario, area, acao))
        throw ErroHttp(403, "Usuário sem direito de " + std::string(oQueNaoPode(area, acao)));
}

void exigirLeitura(Dados& dados, const Requisicao& requisicao, Area area)
{
    // A request without a session passes with no check of rights.
    if (!requisicao.sessao)
        return;
    std::optional<Usuario> usuario;
    {
        // The block gives up conexao before the checks, which need no database.
        auto conexao = dados.pool.emprestar();
        usuario = buscarUsuarioPorCodigo(*conexao, requisicao.sessao->usuario);
    }
    // The user is looked up again at each call, so a session whose user is no longer found is
    // refused here.
    if (!usuario)
        throw ErroHttp(403, "Usuário desconhecido");
    exigirPermissao(*usuario, area, Acao::Ler);
}

} // namespace norvak::servidor
