/*
 * Answers list requests by running a ConsultaLista with the request's filter and turning its rows
 * into JSON text held in a ListaEmBlocos. The route checks the right to read, tries the kept
 * answers and queries the database only when there is none. For a list with a key it also
 * registers a reader that fetches chosen rows again after a write. Both ways build their SQL in
 * consultar, so a row is filtered and written alike in each.
 */
#include "rotas/lista.h"

#include "http/parametros.h"

#include <memory>

namespace norvak::servidor {

// Only SQL NULL becomes null; an empty text stays an empty string.
void textoOuNulo(ObjetoJson& objeto, std::string_view chave, const Comando& comando, int coluna)
{
    if (comando.nulo(coluna))
        objeto.nulo(chave);
    else
        objeto.texto(chave, comando.vista(coluna));
}

std::string lerRegistro(Conexao& conexao, const std::string& sql, std::int64_t chave, const LinhaJson& linha)
{
    Comando comando(conexao, sql);
    comando.vincular(1, chave);
    if (!comando.proximo())
        throw ErroHttp(404, "Registro não encontrado");
    std::string objeto;
    linha(comando, objeto);
    return objeto;
}

namespace {

// The list's query with the filter's condition and, when given, a condition of its own with ?.
Comando consultar(Conexao& conexao, const ConsultaLista& consulta, std::string_view filtro,
                  const std::string& condicaoExtra, const std::vector<ValorSql>& valoresExtra)
{
    // Done first, so a bad filter ends in a 400 before any statement is prepared. The conditions
    // are appended with AND, which is why selecao must already contain its WHERE.
    const CondicaoSql condicao = montarCondicao(filtro, consulta.campos);
    std::string sql(consulta.selecao);
    if (!condicaoExtra.empty())
        sql += " AND " + condicaoExtra;
    if (!condicao.sql.empty())
        sql += " AND " + condicao.sql;
    sql += " ";
    sql += consulta.ordem;

    Comando comando(conexao, sql);
    // Values are bound in the order their ? stand in the text: fixed, extra, filter. With one
    // fixed value, three keys and one filter value they take the places 1, 2 to 4, and 5.
    int parametro = 1;
    comando.vincularTodos(consulta.valoresFixos, parametro);
    parametro += static_cast<int>(consulta.valoresFixos.size());
    comando.vincularTodos(valoresExtra, parametro);
    parametro += static_cast<int>(valoresExtra.size());
    comando.vincularTodos(condicao.valores, parametro);
    return comando;
}

// The name the rows give the key's column: "m.material" is "material".
std::string_view nomeDaChave(const ConsultaLista& consulta)
{
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned; an
    // empty key stays empty.
    return consulta.chave.substr(consulta.chave.rfind('.') + 1);
}

// The list goes out as its pieces, held by the answer until sent, however it changes meanwhile.
void responderListaJson(Resposta& resposta, std::shared_ptr<const ListaEmBlocos> lista)
{
    // The reference is taken before lista is moved from. The pointer built below points to the
    // pieces but shares ownership of the whole list, so the text they view lives as long as the
    // answer holds it.
    const auto& pedacos = lista->pedacos();
    responderPedacosJson(resposta,
                         std::shared_ptr<const std::vector<std::string_view>>(std::move(lista), &pedacos));
}

} // namespace

std::shared_ptr<const ListaEmBlocos> listar(Conexao& conexao, const ConsultaLista& consulta,
                                            std::string_view filtro)
{
    Comando comando = consultar(conexao, consulta, filtro, {}, {});
    ListaEmBlocos::Construtor construtor;
    // A list without a key is never changed row by row: its rows are keyed by their place.
    std::int64_t ordem = 0;
    const std::string_view chave = nomeDaChave(consulta);
    while (comando.proximo())
        consulta.linha(comando, construtor.novaLinha(chave.empty() ? ordem++ : comando.inteiro(chave)));
    return construtor.terminar();
}

// A key missing from the result is a row that is gone or no longer passes the filter, so the
// caller must not expect one row per key.
std::vector<ListaEmBlocos::Linha> lerLinhas(Conexao& conexao, const ConsultaLista& consulta,
                                            std::string_view filtro, const std::vector<std::int64_t>& chaves)
{
    // Keys 7 and 9 give "m.material IN (?, ?)" with both bound as values. chaves must hold at
    // least one key, as an empty IN list is not valid in PostgreSQL.
    std::string condicao = std::string(consulta.chave) + " IN (";
    std::vector<ValorSql> valores;
    for (const auto chave : chaves) {
        condicao += valores.empty() ? "?" : ", ?";
        valores.emplace_back(chave);
    }
    condicao += ")";
    Comando comando = consultar(conexao, consulta, filtro, condicao, valores);
    std::vector<ListaEmBlocos::Linha> linhas;
    const std::string_view chave = nomeDaChave(consulta);
    while (comando.proximo()) {
        linhas.push_back({comando.inteiro(chave), {}});
        consulta.linha(comando, linhas.back().texto);
    }
    return linhas;
}

void adicionarRotaLista(Roteador& roteador, Dados& dados, const std::string& caminho,
                        std::string parametroFiltro, Area area, ConsultaLista consulta)
{
    // Registered before the route because consulta is moved into the route's handler below; the
    // reader keeps its own copy. Both hold dados by reference, so it must outlive them.
    if (!consulta.chave.empty()) {
        dados.listas.registrarLeitor(
            caminho, [&dados, consulta](const std::string& filtro, const std::vector<std::int64_t>& chaves) {
                auto conexao = dados.pool.emprestar();
                return lerLinhas(*conexao, consulta, filtro, chaves);
            });
    }
    roteador.get(caminho, [&dados, caminho, parametroFiltro = std::move(parametroFiltro), area,
                           consulta = std::move(consulta)](const Requisicao& requisicao, Resposta& resposta) {
        // Must come before the lookup: kept answers are found by path and filter alone, whoever
        // asks.
        exigirLeitura(dados, requisicao, area);
        // A missing parameter is the same as an empty one: the whole list.
        const std::string filtro = parametro(requisicao, parametroFiltro).value_or("");
        if (auto guardada = dados.listas.buscar(caminho, filtro))
            return responderListaJson(resposta, std::move(guardada));
        // Taken before the query. If it were taken after, a write falling between the two could
        // let old rows be kept under the new version.
        const auto versao = dados.listas.versao(caminho);
        auto conexao = dados.pool.emprestar();
        auto lista = listar(*conexao, consulta, filtro);
        dados.listas.guardar(caminho, filtro, versao, lista);
        responderListaJson(resposta, std::move(lista));
    });
}

} // namespace norvak::servidor
