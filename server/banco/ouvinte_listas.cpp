/*
 * Runs a thread that holds one LISTEN connection and passes its notifications to the cache: named
 * keys go to alterou, a notice without keys goes to mudou for the whole list. The cache is
 * switched on only once LISTEN has succeeded, and off when the listening loop ends. A lost
 * connection ends ouvir, and laco calls it again until the destructor sets parar_ and joins.
 */
#include "banco/ouvinte_listas.h"

#include "banco/banco_postgres.h"
#include "metricas/metricas.h"
#include "registro_log.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <utility>

namespace norvak::servidor {

OuvinteListas::OuvinteListas(std::string uri, CacheListas& listas) : uri_(std::move(uri)), listas_(listas)
{
    // Must come before the thread starts: run later, it could undo the ativar(true) of a
    // connection already listening.
    listas_.ativar(false);
    thread_ = std::thread([this] { laco(); });
}

OuvinteListas::~OuvinteListas()
{
    parar_ = true;
    thread_.join();
}

void OuvinteListas::laco()
{
    while (!parar_) {
        if (!ouvir()) {
            // The database is away: try again in a second (the stop is checked meanwhile).
            for (int i = 0; i < 10 && !parar_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

bool OuvinteListas::ouvir()
{
    PGconn* conn = PQconnectdb(uri_.c_str());
    PGresult* r = PQstatus(conn) == CONNECTION_OK
                      ? PQexec(conn, (std::string("LISTEN ") + canalListas).c_str())
                      : nullptr;
    const bool ouvindo = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (ouvindo) {
        // Changes made while nobody listened are unknown: the cache starts over.
        listas_.ativar(true);
        if (std::exchange(ouviu_, true))
            Metricas::doProcesso().reconexaoBanco("ouvinte");
        while (!parar_) {
            pollfd espera{PQsocket(conn), POLLIN, 0};
            // The wait ends after 500 ms even without traffic, so an idle loop still notices
            // parar_.
            poll(&espera, 1, 500);
            if (!PQconsumeInput(conn))
                break;
            while (PGnotify* notificacao = PQnotifies(conn)) {
                const AvisoLista aviso = lerAvisoLista(notificacao->extra);
                PQfreemem(notificacao);
                // The rows another process changed are read again here, from the database.
                if (aviso.chaves.empty())
                    listas_.mudou(aviso.lista);
                else
                    listas_.alterou(aviso.lista, aviso.chaves);
            }
        }
        listas_.ativar(false);
        if (!parar_)
            logLimitado("ouvinte-listas", "listas em memória desligadas: conexão com o banco perdida");
    }
    // PQconnectdb hands back an object even when connecting failed, so both paths must release it.
    PQfinish(conn);
    return ouvindo;
}

} // namespace norvak::servidor
