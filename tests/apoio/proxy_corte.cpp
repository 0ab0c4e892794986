/*
 * Pairs each accepted client socket with a socket to the real server and relays between them
 * through signal handlers. A connection marked for cutting still delivers its request, but the
 * first bytes of the answer are dropped and the client is aborted.
 */
#include "apoio/proxy_corte.h"

#include <QPointer>
#include <QTcpSocket>

ProxyCorte::ProxyCorte(quint16 portaServidor, int cortes, QObject* pai)
    : QObject(pai), m_portaServidor(portaServidor), m_cortes(cortes)
{
    connect(&escuta, &QTcpServer::newConnection, this, &ProxyCorte::aceitar);
    // Port 0 lets the system choose a free one, which porta() then gives.
    if (!escuta.listen(QHostAddress::LocalHost, 0))
        qFatal("proxy de teste: não foi possível escutar em 127.0.0.1");
}

void ProxyCorte::aceitar()
{
    while (QTcpSocket* cliente = escuta.nextPendingConnection()) {
        // As a child of cliente, this socket goes with it once the client disconnects.
        auto* servidor = new QTcpSocket(cliente);
        // Decided on acceptance, so the first connections are cut, whichever is answered first.
        const bool cortar = m_cortes > 0;
        if (cortar)
            --m_cortes;
        QPointer<QTcpSocket> ladoCliente(cliente);
        connect(cliente, &QTcpSocket::readyRead, servidor,
                [cliente, servidor] { servidor->write(cliente->readAll()); });
        // Passes on client bytes still unread at this point, since readyRead does not repeat for
        // them.
        connect(servidor, &QTcpSocket::connected, servidor,
                [cliente, servidor] { servidor->write(cliente->readAll()); });
        connect(servidor, &QTcpSocket::readyRead, cliente, [this, ladoCliente, servidor, cortar] {
            if (!ladoCliente)
                return;
            if (cortar) {
                servidor->readAll();
                // Counted before the abort, so that whoever reacts to the disconnection finds it
                // counted.
                ++m_cortadas;
                ladoCliente->abort(); // the answer was there; the client is left without it
                ladoCliente->deleteLater();
                return;
            }
            ladoCliente->write(servidor->readAll());
        });
        connect(servidor, &QTcpSocket::disconnected, cliente, [ladoCliente] {
            if (ladoCliente)
                ladoCliente->disconnectFromHost();
        });
        connect(cliente, &QTcpSocket::disconnected, cliente, &QObject::deleteLater);
        servidor->connectToHost(QHostAddress::LocalHost, m_portaServidor);
    }
}
