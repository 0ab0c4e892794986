/*
 * Keeps the login counts in two tables, freio_endereco for logins per address and freio_falha for
 * failures per address and user, and does each step in one transaction with one reading of the
 * clock. antes counts the login, then looks at the pair's failures and refuses the try, gives it
 * its turn or lets it pass. depois deletes the pair's row, or raises its count and sets the next
 * wait. limpar removes rows that no longer affect an answer.
 */
#include "rotas/freio_no_banco.h"

#include "registro_log.h"

#include <algorithm>

namespace norvak::servidor {
namespace {

using Milissegundos = std::int64_t;

constexpr Milissegundos ms(std::chrono::seconds s)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(s).count();
}

// Each step is its own short transaction; a count lost in a crash only lets one more try through,
// so the commit does not wait for the disk.
class TransacaoDoFreio {
public:
    // The initialiser opens the transaction before SET LOCAL, which takes effect only inside one
    // and ends with it, so the pooled connection keeps its own setting.
    explicit TransacaoDoFreio(Conexao& conexao) : transacao_(conexao)
    {
        Comando(conexao, "SET LOCAL synchronous_commit = off").executar();
        // clock_timestamp() gives the moment of the call, here in milliseconds since the epoch. It
        // is read once so that a step compares and stores the same instant.
        Comando relogio(conexao, "SELECT (extract(epoch FROM clock_timestamp()) * 1000)::bigint");
        relogio.proximo();
        agora_ = relogio.inteiro(0);
    }
    Milissegundos agora() const { return agora_; }
    void confirmar() { transacao_.confirmar(); }

private:
    Transacao transacao_;
    Milissegundos agora_ = 0;
};

// 1500 ms left give (1500 + 999) / 1000 = 2 s; 0 ms left would give 0 and is raised to 1.
std::chrono::seconds segundosAte(Milissegundos fim, Milissegundos agora)
{
    // Rounded up, and at least one: Retry-After counts whole seconds.
    return std::chrono::seconds(std::max<Milissegundos>(1, (fim - agora + 999) / 1000));
}

// One line per address and window, however many tries it refuses, whichever process refuses them.
void avisar(Conexao& conexao, const std::string& endereco)
{
    // The condition avisado = 0 makes the UPDATE return a row only for the first refusal of a
    // window; antes sets the flag back to 0 when a new window starts.
    Comando aviso(conexao,
                  "UPDATE freio_endereco SET avisado = 1 WHERE endereco = ? AND avisado = 0 RETURNING 1");
    if (aviso.vincular(1, endereco).proximo())
        logInfo("logins de " + endereco + " recusados por algum tempo: tentativas demais");
}

} // namespace

std::optional<std::chrono::seconds> FreioNoBanco::antes(const std::string& usuario,
                                                        const std::string& endereco)
{
    auto conexao = pool_.emprestar();
    TransacaoDoFreio transacao(*conexao);
    const Milissegundos agora = transacao.agora();
    const Milissegundos janela = ms(janelaEndereco);
    // The address's logins in its window, a new window once the last one is over.
    Comando contagem(
        *conexao,
        "INSERT INTO freio_endereco AS f (endereco, inicio_janela, logins, avisado) VALUES (?, ?, 1, 0) "
        "ON CONFLICT (endereco) DO UPDATE SET "
        "inicio_janela = CASE WHEN ? - f.inicio_janela >= ? THEN ? ELSE f.inicio_janela END, "
        "avisado = CASE WHEN ? - f.inicio_janela >= ? THEN 0 ELSE f.avisado END, "
        "logins = CASE WHEN ? - f.inicio_janela >= ? THEN 1 ELSE f.logins + 1 END "
        "RETURNING inicio_janela, logins");
    // The SET expressions see the row as it was before the update, so the three CASEs agree on
    // whether the window is over. The values follow the order of the ?: two for the INSERT, three
    // for inicio_janela, two for avisado and two for logins.
    contagem.vincularTodos({endereco, agora, agora, janela, agora, agora, janela, agora, janela});
    contagem.proximo();
    const Milissegundos inicioJanela = contagem.inteiro(0);
    if (contagem.inteiro(1) > loginsPorEnderecoNaJanela) {
        contagem.reiniciar();
        avisar(*conexao, endereco);
        // Confirmed on a refusal too, so that the login count and the avisado flag are kept.
        transacao.confirmar();
        return segundosAte(inicioJanela + janela, agora);
    }
    contagem.reiniciar();

    // FOR UPDATE holds the pair's row until the transaction ends. depois does not touch the
    // address's row, so this lock is what keeps it from changing the count between this read and
    // the writes below.
    Comando falhas(*conexao, "SELECT quantas, proxima, ultima FROM freio_falha WHERE endereco = ? AND "
                             "usuario = lower(?) FOR UPDATE");
    falhas.vincularTodos({endereco, usuario});
    if (!falhas.proximo()) {
        falhas.reiniciar();
        transacao.confirmar();
        return std::nullopt;
    }
    const std::int64_t quantas = falhas.inteiro(0);
    const Milissegundos proxima = falhas.inteiro(1);
    const Milissegundos ultima = falhas.inteiro(2);
    falhas.reiniciar();
    // Stays empty when the try may go on. A row with 1 or 2 failures that have not expired goes
    // through none of the branches below.
    std::optional<std::chrono::seconds> espera;
    // Failures long past, and their wait over, count no more.
    if (agora >= proxima && agora - ultima >= ms(esperaBloqueio)) {
        Comando(*conexao, "DELETE FROM freio_falha WHERE endereco = ? AND usuario = lower(?)")
            .vincularTodos({endereco, usuario})
            .executar();
    } else if (quantas >= falhasSemEspera && agora < proxima) {
        avisar(*conexao, endereco);
        espera = segundosAte(proxima, agora);
    } else if (quantas >= falhasSemEspera) {
        // Let through at the slowed pace: this try takes its turn at once.
        Comando(*conexao, "UPDATE freio_falha SET proxima = ? WHERE endereco = ? AND usuario = lower(?)")
            .vincularTodos({agora + ms(esperaApos(static_cast<int>(quantas))), endereco, usuario})
            .executar();
    }
    transacao.confirmar();
    return espera;
}

void FreioNoBanco::depois(const std::string& usuario, const std::string& endereco, bool aceito)
{
    auto conexao = pool_.emprestar();
    TransacaoDoFreio transacao(*conexao);
    if (aceito) {
        Comando(*conexao, "DELETE FROM freio_falha WHERE endereco = ? AND usuario = lower(?)")
            .vincularTodos({endereco, usuario})
            .executar();
        transacao.confirmar();
        return;
    }
    const Milissegundos agora = transacao.agora();
    std::int64_t quantas = 0;
    {
        Comando falha(*conexao, "INSERT INTO freio_falha AS f (endereco, usuario, quantas, proxima, ultima) "
                                "VALUES (?, lower(?), 1, ?, ?) ON CONFLICT (endereco, usuario) DO UPDATE SET "
                                "quantas = f.quantas + 1, ultima = EXCLUDED.ultima RETURNING quantas");
        falha.vincularTodos({endereco, usuario, agora, agora});
        falha.proximo();
        quantas = falha.inteiro(0);
    }
    // The wait depends on the count just returned, hence a second statement: a fourth failure puts
    // proxima 2 s ahead. Both statements share the transaction, so other processes do not see the
    // row between them.
    Comando(*conexao, "UPDATE freio_falha SET proxima = ? WHERE endereco = ? AND usuario = lower(?)")
        .vincularTodos({agora + ms(esperaApos(static_cast<int>(quantas))), endereco, usuario})
        .executar();
    transacao.confirmar();
}

// A failure row goes only when its wait is over and its last failure is more than 15 minutes old,
// so a running block is kept. An address row can go once its window is over, because antes would
// restart its count at 1 anyway.
void FreioNoBanco::limpar()
{
    auto conexao = pool_.emprestar();
    TransacaoDoFreio transacao(*conexao);
    const Milissegundos agora = transacao.agora();
    Comando(*conexao, "DELETE FROM freio_falha WHERE proxima <= ? AND ultima < ?")
        .vincularTodos({agora, agora - ms(esperaBloqueio)})
        .executar();
    Comando(*conexao, "DELETE FROM freio_endereco WHERE inicio_janela < ?")
        .vincularTodos({agora - ms(janelaEndereco)})
        .executar();
    transacao.confirmar();
}

} // namespace norvak::servidor
