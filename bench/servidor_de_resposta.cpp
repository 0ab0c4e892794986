/*
 * Serves a prepared answer on a free loopback port from the thread's own event loop. iniciar
 * starts the thread and waits; run opens the port, publishes it and then lets exec handle the
 * sockets.
 */
#include "servidor_de_resposta.h"

#include <QTcpServer>
#include <QTcpSocket>

void ServidorDeResposta::iniciar()
{
    start();
    while (portaEscolhida.loadAcquire() == 0)
        QThread::msleep(1);
}

void ServidorDeResposta::run()
{
    // Created here and not as a member, so that the server and its sockets belong to this thread.
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost);
    connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
        while (QTcpSocket* socket = servidor.nextPendingConnection()) {
            // The request comes in one small packet; answer once it is there.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                socket->write(resposta);
                // Closes only after the pending bytes are written.
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Stored after listen, since a port other than 0 is what releases iniciar.
    portaEscolhida.storeRelease(servidor.serverPort());
    exec();
}

QByteArray ServidorDeResposta::cabecalho(const QByteArray& corpo)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n";
}
