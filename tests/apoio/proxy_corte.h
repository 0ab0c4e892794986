#pragma once
// A loopback TCP proxy in front of a server for the client's tests: it passes the bytes both ways,
// except that the first `cortes` connections are cut as soon as the server's answer starts, before
// the client gets a byte of it. The server did its work; the client never hears of it.
//
//     ProxyCorte proxy(servidor.porta(), 1);
//     ... point the client at proxy.porta() ...
//     QCOMPARE(proxy.cortadas(), 1);
#include <QObject>
#include <QTcpServer>

class ProxyCorte : public QObject {
    Q_OBJECT
public:
    ProxyCorte(quint16 portaServidor, int cortes, QObject* pai = nullptr);

    quint16 porta() const { return escuta.serverPort(); }
    int cortadas() const { return m_cortadas; }

private:
    void aceitar();

    QTcpServer escuta;
    quint16 m_portaServidor;
    int m_cortes;
    int m_cortadas = 0;
};
