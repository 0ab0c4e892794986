#pragma once
#include "service/lancamento.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

// A posting kept in the outbox: the posting itself with the key it goes with, what the user sees of
// it, what reopens it in its form, and where it stands.
struct LancamentoGuardado {
    // Stored by these numbers: never renumber them.
    enum class Estado {
        Aguardando = 0, // waits for its turn
        Enviando = 1,   // on its way to a server without sessions: after a crash its fate is unknown
        Recusado = 2,   // the server refused it: the user decides (motivo says why)
        Incerto = 3,    // sent without a key and not answered: the user checks the list and decides
    };

    qint64 ordem = 0; // the order in which the postings were kept, and each one's identity
    QDateTime guardadoEm;
    Lancamento lancamento;
    QUuid chave;
    QString resumo;        // one line that tells the user which posting this is
    QByteArray formulario; // JSON: the form's route and title and the list row it was opened for
    Estado estado = Estado::Aguardando;
    QString motivo; // the server's reason, or why it was set aside
};
