/*
 * Answers whether this process can take work, from two marks shared by all threads and a live
 * query to the database. The marks are atomics that other code sets as things happen, and the disk
 * mark also expires by itself.
 */
#include "http/saude.h"

#include "http/resposta_json.h"

namespace norvak::servidor {
namespace {

std::int64_t agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A read of a real table, so that a database without its schema or its rights fails too.
bool bancoAlcancavel(PoolConexoes& pool)
{
    try {
        auto conexao = pool.emprestar();
        Comando(*conexao, "SELECT 1 FROM usuario LIMIT 1").executar();
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}

} // namespace

Saude& Saude::doProcesso()
{
    // Created at the first call; the language makes that initialization happen once even with
    // several threads.
    static Saude saude;
    return saude;
}

void Saude::semEspaco()
{
    // Never 0, which means none.
    semEspacoEm_.store(agoraNs() | 1, std::memory_order_relaxed);
}

bool Saude::discoCheio() const
{
    const std::int64_t desde = semEspacoEm_.load(std::memory_order_relaxed);
    // With the limit of 10 s, a mark set at second 5 still holds at second 12 (7 < 10) and has
    // lapsed at second 15.
    return desde != 0 && agoraNs() - desde < std::chrono::nanoseconds(duracaoDiscoCheio).count();
}

void adicionarRotaSaude(Roteador& roteador, PoolConexoes& pool)
{
    roteador.get(
        "/saude",
        [&pool](const Requisicao&, Resposta& resposta) {
            const Saude& saude = Saude::doProcesso();
            // The first state that applies wins, so the database is queried only when the process
            // is neither stopping nor out of disk space.
            const char* estado = saude.estaEncerrando()   ? "encerrando"
                                 : saude.discoCheio()     ? "disco_cheio"
                                 : !bancoAlcancavel(pool) ? "banco_indisponivel"
                                                          : "pronto";
            responderJson(resposta, Json{{"estado", estado}},
                          std::string_view(estado) == "pronto" ? 200 : 503);
        },
        Acesso::Livre);
}

} // namespace norvak::servidor
