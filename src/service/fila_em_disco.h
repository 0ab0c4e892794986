#pragma once
#include "service/lancamento_guardado.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The outbox's file: the kept postings of one user on one server, in a SQLite database of their own
// (Qt SQL), in WAL mode with synchronous=FULL, so that a posting the user was told is kept survives a
// crash, a kill and a power cut. Everything runs on the thread that opened it.
class FilaEmDisco {
public:
    // Opens, or creates, the outbox in that folder; check aberta(). A posting a crash left on its way
    // to a server without sessions (Enviando) is set aside as Incerto.
    explicit FilaEmDisco(const QString& pasta);
    ~FilaEmDisco();
    FilaEmDisco(const FilaEmDisco&) = delete;
    FilaEmDisco& operator=(const FilaEmDisco&) = delete;

    bool aberta() const { return m_aberta; }
    const QString& arquivo() const { return m_arquivo; }

    // Keeps a posting at the end of the line and gives its ordem; on disk when this returns.
    std::optional<qint64> guardar(const LancamentoGuardado& lancamento);
    // The first posting still waiting, in the order they were kept.
    std::optional<LancamentoGuardado> proximo();
    // Up to `limite` postings still waiting that were kept after `ordem`, in order.
    QList<LancamentoGuardado> aguardandoApos(qint64 ordem, int limite);
    std::optional<LancamentoGuardado> ler(qint64 ordem);
    // Set aside postings (refused, uncertain) and the first `aguardando` of those waiting, in order.
    QList<LancamentoGuardado> listar(int aguardando);
    int contar(LancamentoGuardado::Estado estado);

    bool marcar(qint64 ordem, LancamentoGuardado::Estado estado, const QString& motivo = {});
    // duravel false: the commit is not synced. For a posting sent with its key, whose return after a
    // power cut only sends it once more and gets the server's kept answer.
    bool remover(qint64 ordem, bool duravel = true);

private:
    bool executar(const QString& sql);
    bool concluir(QSqlQuery& consulta, const char* acao);

    QString m_arquivo;
    QString m_conexao;
    bool m_aberta = false;
};
