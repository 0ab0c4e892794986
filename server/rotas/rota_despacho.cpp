// Dispatch: GET /se1/despacharpedido?pLista= (orders not yet dispatched) and
// PUT /se1/despacharpedido?pRegistro=<order> with "dataDespacho" and "observacaoDespacho".
#include "banco/colunas_selecao.h"
#include "http/corpo_json.h"
#include "http/parametros.h"
#include "relogio.h"
#include "rotas/chave_idempotencia.h"
#include "rotas/direitos.h"
#include "rotas/lista.h"
#include "rotas/quantidade.h"
#include "rotas/rotas.h"
#include "rotas/usuarios.h"

namespace norvak::servidor {
namespace {

constexpr std::size_t limiteObservacao = 200;

// Maps the names a client may filter by to SQL. VLR_TOTAL is divided by 100.0 so that a filter is
// written in the unit the answer shows: 12345 stored cents compare as 123.45.
constexpr CampoFiltro camposPedido[] = {
    {"PEDIDO", "p.pedido", TipoCampo::Inteiro},
    {"DT_PEDIDO", "p.dt_pedido", TipoCampo::Data},
    {"CLIENTE", "p.cliente", TipoCampo::Inteiro},
    {"RAZAO_SOCIAL", "p.razao_social", TipoCampo::Texto},
    {"VLR_TOTAL", "(p.vlr_total_centavos / 100.0)", TipoCampo::Real},
    {"OBSERVACAO", "p.observacao", TipoCampo::Texto},
};

// The values serve as column indexes when a row is read, so they must match the positions in the
// SELECT that colunasPedido builds.
enum ColunaPedido : int {
    Pedido,
    DtPedido,
    Cliente,
    RazaoSocial,
    VlrTotalCentavos,
    Observacao,
    DtDespacho,
    ObsDespacho
};

constexpr auto colunasPedido = nomearColunas<ColunaPedido>({
    {ColunaPedido::Pedido, "p.pedido"},
    {ColunaPedido::DtPedido, "p.dt_pedido"},
    {ColunaPedido::Cliente, "p.cliente"},
    {ColunaPedido::RazaoSocial, "p.razao_social"},
    {ColunaPedido::VlrTotalCentavos, "p.vlr_total_centavos"},
    {ColunaPedido::Observacao, "p.observacao"},
    {ColunaPedido::DtDespacho, "p.dt_despacho"},
    {ColunaPedido::ObsDespacho, "p.obs_despacho"},
});

// Ends at WHERE on purpose: the list and the single-record read each append their own condition,
// and so share the columns that linhaPedido expects.
const std::string selecaoPedido = colunasPedido.selecao("FROM pedido_venda p WHERE ");

// Writes one order as a JSON object. The list and the answer to the PUT both use it, so a
// dispatched order comes back in the same shape as a listed one; the row must come from
// selecaoPedido.
void linhaPedido(const Comando& c, std::string& saida)
{
    ObjetoJson objeto(saida);
    objeto.inteiro("PEDIDO", c.inteiro(ColunaPedido::Pedido))
        .texto("DT_PEDIDO", c.vista(ColunaPedido::DtPedido));
    if (c.nulo(ColunaPedido::Cliente))
        objeto.nulo("CLIENTE");
    else
        objeto.inteiro("CLIENTE", c.inteiro(ColunaPedido::Cliente));
    textoOuNulo(objeto, "RAZAO_SOCIAL", c, ColunaPedido::RazaoSocial);
    objeto.real("VLR_TOTAL", deCentavos(c.inteiro(ColunaPedido::VlrTotalCentavos)));
    textoOuNulo(objeto, "OBSERVACAO", c, ColunaPedido::Observacao);
    // The dispatch day is kept as yyyy-MM-dd and goes out as the client writes it.
    if (c.nulo(ColunaPedido::DtDespacho))
        objeto.nulo("dataDespacho");
    else
        objeto.texto("dataDespacho", c.texto(ColunaPedido::DtDespacho) + "T00:00:00");
    textoOuNulo(objeto, "observacaoDespacho", c, ColunaPedido::ObsDespacho);
}

// The client writes the day as yyyy-MM-ddT00:00:00; the first ten characters are the date.
std::string dataDespacho(const nlohmann::json& corpo)
{
    const auto texto = textoOpcional(corpo, "dataDespacho");
    if (!texto)
        throw ErroHttp(400, "dataDespacho é obrigatória");
    // Cutting before the check means the time part is dropped unread: "2024-03-10T00:00:00" is
    // checked and stored as "2024-03-10".
    const std::string dia = texto->substr(0, 10);
    if (!lerDataIso(dia))
        throw ErroHttp(400, "dataDespacho inválida");
    return dia;
}

// Names the list in both change notices of despachar, so it must stay equal to the path under
// which adicionarRotasDespacho registers that list.
const std::string listaPedidos = std::string(prefixoRotas) + "/despacharpedido";

// Dispatches one order. The body is checked before the writer is called, so malformed input never
// reaches it; what depends on stored data, such as the user, a repeated request and the order's
// state, is checked inside the callback, on the connection that then makes the update.
void despachar(Dados& dados, const Requisicao& requisicao, Resposta& resposta)
{
    ChaveIdempotencia chave(requisicao);
    const std::int64_t numero = chaveRegistro(requisicao);
    const auto corpo = lerCorpoObjeto(requisicao.corpo);
    conferirChave(corpo, "pedido", numero);
    const std::string dia = dataDespacho(corpo);
    const std::string obs = observacao(corpo, "observacaoDespacho", limiteObservacao);

    const std::string texto = dados.gravador.executar({"pedido_venda", numero}, [&](Conexao& conexao) {
        // The session's user dispatches. Without sessions the client's dispatch carries no user (0
        // below); one that names a user must name one with the right.
        std::int64_t despachante = 0;
        if (requisicao.sessao || corpo.contains("codusuario")) {
            const Usuario usuario = usuarioQueLanca(conexao, corpo, requisicao.sessao);
            exigirPermissao(usuario, Area::Expedicao, Acao::Lancar);
            despachante = usuario.codigo;
        }
        // This has to come before the check of the order's state. A client that repeats a request
        // whose first attempt succeeded would otherwise find the order dispatched and get 409
        // instead of the stored answer.
        if (auto guardada = chave.respostaGuardada(conexao, despachante))
            return std::move(*guardada);
        {
            // The inner block ends the life of this SELECT before the UPDATE of the same row
            // begins.
            Comando atual(conexao, "SELECT dt_despacho FROM pedido_venda WHERE pedido = ?");
            atual.vincular(1, numero);
            if (!atual.proximo())
                throw ErroHttp(404, "Pedido não encontrado");
            // A filled dt_despacho is the mark of a dispatched order, so a second dispatch cannot
            // overwrite the first one's day, note or user.
            if (!atual.nulo(0))
                throw ErroHttp(409, "Pedido já despachado");
        }
        // A despachante of 0 is stored as NULL, which keeps "no user" apart from a user's code.
        Comando(conexao, "UPDATE pedido_venda SET dt_despacho = ?, obs_despacho = ?, despachado_em = ?, "
                         "despachado_por = ? WHERE pedido = ?")
            .vincularTodos(
                {dia, obs, agoraLocalIso(), despachante ? ValorSql(despachante) : ValorSql(nullptr), numero})
            .executar();
        conexao.avisarMudanca(listaPedidos, {numero});
        // Read after the UPDATE and on the same connection, so the answer carries the new dispatch
        // day and note. The condition is the order number alone, since the order no longer meets
        // the list's "dt_despacho IS NULL".
        const std::string linha = lerRegistro(conexao, selecaoPedido + "p.pedido = ?", numero, linhaPedido);
        // The answer is an array of one object, and it is stored under the key in the same
        // callback as the update, ready for a repeated request.
        return chave.guardar(conexao, despachante, "[" + linha + "]");
    });
    // A dispatched order leaves the list: only its row changes.
    if (!chave.repetida())
        dados.listas.alterou(listaPedidos, {numero});
    responderTextoJson(resposta, texto, chave.status());
    resposta.repetida = chave.repetida();
}

} // namespace

void adicionarRotasDespacho(Roteador& roteador, Dados& dados)
{
    const std::string caminho = std::string(prefixoRotas) + "/despacharpedido";
    // Only orders without a dispatch day are listed. The condition has no placeholder, hence the
    // empty list of values.
    adicionarRotaLista(roteador, dados, caminho, "pLista", Area::Expedicao,
                       {selecaoPedido + "p.dt_despacho IS NULL",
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
