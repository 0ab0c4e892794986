// Stock: GET /se1/estoque?pLista= (finished products), GET /se1/estoque2?pLista2= (warehouse),
// PUT /se1/estoque?pRegistro=<material> (a manual entry or exit, for a material of either list).
#include "banco/colunas_selecao.h"
#include "rotas/lancamento.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"

namespace norvak::servidor {
namespace {

// The balance is stored in thousandths, so its expression divides by 1000.0 to let filters use the
// unit of the answer: 1500 stored compares as 1.5. The limits are filtered as stored.
constexpr CampoFiltro camposEstoque[] = {
    {"MATERIAL", "m.material", TipoCampo::Inteiro},
    {"SALDO_CONTABIL", "(m.saldo_milli / 1000.0)", TipoCampo::Real},
    {"SALDO_MIN", "m.saldo_min", TipoCampo::Inteiro},
    {"SALDO_MAX", "m.saldo_max", TipoCampo::Inteiro},
    {"DESC_COMPLETA", "m.desc_completa", TipoCampo::Texto},
    {"UNIDADE", "m.unidade", TipoCampo::Texto},
    {"COD_EXTRA", "m.cod_extra", TipoCampo::Texto},
};

// Used as column indexes by linhaEstoque; a new column needs an entry here and in colunasEstoque.
enum ColunaEstoque : int { Material, SaldoMilli, SaldoMin, SaldoMax, DescCompleta, Unidade, CodExtra };

constexpr auto colunasEstoque = nomearColunas<ColunaEstoque>({
    {ColunaEstoque::Material, "m.material"},
    {ColunaEstoque::SaldoMilli, "m.saldo_milli"},
    {ColunaEstoque::SaldoMin, "m.saldo_min"},
    {ColunaEstoque::SaldoMax, "m.saldo_max"},
    {ColunaEstoque::DescCompleta, "m.desc_completa"},
    {ColunaEstoque::Unidade, "m.unidade"},
    {ColunaEstoque::CodExtra, "m.cod_extra"},
});

// Left open after WHERE, so that listaEstoque can select by stock and materialAtual by material
// over the same columns.
const std::string selecaoEstoque = colunasEstoque.selecao("FROM material m WHERE ");

// MATERIAL, SALDO_MIN and SALDO_MAX go out as JSON integers, SALDO_CONTABIL as a real.
void linhaEstoque(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("MATERIAL", c.inteiro(ColunaEstoque::Material))
        .real("SALDO_CONTABIL", deMilesimos(c.inteiro(ColunaEstoque::SaldoMilli)))
        .inteiro("SALDO_MIN", c.inteiro(ColunaEstoque::SaldoMin))
        .inteiro("SALDO_MAX", c.inteiro(ColunaEstoque::SaldoMax))
        .texto("DESC_COMPLETA", c.vista(ColunaEstoque::DescCompleta));
    textoOuNulo(objeto, "UNIDADE", c, ColunaEstoque::Unidade);
    textoOuNulo(objeto, "COD_EXTRA", c, ColunaEstoque::CodExtra);
}

// Builds the query of either list; only the bound stock number tells them apart, 1 for finished
// products and 2 for the warehouse.
ConsultaLista listaEstoque(std::int64_t estoque)
{
    return {selecaoEstoque + "m.estoque = ?",
            {estoque},
            "ORDER BY m.material",
            camposEstoque,
            linhaEstoque,
            "m.material"};
}

// Reads one material whichever stock it belongs to, in the same JSON shape as a list row;
// regraEstoque carries it as a callback.
std::string materialAtual(Conexao& conexao, std::int64_t material)
{
    return lerRegistro(conexao, selecaoEstoque + "m.material = ?", material, linhaEstoque);
}

// A material is of the finished products (1) or of the warehouse (2).
Area areaDoMaterial(Conexao& conexao, std::int64_t material)
{
    Comando comando(conexao, "SELECT estoque FROM material WHERE material = ?");
    comando.vincular(1, material);
    if (!comando.proximo())
        throw ErroHttp(404, "Material não encontrado");
    // Only 1 leads to ProdutoAcabado; any other stored value is treated as warehouse stock.
    return comando.inteiro(0) == 1 ? Area::ProdutoAcabado : Area::Almoxarifado;
}

// Describes a stock posting to the shared lancar. The sign beside each operation gives its
// direction, so an exit is sent as a positive quantity and subtracted: 2.5 with "SAIDA MANUAL"
// stands for -2500 thousandths. The area comes from a function because it depends on the material,
// and both list paths are named because a material may be in either.
const RegraLancamento regraEstoque{
    "ESTOQUE",
    "material",
    areaDoMaterial,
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
    adicionarRotaLista(roteador, dados, base + "/estoque", "pLista", Area::ProdutoAcabado, listaEstoque(1));
    adicionarRotaLista(roteador, dados, base + "/estoque2", "pLista2", Area::Almoxarifado, listaEstoque(2));
    // The only PUT for stock: warehouse materials are posted here as well, and areaDoMaterial
    // finds the area from the record instead of the path.
    roteador.put(base + "/estoque", [&dados](const Requisicao& requisicao, Resposta& resposta) {
        lancar(regraEstoque, dados, requisicao, resposta);
    });
}

} // namespace norvak::servidor
