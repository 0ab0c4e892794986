// Dispatch: GET /se1/despacharpedido?pLista= (orders not yet dispatched) and
// PUT /se1/despacharpedido?pRegistro=<order> with "dataDespacho" and "observacaoDespacho".
#include "http/corpo_json.h"
#include "http/parametros.h"
#include "relogio.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"
#include "rotas/usuarios.h"

namespace norvak::servidor {
namespace {

constexpr std::size_t limiteObservacao = 200;

// The names a client may filter by, each with the SQL that stands for it. VLR_TOTAL is divided by
// 100.0 so that a filter compares in the unit the answer shows: 1999 cents match 19.99, where an
// integer division would give 19.
constexpr CampoFiltro camposPedido[] = {
    {"PEDIDO", "p.pedido", TipoCampo::Inteiro},
    {"DT_PEDIDO", "p.dt_pedido", TipoCampo::Data},
    {"CLIENTE", "p.cliente", TipoCampo::Inteiro},
    {"RAZAO_SOCIAL", "p.razao_social", TipoCampo::Texto},
    {"VLR_TOTAL", "(p.vlr_total_centavos / 100.0)", TipoCampo::Real},
    {"OBSERVACAO", "p.observacao", TipoCampo::Texto},
};

// Ends in WHERE, so each user must append a condition. The column order is what linhaPedido reads
// by index; change both together.
constexpr const char* selecaoPedido = "SELECT p.pedido, p.dt_pedido, p.cliente, p.razao_social, "
                                      "p.vlr_total_centavos, p.observacao, p.dt_despacho, "
                                      "p.obs_despacho FROM pedido_venda p WHERE ";

// Writes one order as a JSON object. The list and the answer to a dispatch both use it, so the
// client gets the same shape from each.
void linhaPedido(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("PEDIDO", c.inteiro(0)).texto("DT_PEDIDO", c.vista(1));
    if (c.nulo(2))
        objeto.nulo("CLIENTE");
    else
        objeto.inteiro("CLIENTE", c.inteiro(2));
    textoOuNulo(objeto, "RAZAO_SOCIAL", c, 3);
    objeto.real("VLR_TOTAL", deCentavos(c.inteiro(4)));
    textoOuNulo(objeto, "OBSERVACAO", c, 5);
    // The dispatch day is kept as yyyy-MM-dd and goes out as the client writes it.
    if (c.nulo(6))
        objeto.nulo("dataDespacho");
    else
        objeto.texto("dataDespacho", c.texto(6) + "T00:00:00");
    textoOuNulo(objeto, "observacaoDespacho", c, 7);
}

// The client writes the day as yyyy-MM-ddT00:00:00; the first ten characters are the date.
std::string dataDespacho(const nlohmann::json& corpo)
{
    const auto texto = textoOpcional(corpo, "dataDespacho");
    if (!texto)
        throw ErroHttp(400, "dataDespacho é obrigatória");
    // A shorter text is taken whole and left to the date check below. Whatever follows the tenth
    // character is dropped, so a time of day is neither checked nor stored.
    const std::string dia = texto->substr(0, 10);
    if (!lerDataIso(dia))
        throw ErroHttp(400, "dataDespacho inválida");
    return dia;
}

// The list's name for change notices. It must equal the path under which adicionarRotasDespacho
// registers the list.
const std::string listaPedidos = std::string(prefixoRotas) + "/despacharpedido";

// Checks the key, the day and the note first, so that a malformed request never reaches the
// writer. The user's right and the order's state are checked inside the write, on its connection.
void despachar(Dados& dados, const Requisicao& requisicao, Resposta& resposta)
{
    const std::int64_t numero = chaveRegistro(requisicao);
    const auto corpo = lerCorpoObjeto(requisicao.corpo);
    conferirChave(corpo, "pedido", numero);
    const std::string dia = dataDespacho(corpo);
    const std::string obs = observacao(corpo, "observacaoDespacho", limiteObservacao);

    // The lambda returns the order's JSON as it stands after the update, and executar hands that
    // text back for the answer.
    const std::string linha = dados.gravador.executar({"pedido_venda", numero}, [&](Conexao& conexao) {
        // The client's dispatch carries no user; one that names a user must name one with the right.
        ValorSql despachante = nullptr;
        if (corpo.contains("codusuario"))
            despachante = exigirDireito(conexao, corpo, Modulo::Expedicao).codigo;
        {
            // The state is read in the same write that changes it: a second dispatch of the order
            // finds dt_despacho filled and gets a 409 instead of overwriting the first. The block
            // ends the reading statement before the UPDATE starts.
            Comando atual(conexao, "SELECT dt_despacho FROM pedido_venda WHERE pedido = ?");
            atual.vincular(1, numero);
            if (!atual.proximo())
                throw ErroHttp(404, "Pedido não encontrado");
            if (!atual.nulo(0))
                throw ErroHttp(409, "Pedido já despachado");
        }
        // dt_despacho is the day the client gave, while despachado_em is the server's own local
        // time of the write. despachado_por stays null when the body names no user.
        Comando(conexao, "UPDATE pedido_venda SET dt_despacho = ?, obs_despacho = ?, despachado_em = ?, "
                         "despachado_por = ? WHERE pedido = ?")
            .vincularTodos({dia, obs, agoraLocalIso(), despachante, numero})
            .executar();
        conexao.avisarMudanca(listaPedidos, {numero});
        // Selects by key alone, without the list's IS NULL condition, which the order no longer
        // meets after the update.
        return lerRegistro(conexao, std::string(selecaoPedido) + "p.pedido = ?", numero, linhaPedido);
    });
    // A dispatched order leaves the list: only its row changes.
    dados.listas.alterou(listaPedidos, {numero});
    // The single row is wrapped in brackets, so the client receives an array of one.
    responderTextoJson(resposta, "[" + linha + "]");
}

} // namespace

void adicionarRotasDespacho(Roteador& roteador, Dados& dados)
{
    const std::string caminho = std::string(prefixoRotas) + "/despacharpedido";
    // Only orders with a null dt_despacho are listed, so setting that column is what takes an
    // order off the list.
    adicionarRotaLista(roteador, dados, caminho, "pLista",
                       {std::string(selecaoPedido) + "p.dt_despacho IS NULL",
                        {},
                        "ORDER BY p.pedido",
                        camposPedido,
                        linhaPedido,
                        "p.pedido"});
    roteador.put(caminho, [&dados](const Requisicao& requisicao, Resposta& resposta) {
        despachar(dados, requisicao, resposta);
    });
}

} // namespace norvak::servidor
