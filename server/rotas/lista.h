#pragma once
// A list request: GET <caminho>?<parametro>=<filter expression>, answered with a JSON array.
#include "banco/banco.h"
#include "banco/lista_em_blocos.h"
#include "http/escritor_json.h"
#include "http/resposta_json.h"
#include "rotas/direitos.h"
#include "rotas/filtro.h"
#include "rotas/rotas.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::servidor {

// Writes the current row of the statement as one JSON object, with the keys the client reads.
using LinhaJson = std::function<void(const Comando&, std::string& saida)>;

struct ConsultaLista {
    std::string selecao; // "SELECT <chave>, ... FROM ... WHERE <fixed condition with ?>"
    std::vector<ValorSql> valoresFixos;
    std::string_view ordem; // "ORDER BY ..."
    std::span<const CampoFiltro> campos;
    LinhaJson linha;
    // The unique whole-number key the list is ordered by ("m.material"), one of the selected
    // columns, read by its name: a posting then has its rows put in place in the kept answers.
    // Empty: a write drops the list's answers.
    std::string_view chave;
};

// A text column, or JSON null.
void textoOuNulo(ObjetoJson& objeto, std::string_view chave, const Comando& comando, int coluna);

// The one row whose key (the only ? of sql) is chave, as the list shows it: a JSON object.
std::string lerRegistro(Conexao& conexao, const std::string& sql, std::int64_t chave, const LinhaJson& linha);

// The JSON array of the rows that pass the filter expression.
std::shared_ptr<const ListaEmBlocos> listar(Conexao& conexao, const ConsultaLista& consulta,
                                            std::string_view filtro);

// The rows among the keys that pass the filter expression, for a list with a key.
std::vector<ListaEmBlocos::Linha> lerLinhas(Conexao& conexao, const ConsultaLista& consulta,
                                            std::string_view filtro, const std::vector<std::int64_t>& chaves);

// The answer is kept in the list cache under the path and the filter text; a write puts its rows in
// place (a list with a key) or drops it. The user must be allowed to read the area (rotas/direitos.h).
void adicionarRotaLista(Roteador& roteador, Dados& dados, const std::string& caminho,
                        std::string parametroFiltro, Area area, ConsultaLista consulta);

} // namespace norvak::servidor
