// Production: GET /se1/producao?pLista= and PUT /se1/producao?pRegistro=<material>
// ("ENTRADA" adds; "SAIDA" and "PERDA" subtract and may not exceed the balance).
#include "rotas/lancamento.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"

namespace norvak::servidor {
namespace {

// Mixes columns of both joined tables: the balance and status belong to producao, the descriptions
// to material. SALDO_PROD is filtered in whole units, so a stored 2500 is compared as 2.5.
constexpr CampoFiltro camposProducao[] = {
    {"MATERIAL", "p.material", TipoCampo::Inteiro},
    {"SALDO_PROD", "(p.saldo_milli / 1000.0)", TipoCampo::Real},
    {"DESC_COMPLETA", "m.desc_completa", TipoCampo::Texto},
    {"UNIDADE", "m.unidade", TipoCampo::Texto},
    {"COD_EXTRA", "m.cod_extra", TipoCampo::Texto},
    {"STATUS", "p.status", TipoCampo::Texto},
};

// The inner join leaves out a producao row whose material has no record. The text ends in WHERE,
// so a condition must follow.
constexpr const char* selecaoProducao =
    "SELECT p.material, p.saldo_milli, m.desc_completa, m.unidade, m.cod_extra, p.status "
    "FROM producao p JOIN material m ON m.material = p.material WHERE ";

// Reads the columns by their position in selecaoProducao. UNIDADE and COD_EXTRA may be null and
// then go out as JSON null.
void linhaProducao(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("MATERIAL", c.inteiro(0))
        .real("SALDO_PROD", deMilesimos(c.inteiro(1)))
        .texto("DESC_COMPLETA", c.vista(2));
    textoOuNulo(objeto, "UNIDADE", c, 3);
    textoOuNulo(objeto, "COD_EXTRA", c, 4);
    objeto.texto("STATUS", c.vista(5));
}

// Uses the list's own selection and row writer, so a posting's answer has the same fields as a row
// of the list.
std::string producaoAtual(Conexao& conexao, std::int64_t material)
{
    return lerRegistro(conexao, std::string(selecaoProducao) + "p.material = ?", material, linhaProducao);
}

// SAIDA and PERDA both subtract and differ only in the operation's name. The flag after the
// operations is true here and false for stock: a production balance may not go below zero, so with
// 3 in hand an exit of 4 is refused.
const RegraLancamento regraProducao{
    "PRODUCAO",
    "producao",
    Modulo::Producao,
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
    // The list has no condition of its own; "1 = 1" only completes the WHERE that the selection
    // ends in.
    adicionarRotaLista(roteador, dados, caminho, "pLista",
                       {std::string(selecaoProducao) + "1 = 1",
                        {},
                        "ORDER BY p.material",
                        camposProducao,
                        linhaProducao,
                        "p.material"});
    roteador.put(caminho, [&dados](const Requisicao& requisicao, Resposta& resposta) {
        lancar(regraProducao, dados, requisicao, resposta);
    });
}

} // namespace norvak::servidor
