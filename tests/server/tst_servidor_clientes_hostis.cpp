// Clients that open connections and send half a request: those from one address beyond its limit
// are closed at once, the rest once their time runs out, and another client's login goes through
// all along.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>

using namespace norvak::teste;

namespace {

// A connection from another loopback address (all of 127/8 is this machine) that sends the start
// of a request and nothing more.
int meiaRequisicao(int porta)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in origem{};
    origem.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.2", &origem.sin_addr);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<std::uint16_t>(porta));
    inet_pton(AF_INET, "127.0.0.1", &destino.sin_addr);
    if (bind(s, reinterpret_cast<sockaddr*>(&origem), sizeof origem) != 0 ||
        connect(s, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0) {
        close(s);
        return -1;
    }
    constexpr char metade[] = "GET /se1/login?pUsuario=gerente HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (send(s, metade, sizeof metade - 1, MSG_NOSIGNAL) < 0) {
        close(s);
        return -1;
    }
    return s;
}

// True when the server has closed its side (end of stream or reset).
bool fechadaPeloServidor(int s)
{
    char c;
    const auto lidos = recv(s, &c, 1, MSG_DONTWAIT);
    return lidos == 0 || (lidos < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

int contarFechadas(const std::vector<int>& sockets)
{
    int n = 0;
    for (const int s : sockets)
        n += fechadaPeloServidor(s);
    return n;
}

} // namespace

class TesteServidorClientesHostis : public QObject {
    Q_OBJECT

private slots:
    void meiasRequisicoesNaoBloqueiamOutros()
    {
        BancosEmTeste bancos;
        QVERIFY(bancos.ok());
        ServidorEmTeste servidor(bancos.novo("hostil"), {"--demo"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));

        constexpr int abertas = 300;
        constexpr int limitePorEndereco = 64;
        std::vector<int> sockets;
        for (int i = 0; i < abertas; ++i) {
            const int s = meiaRequisicao(servidor.porta());
            QVERIFY(s >= 0);
            sockets.push_back(s);
        }
        // Past the address's limit they are closed at once; a client from another address logs in.
        QTRY_VERIFY_WITH_TIMEOUT(contarFechadas(sockets) >= abertas - limitePorEndereco, 5000);
        QCOMPARE(contarFechadas(sockets), abertas - limitePorEndereco);
        const auto login = servidor.get(alvoLogin("gerente", "gerente"));
        QCOMPARE(login.status, 200);
        QVERIFY(login.json().at("sucesso") == "S");

        // The ones within the limit are closed when their request has not arrived whole in time.
        QTRY_COMPARE_WITH_TIMEOUT(contarFechadas(sockets), abertas, 20000);
        for (const int s : sockets)
            close(s);
        QVERIFY(meiaRequisicao(servidor.porta()) >= 0); // the address may connect again
    }
};

QTEST_GUILESS_MAIN(TesteServidorClientesHostis)
#include "tst_servidor_clientes_hostis.moc"
