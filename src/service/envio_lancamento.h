#pragma once
#include "service/lancamento.h"
#include "service/resultado_servico.h"
#include "service/service_base.h"

#include <QUuid>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class ConexaoServidor;

// The one way a posting goes to the server, from a form or the outbox: the request of its kind, sent
// and checked once (enviarUmaVez), or until its fate is known (enviar).
//
// Sends one posting until its fate is known. To a server with sessions (which keeps posting keys) it
// goes with its key as Idempotency-Key, and an attempt whose fate stays open (no answer in time, a
// connection cut or refused, a refusal that only asks to be asked again) is sent again with the same
// key after a growing pause: however many answers were lost, the server books it once. To a server
// without sessions it goes once, without the key, exactly as it always went: there a second attempt
// could book it twice.
namespace EnvioLancamento {
// How many attempts in all, the pause before the second (each later pause is twice the one before),
// and each attempt's time limit. Four attempts wait 1 + 2 + 4 s between them: a dead spot usually
// fails fast (no route, a refused connection), and a server that is only slow gets its full limit at
// every attempt.
struct Pausas {
    int tentativas = 4;
    std::chrono::milliseconds primeira{1000};
    std::chrono::milliseconds limite = ServiceBase::limiteRegistro;
};
// The pauses in force (tests shorten them).
Pausas& pausas();

// Whether the server took the posting: it answered 200 or 201, even when the text of its answer then
// could not be read (an undecodable text may also be a refusal's body, so that one does not count).
bool registrado(const DesfechoLancamento& desfecho);
// Whether the posting certainly never reached the server: nothing went out (a refused connection, a
// name not found, no valid address, a certificate not trusted).
bool certamenteNaoSaiu(const DesfechoLancamento& desfecho);

// Whether the server may or may not have booked the posting (a time-out, a cut or refused connection),
// or refused it only for the moment (409 with Retry-After, 503): sending it again with its key is
// the way to know.
bool destinoEmAberto(const DesfechoLancamento& desfecho);

// One attempt: PUT of the posting's body within `limite`, with `chave` as its Idempotency-Key when
// there is one (after the posting's own headers). Stock and production postings carry the standard
// headers; the dispatch posting only its content type, and to a plain-HTTP server without sessions it
// goes without "Connection", as it always went (PedidoHttp::semConnection). The answer is checked like
// any other (status, content type, text), but the records it lists are not read: only whether the
// server took the movement counts. A failure is logged.
QCoro::Task<DesfechoLancamento> enviarUmaVez(std::shared_ptr<ConexaoServidor> conexao, Lancamento lancamento,
                                             std::optional<QUuid> chave,
                                             std::chrono::milliseconds limite = ServiceBase::limiteRegistro);

// aoRepetir(n) runs before the n-th attempt (from the second on), after its pause.
QCoro::Task<DesfechoLancamento> enviar(std::shared_ptr<ConexaoServidor> conexao, Lancamento lancamento,
                                       QUuid chave, std::function<void(int)> aoRepetir = {});
} // namespace EnvioLancamento
