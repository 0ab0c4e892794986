#pragma once
#include "service/lancamento_guardado.h"

#include <QList>
#include <QSet>
#include <QString>
#include <deque>
#include <optional>

// Which kept postings go next when several are on their way at once, to a server with sessions: there
// each one goes with its key, so the order of their answers decides nothing, and the server's group
// commit books those that arrive together in one sync instead of one sync each.
//
// The order the user made them in is kept for each thing a posting changes, the row the server locks
// for it (a material's stock, a material's production, a sales order): a posting waits while an earlier
// one on the same thing is on its way or still waiting. Postings on different things cannot change each
// other's outcome, so they need no order between them.
//
// The postings are read from disk a few windows ahead, in the order they were kept; the window takes
// them from there. It knows nothing of the network or the disk.
class JanelaEnvio {
public:
    // At most `tamanho` on their way at once. `geracao`: the outbox this sending belongs to.
    JanelaEnvio(int tamanho, quint64 geracao);

    quint64 geracao() const { return m_geracao; }
    int emVoo() const { return static_cast<int>(m_emVoo.size()); }
    // Set when one came back saying that the server is away or the session ended: nothing more goes,
    // those on their way finish.
    bool parada() const { return m_parada; }
    void parar() { m_parada = true; }

    // How many more postings are worth reading from disk now, and the last one read: the next read
    // starts after it.
    int vagasLeitura() const;
    qint64 ultimaLida() const { return m_ultimaLida; }
    // Postings read after ultimaLida(), in order.
    void acrescentar(const QList<LancamentoGuardado>& lidos);

    // The next posting that may go now, counted on its way; none when the window is full, stopped, or
    // every posting read waits behind an earlier one on the same thing.
    std::optional<LancamentoGuardado> proximo();
    // That posting came back (whatever its answer).
    void voltou(const LancamentoGuardado& lancamento);

    // The thing a posting changes, as the server locks it: its kind and the record in its path.
    static QString coisa(const Lancamento& lancamento);

private:
    int m_tamanho;
    quint64 m_geracao;
    bool m_parada = false;
    qint64 m_ultimaLida = 0;
    std::deque<LancamentoGuardado> m_lidos;
    QSet<QString> m_emVoo; // the things of the postings on their way
};
