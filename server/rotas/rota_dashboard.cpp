// Dashboard: GET /se1/dashboard?<figure>=<value>, answered as [{"VALOR": n}].
// Periods come as "?filter=diasPeriodo||$cont||N". "Last N days" are today and the N-1 days
// before it; "next N days" are today and the N-1 days after it; overdue is open and due before today.
#include "http/parametros.h"
#include "http/resposta_json.h"
#include "relogio.h"
#include "rotas/direitos.h"
#include "rotas/filtro.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"

#include <charconv>

namespace norvak::servidor {
namespace {

// The kind of window picks both the dates datasDaJanela returns and how many of them, so a
// figure's SQL must have matching placeholders: two dates for UltimosDias and ProximosDias, one
// for Vencidas.
enum class Janela { UltimosDias, ProximosDias, Vencidas };

// One row ties a query parameter to its sum. The window and the SQL have to agree on the number of
// dates, because dashboard binds whatever the window yields without checking it against the text.
struct Figura {
    std::string_view parametro;
    Janela janela;
    std::string_view sql;  // ? are bound in the order tipo (when any), then the window's dates
    std::string_view tipo; // R, P or empty for sales
};

// The first date is excluded and the last included, which fits the pair made for UltimosDias.
constexpr std::string_view somaBaixadas =
    "SELECT coalesce(sum(valor_centavos), 0) FROM conta WHERE tipo = ? AND baixa > ? AND baixa <= ?";
// Here the first date is included and the last excluded, the reverse of the settled sums, so the
// pair made for ProximosDias covers today but not the day N days ahead.
constexpr std::string_view somaFluxo =
    "SELECT coalesce(sum(valor_centavos), 0) FROM conta "
    "WHERE tipo = ? AND baixa IS NULL AND vencimento >= ? AND vencimento < ?";
constexpr std::string_view somaVencidas =
    "SELECT coalesce(sum(valor_centavos), 0) FROM conta WHERE tipo = ? AND baixa IS NULL AND vencimento < ?";
// Only the first ten characters of dt_pedido are compared, so a time of day after the date cannot
// push an order of today past the upper bound.
constexpr std::string_view somaVendas =
    "SELECT coalesce(sum(vlr_total_centavos), 0) FROM pedido_venda "
    "WHERE substr(dt_pedido, 1, 10) > ? AND substr(dt_pedido, 1, 10) <= ?";

constexpr Figura figuras[] = {
    {"pPedVendasGeral", Janela::UltimosDias, somaVendas, ""},
    {"pCtaReceberBaixadas", Janela::UltimosDias, somaBaixadas, "R"},
    {"pCtaPagarBaixadas", Janela::UltimosDias, somaBaixadas, "P"},
    {"pCtaReceberFluxo", Janela::ProximosDias, somaFluxo, "R"},
    {"pCtaPagarFluxo", Janela::ProximosDias, somaFluxo, "P"},
    {"pCtaReceberVencidas", Janela::Vencidas, somaVencidas, "R"},
    {"pCtaPagarVencidas", Janela::Vencidas, somaVencidas, "P"},
};

constexpr int diasMaximos = 3660;

// Accepts whole numbers from 1 to diasMaximos and answers 400 to the rest. from_chars reports
// empty or overflowing text as an error and stops at the first foreign character, so the check on
// fim is what refuses "7x".
int diasDoPeriodo(const std::string& valor)
{
    const auto expressao = lerExpressaoFiltro(valor);
    if (!expressao || expressao->campo != "diasPeriodo" ||
        (expressao->operador != "cont" && expressao->operador != "eq"))
        throw ErroHttp(400, "Período esperado como ?filter=diasPeriodo||$cont||<dias>");
    int dias = 0;
    const auto& texto = expressao->valor;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), dias);
    if (texto.empty() || erro != std::errc{} || fim != texto.data() + texto.size() || dias < 1 ||
        dias > diasMaximos)
        throw ErroHttp(400, "diasPeriodo deve ser um número de 1 a " + std::to_string(diasMaximos));
    return dias;
}

// With today 2024-03-10 and N = 7, UltimosDias gives 03-03 and 03-10, read as 03-04 to 03-10;
// ProximosDias gives 03-10 and 03-17, read as 03-10 to 03-16. Both are seven days. Vencidas
// ignores valor.
std::vector<ValorSql> datasDaJanela(Janela janela, const std::string& valor)
{
    const auto hoje = hojeLocal();
    switch (janela) {
    case Janela::UltimosDias: {
        const int dias = diasDoPeriodo(valor);
        return {textoData(hoje - std::chrono::days(dias)), textoData(hoje)};
    }
    case Janela::ProximosDias: {
        const int dias = diasDoPeriodo(valor);
        return {textoData(hoje), textoData(hoje + std::chrono::days(dias))};
    }
    case Janela::Vencidas:
        break;
    }
    return {textoData(hoje)};
}

void dashboard(PoolConexoes& pool, const Requisicao& requisicao, Resposta& resposta)
{
    const Figura* escolhida = nullptr;
    for (const auto& nome : nomesParametros(requisicao)) {
        const Figura* figura = nullptr;
        for (const auto& f : figuras)
            if (f.parametro == nome)
                figura = &f;
        if (!figura)
            throw ErroHttp(400, "Parâmetro desconhecido: " + nome);
        if (escolhida)
            throw ErroHttp(400, "Peça um valor por vez");
        escolhida = figura;
    }
    if (!escolhida)
        throw ErroHttp(400, "Falta o valor pedido");

    // The order of these values is the order of the placeholders: tipo first, left out for sales,
    // whose SQL has no such condition, then the dates.
    std::vector<ValorSql> valores;
    if (!escolhida->tipo.empty())
        valores.emplace_back(std::string(escolhida->tipo));
    for (auto& data :
         datasDaJanela(escolhida->janela, parametro(requisicao, escolhida->parametro).value_or("")))
        valores.push_back(std::move(data));

    auto conexao = pool.emprestar();
    Comando soma(*conexao, escolhida->sql);
    soma.vincularTodos(valores);
    // A sum without GROUP BY yields exactly one row, and coalesce makes it 0 when no record
    // matches, so the result of proximo needs no check.
    soma.proximo();
    responderJson(resposta, Json::array({Json{{"VALOR", deCentavos(soma.inteiro(0))}}}));
}

} // namespace

void adicionarRotasDashboard(Roteador& roteador, Dados& dados)
{
    roteador.get(std::string(prefixoRotas) + "/dashboard",
                 [&dados](const Requisicao& requisicao, Resposta& resposta) {
                     exigirLeitura(dados, requisicao, Area::Dashboard);
                     dashboard(dados.pool, requisicao, resposta);
                 });
}

} // namespace norvak::servidor
