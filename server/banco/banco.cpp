/*
 * Holds what both stores share: the typed helpers over a prepared statement, the write
 * transaction, the choice of store from the destination's text, and the pool. A request borrows a
 * connection, runs its statements on it, and the loan's destructor hands it back through devolver,
 * which decides whether it may be used again. The pool's lock guards only the idle list and the
 * lost mark, never the opening of a connection or a ROLLBACK.
 */
#include "banco/banco.h"

#include "banco/banco_postgres.h"
#include "banco/banco_sqlite.h"
#include "metricas/metricas.h"
#include "registro_log.h"

#include <utility>

namespace norvak::servidor {

Comando& Comando::vincular(int indice, const ValorSql& valor)
{
    comando_->vincular(indice, valor);
    return *this;
}

Comando& Comando::vincularTodos(const std::vector<ValorSql>& valores, int primeiro)
{
    // With primeiro = 3, two values fill parameters 3 and 4.
    for (std::size_t i = 0; i < valores.size(); ++i)
        vincular(primeiro + static_cast<int>(i), valores[i]);
    return *this;
}

void Comando::executar()
{
    while (proximo()) {
    }
}

std::optional<std::string> Comando::textoOuNulo(int coluna) const
{
    if (nulo(coluna))
        return std::nullopt;
    return texto(coluna);
}

std::optional<std::int64_t> Comando::inteiroOuNulo(int coluna) const
{
    if (nulo(coluna))
        return std::nullopt;
    return inteiro(coluna);
}

int Comando::indice(std::string_view nome) const
{
    const int achado = comando_->indice(nome);
    if (achado < 0)
        throw ErroBanco(ErroBanco::Tipo::Outro, "a consulta não tem a coluna " + std::string(nome));
    return achado;
}

Transacao::Transacao(Conexao& conexao) : conexao_(conexao)
{
    // When this throws, the destructor does not run, so no ROLLBACK is sent for a transaction that
    // never began.
    conexao_.iniciarEscrita();
}

Transacao::~Transacao()
{
    // The store may have ended the transaction by itself after an error, as SQLite does for some;
    // a ROLLBACK would then fail.
    if (!aberta_ || !conexao_.emTransacao())
        return;
    // An exception leaving a destructor would end the process.
    try {
        Comando(conexao_, "ROLLBACK").executar();
    } catch (const ErroBanco& erro) {
        logErro(std::string("ROLLBACK falhou: ") + erro.what());
    }
}

void Transacao::confirmar()
{
    // aberta_ is cleared only after COMMIT succeeds: if it throws, the destructor still tries to
    // roll back.
    Comando(conexao_, "COMMIT").executar();
    aberta_ = false;
}

bool ehUriPostgres(std::string_view destino)
{
    return destino.starts_with("postgresql://") || destino.starts_with("postgres://");
}

std::unique_ptr<Conexao> abrirConexao(const std::string& destino)
{
    if (ehUriPostgres(destino))
        return std::make_unique<ConexaoPostgres>(destino);
    return std::make_unique<ConexaoSqlite>(destino);
}

std::string descreverDestino(const std::string& destino)
{
    return ehUriPostgres(destino) ? descreverUriPostgres(destino) : destino;
}

PoolConexoes::Emprestimo PoolConexoes::emprestar()
{
    {
        std::lock_guard trava(trava_);
        if (!livres_.empty()) {
            auto conexao = std::move(livres_.back());
            livres_.pop_back();
            return Emprestimo(*this, std::move(conexao));
        }
    }
    // Opened with the lock released, so that a slow server does not hold up threads returning or
    // taking other connections.
    auto conexao = abrirConexao(destino_);
    bool reconexao = false;
    {
        std::lock_guard trava(trava_);
        // Read and cleared in one step under the lock: of several threads opening after a loss,
        // only one counts the reconnection.
        reconexao = std::exchange(perdida_, false);
    }
    if (reconexao)
        Metricas::doProcesso().reconexaoBanco("leitura");
    return Emprestimo(*this, std::move(conexao));
}

void PoolConexoes::devolver(std::unique_ptr<Conexao> conexao)
{
    if (!conexao)
        return;
    if (!conexao->utilizavel()) {
        // The database went away: the idle ones were cut off too, and would each fail one request.
        std::lock_guard trava(trava_);
        livres_.clear();
        perdida_ = true;
        return;
    }
    // A connection left inside a transaction by an error must not leak it to the next request.
    if (conexao->emTransacao()) {
        // If the ROLLBACK fails, the return destroys the connection instead of putting it among
        // the idle ones.
        try {
            Comando(*conexao, "ROLLBACK").executar();
        } catch (const ErroBanco& erro) {
            logErro(std::string("conexão descartada: ") + erro.what());
            return;
        }
    }
    std::lock_guard trava(trava_);
    livres_.push_back(std::move(conexao));
}

} // namespace norvak::servidor
