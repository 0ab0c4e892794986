#include "rotas/lista.h"

#include "http/parametros.h"

#include <atomic>
#include <memory>

namespace norvak::servidor {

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

std::string listar(Conexao& conexao, const ConsultaLista& consulta, std::string_view filtro,
                   std::size_t reserva)
{
    const CondicaoSql condicao = montarCondicao(filtro, consulta.campos);
    std::string sql(consulta.selecao);
    if (!condicao.sql.empty())
        sql += " AND " + condicao.sql;
    sql += " ";
    sql += consulta.ordem;

    Comando comando(conexao, sql);
    comando.vincularTodos(consulta.valoresFixos);
    comando.vincularTodos(condicao.valores, static_cast<int>(consulta.valoresFixos.size()) + 1);
    std::string linhas = "[";
    linhas.reserve(reserva);
    while (comando.proximo()) {
        if (linhas.size() > 1)
            linhas += ',';
        consulta.linha(comando, linhas);
    }
    linhas += ']';
    return linhas;
}

void adicionarRotaLista(Roteador& roteador, Dados& dados, const std::string& caminho,
                        std::string parametroFiltro, ConsultaLista consulta)
{
    auto ultimoTamanho = std::make_shared<std::atomic<std::size_t>>(64 * 1024);
    roteador.get(caminho, [&dados, caminho, ultimoTamanho, parametroFiltro = std::move(parametroFiltro),
                           consulta = std::move(consulta)](const Requisicao& requisicao, Resposta& resposta) {
        // A missing parameter is the same as an empty one: the whole list.
        const std::string filtro = parametro(requisicao, parametroFiltro).value_or("");
        if (auto guardada = dados.listas.buscar(caminho, filtro))
            return responderTextoJson(resposta, std::move(guardada));
        const auto versao = dados.listas.versao(caminho);
        auto conexao = dados.pool.emprestar();
        auto texto =
            std::make_shared<const std::string>(listar(*conexao, consulta, filtro, ultimoTamanho->load()));
        ultimoTamanho->store(texto->size() + 1);
        dados.listas.guardar(caminho, filtro, versao, texto);
        responderTextoJson(resposta, std::move(texto));
    });
}

} // namespace norvak::servidor
