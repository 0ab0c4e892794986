/*
 * Turns a request into one change of a material's balance, driven by a RegraLancamento that names
 * the table, body keys, operations and lists. The body is read and checked first; then the writer
 * runs one function that checks the user's right, looks for an answer already saved for the same
 * request, moves the balance, adds the history row and saves the new answer. After that the kept
 * lists are updated and the answer is sent.
 */
#include "rotas/lancamento.h"

#include "http/corpo_json.h"
#include "http/parametros.h"
#include "relogio.h"
#include "rotas/chave_idempotencia.h"
#include "rotas/quantidade.h"

namespace norvak::servidor {
namespace {

constexpr std::size_t limiteObservacao = 200;
// Compared after a failed update with a counter that starts at 0, so the posting gives up at the
// 101st failure.
constexpr int limiteTentativas = 100;

struct Pedido {
    std::int64_t material;
    std::string operacao;
    int sinal;
    std::int64_t quantidade; // thousandths, > 0
    std::string observacao;
};

// Checks what can be checked without the database, so a malformed request is refused before it
// takes the writer's time.
Pedido lerPedido(const RegraLancamento& regra, const Requisicao& requisicao, const nlohmann::json& corpo)
{
    Pedido p;
    p.material = chaveRegistro(requisicao);
    conferirChave(corpo, "material", p.material);
    p.operacao = textoObrigatorio(corpo, regra.chaveOperacao);
    // Zero marks an operation that the rule does not list, which works because listed signs are +1
    // or -1.
    p.sinal = 0;
    for (const auto& operacao : regra.operacoes)
        if (operacao.texto == p.operacao)
            p.sinal = operacao.sinal;
    if (p.sinal == 0)
        throw ErroHttp(400, "Operação desconhecida: " + p.operacao);
    // 2.5 becomes 2500. The direction comes from the operation alone: a negative amount is
    // refused, so it cannot turn an entry into an exit.
    const auto quantidade = paraMilesimos(numeroObrigatorio(corpo, regra.chaveQuantidade));
    if (!quantidade || *quantidade <= 0)
        throw ErroHttp(400, std::string(regra.chaveQuantidade) + " deve ser maior que zero e menor que 1e9");
    p.quantidade = *quantidade;
    p.observacao = observacao(corpo, regra.chaveObservacao, limiteObservacao);
    return p;
}

} // namespace

void lancar(const RegraLancamento& regra, Dados& dados, const Requisicao& requisicao, Resposta& resposta)
{
    // Lives outside the writer's function because repetida() and status() are asked again after it
    // has run.
    ChaveIdempotencia chave(requisicao);
    const auto corpo = lerCorpoObjeto(requisicao.corpo);
    const Pedido p = lerPedido(regra, requisicao, corpo);
    const std::string tabela(regra.tabela);
    const std::string sqlSaldo = "SELECT saldo_milli FROM " + tabela + " WHERE material = ?";
    // Changes the balance only if it is still the one read: another server process on the same
    // PostgreSQL database may have moved it in between, and then the posting reads it again.
    const std::string sqlNovoSaldo =
        "UPDATE " + tabela + " SET saldo_milli = ? WHERE material = ? AND saldo_milli = ? RETURNING material";
    // Rights, the material and the balance are checked in the writer, against what the postings
    // before this one in the same group left.
    const std::string texto = dados.gravador.executar({regra.tabela, p.material}, [&](Conexao& conexao) {
        const Usuario usuario = usuarioQueLanca(conexao, corpo, requisicao.sessao);
        exigirPermissao(usuario, regra.area(conexao, p.material), Acao::Lancar);
        // A repeated request gets its saved text and leaves before the balance moves a second
        // time. The right is checked first, so a user who has lost it is refused even on a repeat.
        if (auto guardada = chave.respostaGuardada(conexao, usuario.codigo))
            return std::move(*guardada);
        std::int64_t anterior = 0;
        std::int64_t posterior = 0;
        for (int tentativa = 0;; ++tentativa) {
            {
                Comando saldo(conexao, sqlSaldo);
                saldo.vincular(1, p.material);
                if (!saldo.proximo())
                    throw ErroHttp(404, std::string(regra.naoEncontrado));
                anterior = saldo.inteiro(0);
            }
            // From 5000, an exit of 2500 leaves 2500; from 2000 it gives -500, which the next
            // check refuses if the rule forbids negative balances.
            if (__builtin_add_overflow(anterior, p.sinal * p.quantidade, &posterior))
                throw ErroHttp(409, "Saldo fora do intervalo");
            if (regra.saldoNaoNegativo && posterior < 0)
                throw ErroHttp(409, "Quantidade maior que o saldo em produção");
            // No row back means the balance is no longer anterior, so the loop reads it again; if
            // the material itself is gone, that read ends in the 404.
            Comando atualizar(conexao, sqlNovoSaldo);
            if (atualizar.vincular(1, posterior).vincular(2, p.material).vincular(3, anterior).proximo())
                break;
            if (tentativa == limiteTentativas)
                throw ErroBanco(ErroBanco::Tipo::Conflito, "saldo disputado demais");
        }
        // Written after the loop, so anterior and posterior are the values of the update that
        // succeeded.
        Comando(
            conexao,
            "INSERT INTO movimento (quando, codigo_usuario, modulo, material, operacao, quantidade_milli, "
            "saldo_anterior_milli, saldo_posterior_milli, observacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .vincularTodos({agoraLocalIso(), usuario.codigo, std::string(regra.modulo), p.material,
                            p.operacao, p.quantidade, anterior, posterior, p.observacao})
            .executar();
        for (const auto& lista : regra.listas)
            conexao.avisarMudanca(lista, {p.material});
        // The record is read after the update on the same connection, so it shows the new balance,
        // and goes out as an array of one. It is saved under the same user code that
        // respostaGuardada looked for.
        return chave.guardar(conexao, usuario.codigo, "[" + regra.linha(conexao, p.material) + "]");
    });
    // Only the material's row changed in the lists: put in place before the client hears of it.
    if (!chave.repetida())
        for (const auto& lista : regra.listas)
            dados.listas.alterou(lista, {p.material});
    responderTextoJson(resposta, texto, chave.status());
    resposta.repetida = chave.repetida();
}

} // namespace norvak::servidor
