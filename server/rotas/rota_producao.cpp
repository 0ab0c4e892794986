// Production: GET /se1/producao?pLista= and PUT /se1/producao?pRegistro=<material>
// ("ENTRADA" adds; "SAIDA" and "PERDA" subtract and may not exceed the balance).
#include "banco/colunas_selecao.h"
#include "rotas/lancamento.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"

namespace norvak::servidor {
namespace {

// Balance and status come from the production row (p), the descriptive fields from the material
// (m), so the prefixes must match the aliases in selecaoProducao. Balance filters are in whole
// units: 2500 stored compares as 2.5.
constexpr CampoFiltro camposProducao[] = {
    {"MATERIAL", "p.material", TipoCampo::Inteiro},
    {"SALDO_PROD", "(p.saldo_milli / 1000.0)", TipoCampo::Real},
    {"DESC_COMPLETA", "m.desc_completa", TipoCampo::Texto},
    {"UNIDADE", "m.unidade", TipoCampo::Texto},
    {"COD_EXTRA", "m.cod_extra", TipoCampo::Texto},
    {"STATUS", "p.status", TipoCampo::Texto},
};

// Column indexes for linhaProducao, in step with colunasProducao.
enum ColunaProducao : int { Material, SaldoMilli, DescCompleta, Unidade, CodExtra, Status };

constexpr auto colunasProducao = nomearColunas<ColunaProducao>({
    {ColunaProducao::Material, "p.material"},
    {ColunaProducao::SaldoMilli, "p.saldo_milli"},
    {ColunaProducao::DescCompleta, "m.desc_completa"},
    {ColunaProducao::Unidade, "m.unidade"},
    {ColunaProducao::CodExtra, "m.cod_extra"},
    {ColunaProducao::Status, "p.status"},
});

// The inner join means that a production row appears only if its material exists, and that a
// material without a production row is not found.
const std::string selecaoProducao =
    colunasProducao.selecao("FROM producao p JOIN material m ON m.material = p.material WHERE ");

// Serves both the list and producaoAtual, so that a posting's answer has the shape of a list row.
// UNIDADE and COD_EXTRA may be null; the other fields are written without a null check.
void linhaProducao(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("MATERIAL", c.inteiro(ColunaProducao::Material))
        .real("SALDO_PROD", deMilesimos(c.inteiro(ColunaProducao::SaldoMilli)))
        .texto("DESC_COMPLETA", c.vista(ColunaProducao::DescCompleta));
    textoOuNulo(objeto, "UNIDADE", c, ColunaProducao::Unidade);
    textoOuNulo(objeto, "COD_EXTRA", c, ColunaProducao::CodExtra);
    objeto.texto("STATUS", c.vista(ColunaProducao::Status));
}

std::string producaoAtual(Conexao& conexao, std::int64_t material)
{
    return lerRegistro(conexao, selecaoProducao + "p.material = ?", material, linhaProducao);
}

// Differs from the stock rule in two ways: the area is the same for every material, so the
// function ignores its arguments, and the flag is true because a balance may not go below zero
// here. "SAIDA" and "PERDA" share the sign -1 and differ only in name.
const RegraLancamento regraProducao{
    "PRODUCAO",
    "producao",
    [](Conexao&, std::int64_t) { return Area::Producao; },
    "operacaoProducao",
    "lanctoProducao",
    "observacaoProducao",
    {{"ENTRADA", +1}, {"SAIDA", -1}, {"PERDA", -1}},
    true,
    "Material não está em produção",
    producaoAtual,
    {std::string(prefixoRotas) + "/producao"},
};

} // namespace

void adicionarRotasProducao(Roteador& roteador, Dados& dados)
{
    const std::string caminho = std::string(prefixoRotas) + "/producao";
    // The list has no condition of its own, but selecaoProducao ends at WHERE, so "1 = 1"
    // completes the statement.
    adicionarRotaLista(
        roteador, dados, caminho, "pLista", Area::Producao,
        {selecaoProducao + "1 = 1", {}, "ORDER BY p.material", camposProducao, linhaProducao, "p.material"});
    roteador.put(caminho, [&dados](const Requisicao& requisicao, Resposta& resposta) {
        lancar(regraProducao, dados, requisicao, resposta);
    });
}

} // namespace norvak::servidor
