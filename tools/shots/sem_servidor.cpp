/*
 * Loads the stock list while the server still answers, lets its background write finish, then
 * sends SIGTERM and polls the port until connections fail. That order matters: once the server is
 * down, the list can't be fetched.
 */
#include "sem_servidor.h"

#include "page/estoque/estoque_lista_page_logica.h"
#include "service/conexao_servidor.h"
#include "service/gravacao_lista.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <functional>

bool esperarAte(const std::function<bool()>& condicao, int limiteMs)
{
    QElapsedTimer tempo;
    tempo.start();
    while (!condicao()) {
        if (tempo.elapsed() > limiteMs)
            return false;
        // A nested event loop keeps replies and timers running; a plain sleep would block the load
        // being awaited.
        QEventLoop laco;
        QTimer::singleShot(20, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

namespace {
bool servidorResponde(const QString& porta)
{
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_qs, porta.toUShort());
    return socket.waitForConnected(1000);
}
} // namespace

bool pararServidor(qint64 pid, const QString& porta)
{
    // The list of the session, written to the folder the scenes away from the server read back.
    EstoqueListaPageLogica lista;
    lista.setConexao(ConexaoServidor::daSessao().get());
    lista.refrescarTela();
    if (!esperarAte([&] { return !lista.carregando(); }, 60000) || !lista.fonteDados()) {
        qWarning() << "a lista de estoque não carregou antes de parar o servidor";
        return false;
    }
    GravacaoLista::threads().waitForDone();
    // kill() with zero or a negative pid signals whole process groups, so those are refused first.
    if (pid <= 0 || kill(pid_t(pid), SIGTERM) != 0) {
        qWarning() << "não foi possível parar o servidor" << pid;
        return false;
    }
    // A delivered signal doesn't mean the process has exited, hence the polling.
    return esperarAte([&] { return !servidorResponde(porta); }, 10000);
}
