#pragma once
#include "service/resultado_servico.h"

#include <QString>

// What the list and form screens tell the user when a request did not work out. The details of a
// failure go to the log (the services write them); these texts say what happened and what to do.
namespace MensagemFalha {
// A list load that failed or that the server refused. A refusal for want of a right (403) says the
// server's reason: "O servidor recusou: Usuário sem direito de consultar o almoxarifado."
QString consulta(const FalhaServico& falha);
QString consultaRecusada();
QString consultaRecusada(const RecusaServidor& recusa);
// A posting that failed or that the server refused: the movement was not registered.
QString lancamento(const FalhaServico& falha);
QString lancamentoRecusado();
QString lancamentoRecusado(const RecusaServidor& recusa);
// The sentence of a refusal for want of a right, "O servidor recusou: …", with the server's reason, or
// `semMotivo` when it gave none; empty for any other refusal.
QString semDireito(const RecusaServidor& recusa, const QString& semMotivo);
// A posting sent with its key whose fate stayed open after every attempt (no answer, or the server
// busy): it may be kept, to be booked once when the server answers.
QString lancamentoSemConfirmacao(const DesfechoLancamento& desfecho);
// The question after the login that follows an ended session, for the posting it stopped.
QString reenvioAposLogin();
} // namespace MensagemFalha
