#pragma once
// A stock or production posting: one write that checks, moves the balance, writes the history row
// and reads back the updated record, or changes nothing at all.
#include "banco/banco.h"
#include "http/resposta_json.h"
#include "rotas/direitos.h"
#include "rotas/rotas.h"

#include <functional>
#include <string_view>
#include <vector>

namespace norvak::servidor {

struct Operacao {
    std::string_view texto; // as the client sends it
    int sinal;              // +1 adds to the balance, -1 subtracts
};

struct RegraLancamento {
    std::string_view modulo; // ESTOQUE or PRODUCAO, in the history
    std::string_view tabela; // table holding the balance in saldo_milli, keyed by material
    // What a posting on the material reaches, for the rights table (a 404 when there is no such material).
    Area (*area)(Conexao&, std::int64_t material);
    const char* chaveOperacao; // body keys
    const char* chaveQuantidade;
    const char* chaveObservacao;
    std::vector<Operacao> operacoes;
    bool saldoNaoNegativo;          // refuse an exit larger than the balance (409)
    std::string_view naoEncontrado; // 404 message
    // The updated record as the list shows it, read inside the transaction.
    std::function<std::string(Conexao&, std::int64_t material)> linha;
    std::vector<std::string> listas; // paths of the lists that show the balance
};

// Handles PUT ...?pRegistro=<material> with the rule's body keys.
void lancar(const RegraLancamento& regra, Dados& dados, const Requisicao& requisicao, Resposta& resposta);

} // namespace norvak::servidor
