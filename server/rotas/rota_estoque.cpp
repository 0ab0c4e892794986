// Stock: GET /se1/estoque?pLista= (finished products), GET /se1/estoque2?pLista2= (warehouse),
// PUT /se1/estoque?pRegistro=<material> (a manual entry or exit, for a material of either list).
#include "rotas/lancamento.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"

namespace norvak::servidor {
namespace {

// The balance is stored in thousandths, so its filter divides by 1000.0: a stored 1500 is compared
// as 1.5, the same number the list shows.
constexpr CampoFiltro camposEstoque[] = {
    {"MATERIAL", "m.material", TipoCampo::Inteiro},
    {"SALDO_CONTABIL", "(m.saldo_milli / 1000.0)", TipoCampo::Real},
    {"SALDO_MIN", "m.saldo_min", TipoCampo::Inteiro},
    {"SALDO_MAX", "m.saldo_max", TipoCampo::Inteiro},
    {"DESC_COMPLETA", "m.desc_completa", TipoCampo::Texto},
    {"UNIDADE", "m.unidade", TipoCampo::Texto},
    {"COD_EXTRA", "m.cod_extra", TipoCampo::Texto},
};

// The condition is left for the caller to append. linhaEstoque reads these columns by position, so
// the two must change together.
constexpr const char* selecaoEstoque =
    "SELECT m.material, m.saldo_milli, m.saldo_min, m.saldo_max, m.desc_completa, m.unidade, m.cod_extra "
    "FROM material m WHERE ";

// MATERIAL, SALDO_MIN and SALDO_MAX go out as JSON integers, SALDO_CONTABIL as a real.
void linhaEstoque(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("MATERIAL", c.inteiro(0))
        .real("SALDO_CONTABIL", deMilesimos(c.inteiro(1)))
        .inteiro("SALDO_MIN", c.inteiro(2))
        .inteiro("SALDO_MAX", c.inteiro(3))
        .texto("DESC_COMPLETA", c.vista(4));
    textoOuNulo(objeto, "UNIDADE", c, 5);
    textoOuNulo(objeto, "COD_EXTRA", c, 6);
}

// Both stock lists share one query and differ only in the bound m.estoque: 1 for the finished
// products, 2 for the warehouse.
ConsultaLista listaEstoque(std::int64_t estoque)
{
    return {std::string(selecaoEstoque) + "m.estoque = ?",
            {estoque},
            "ORDER BY m.material",
            camposEstoque,
            linhaEstoque,
            "m.material"};
}

// Reads one material for a posting's answer. It does not filter by m.estoque, so a material of
// either list is found, in the same JSON shape as the lists.
std::string materialAtual(Conexao& conexao, std::int64_t material)
{
    return lerRegistro(conexao, std::string(selecaoEstoque) + "m.material = ?", material, linhaEstoque);
}

// What sets a stock posting apart from a production one; lancar gets the rest of its behaviour
// from shared code. The +1 and -1 give the direction of each operation: an exit of 2.5 counts as
// -2500 thousandths. Both list paths are named because the material may belong to either.
const RegraLancamento regraEstoque{
    "ESTOQUE",
    "material",
    Modulo::Estoque,
    "operacaoMovto",
    "lanctoEstoque",
    "observacaoMovto",
    {{"ENTRADA MANUAL", +1}, {"SAIDA MANUAL", -1}},
    false, // stock may go below zero; the list marks it
    "Material não encontrado",
    materialAtual,
    {std::string(prefixoRotas) + "/estoque", std::string(prefixoRotas) + "/estoque2"},
};

} // namespace

void adicionarRotasEstoque(Roteador& roteador, Dados& dados)
{
    const std::string base(prefixoRotas);
    adicionarRotaLista(roteador, dados, base + "/estoque", "pLista", listaEstoque(1));
    adicionarRotaLista(roteador, dados, base + "/estoque2", "pLista2", listaEstoque(2));
    // One PUT serves both lists; estoque2 has no PUT of its own.
    roteador.put(base + "/estoque", [&dados](const Requisicao& requisicao, Resposta& resposta) {
        lancar(regraEstoque, dados, requisicao, resposta);
    });
}

} // namespace norvak::servidor
