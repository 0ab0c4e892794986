// Requests read one way only, sent through a raw socket: a head that a proxy and the server could
// read as two different requests (its body framed twice, a header cut by a NUL, a line ended by a
// bare LF) gets one 400 and its connection closed, nothing in it is booked, and the next request on
// a new connection is served.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTest>

#include <chrono>

using namespace norvak::teste;
using namespace std::string_literals;
using nlohmann::json;

namespace {

// Sends the bytes on a new connection and reads until the server closes it or 5 s pass.
struct Lido {
    std::string bytes;
    bool fechada = false;
    double segundos = 0;
};

Lido enviarBruto(int porta, const std::string& bytes)
{
    Lido lido;
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<std::uint16_t>(porta));
    inet_pton(AF_INET, "127.0.0.1", &destino.sin_addr);
    timeval espera{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    const auto inicio = std::chrono::steady_clock::now();
    if (connect(s, reinterpret_cast<sockaddr*>(&destino), sizeof destino) == 0 &&
        send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char pedaco[65536];
        for (;;) {
            const auto n = recv(s, pedaco, sizeof pedaco, 0);
            if (n <= 0) {
                lido.fechada = n == 0 || errno == ECONNRESET;
                break;
            }
            lido.bytes.append(pedaco, static_cast<std::size_t>(n));
        }
    }
    lido.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    close(s);
    return lido;
}

std::vector<std::string> linhasDeStatus(const std::string& bytes)
{
    std::vector<std::string> linhas;
    for (auto i = bytes.find("HTTP/1.1 "); i != std::string::npos; i = bytes.find("HTTP/1.1 ", i + 1))
        linhas.push_back(bytes.substr(i, 12));
    return linhas;
}

const std::string corpoEscondido = json{
    {"material", 1010},
    {"operacaoMovto", "SAIDA MANUAL"},
    {"lanctoEstoque", 1.0},
    {"observacaoMovto", "ESCONDIDO"}}.dump();

} // namespace

class TesteServidorCabecas : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    QString banco;
    std::unique_ptr<ServidorEmTeste> servidor;

    // A whole posting, as a client with the session sends it, with extra header lines.
    std::string lancamento(const std::string& cabecalhos, const std::string& corpo) const
    {
        return "PUT /se1/estoque?pRegistro=1010 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
               servidor->sessao() + "\r\nContent-Type: application/json; charset=utf-8\r\n" + cabecalhos +
               "\r\n" + corpo;
    }
    std::string lancamentoInteiro() const
    {
        return lancamento("Content-Length: " + std::to_string(corpoEscondido.size()) + "\r\n",
                          corpoEscondido);
    }
    static std::string pedaco(const std::string& texto)
    {
        char tamanho[32];
        std::snprintf(tamanho, sizeof tamanho, "%zx\r\n", texto.size());
        return tamanho + texto + "\r\n";
    }
    std::int64_t escondidos() const
    {
        return contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = 'ESCONDIDO'");
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        banco = bancos.novo("cabecas");
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        QVERIFY(servidor->entrar("gerente", "gerente"));
    }

    // The same posting, framed once, is booked: the cases below differ from it only as they say.
    void umaLeituraSo()
    {
        const Lido lido = enviarBruto(servidor->porta(), lancamentoInteiro() + lancamentoInteiro());
        QCOMPARE(linhasDeStatus(lido.bytes), (std::vector<std::string>{"HTTP/1.1 200", "HTTP/1.1 200"}));
        QCOMPARE(escondidos(), std::int64_t(2));
        QVERIFY(executarSql(banco, "DELETE FROM movimento WHERE observacao = 'ESCONDIDO'"));
    }

    void duasLeituras_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const std::string escondido = lancamentoInteiro();
        const auto caso = [](const char* nome, const std::string& bytes) {
            QTest::newRow(nome) << QByteArray::fromStdString(bytes);
        };
        // Chunked says the body is empty; the length takes in the hidden posting, or the other way round.
        caso("Content-Length e Transfer-Encoding",
             lancamento("Content-Length: " + std::to_string(5 + escondido.size()) +
                            "\r\nTransfer-Encoding: chunked\r\n",
                        "0\r\n\r\n" + escondido));
        caso("Transfer-Encoding e Content-Length curto",
             lancamento("Transfer-Encoding: chunked\r\nContent-Length: 3\r\n",
                        pedaco("{}" + std::string(1, '\n') + escondido) + "0\r\n\r\n"));
        caso("dois Content-Length",
             lancamento("Content-Length: 0\r\nContent-Length: " + std::to_string(escondido.size()) + "\r\n",
                        escondido));
        caso("Content-Length repetido igual",
             lancamento("Content-Length: 0\r\nContent-Length: 0\r\n", "") + escondido);
        caso("Transfer-Encoding chunked, x",
             lancamento("Transfer-Encoding: chunked, x\r\n", pedaco(corpoEscondido) + "0\r\n\r\n"));
        caso("Transfer-Encoding identity", lancamento("Transfer-Encoding: identity\r\n", "") + escondido);
        caso("dois Transfer-Encoding",
             lancamento("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n",
                        pedaco(corpoEscondido) + "0\r\n\r\n"));
        // One header that libmicrohttpd would cut at the NUL, end at the bare LF, or join to the next line.
        const std::string tamanho = "Content-Length: " + std::to_string(corpoEscondido.size()) + "\r\n";
        caso("NUL num valor", lancamento("X-Nota: a\0b\r\n"s + tamanho, corpoEscondido));
        caso("NUL no fim de um valor", lancamento("X-Nota: a\0\r\n"s + tamanho, corpoEscondido));
        caso("NUL num Transfer-Encoding",
             lancamento("Transfer-Encoding: chunked\0, x\r\n"s, pedaco(corpoEscondido) + "0\r\n\r\n"));
        caso("CR num valor", lancamento("X-Nota: a\rb\r\n" + tamanho, corpoEscondido));
        caso("CR num nome", lancamento("X\rNota: a\r\n" + tamanho, corpoEscondido));
        caso("LF sem CR", lancamento("X-Nota: a\n" + tamanho, corpoEscondido));
        caso("linha dobrada", lancamento("X-Nota: a\r\n b\r\n" + tamanho, corpoEscondido));
        caso("espaço antes dos dois-pontos", lancamento("X-Nota : a\r\n" + tamanho, corpoEscondido));
        caso("NUL no alvo", "GET /se1/estoque\0.json?pLista= HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"s);
    }

    // Every route of the server, its request framed by both lengths, with a whole posting hidden after
    // what chunked calls its end.
    void duasLeiturasEmCadaRota_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const std::string alvo :
             {"GET /se1/estoque?pLista=", "GET /se1/estoque2?pLista2=", "GET /se1/producao?pLista=",
              "GET /se1/despacharpedido?pLista=", "GET /se1/dashboard?pCtaReceberVencidas=0",
              "GET /se1/login?pUsuario=gerente&pSenha=Z2VyZW50ZQ==", "GET /se1/sair",
              "PUT /se1/estoque?pRegistro=1010", "PUT /se1/producao?pRegistro=1010",
              "PUT /se1/despacharpedido?pRegistro=50299"}) {
            const std::string escondido = lancamentoInteiro();
            QTest::newRow(alvo.c_str()) << QByteArray::fromStdString(
                alvo + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + servidor->sessao() +
                "\r\nContent-Length: " + std::to_string(5 + escondido.size()) +
                "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + escondido);
        }
    }
    void duasLeiturasEmCadaRota() { duasLeituras(); }

    // One 400 with a JSON reason, the connection closed at once, nothing booked; a new connection is
    // served.
    void duasLeituras()
    {
        QFETCH(QByteArray, bytes);
        const Lido lido = enviarBruto(servidor->porta(), bytes.toStdString());
        QCOMPARE(linhasDeStatus(lido.bytes), std::vector<std::string>{"HTTP/1.1 400"});
        QVERIFY2(lido.fechada && lido.segundos < 2, qPrintable(QString::number(lido.segundos)));
        const auto corpo = json::parse(lido.bytes.substr(lido.bytes.find("\r\n\r\n") + 4), nullptr, false);
        QVERIFY2(corpo.is_object() && corpo.at("erro").is_string(), lido.bytes.c_str());
        QCOMPARE(escondidos(), std::int64_t(0));
        QCOMPARE(servidor->get("/se1/estoque?pLista=").status, 200);
    }
};

QTEST_GUILESS_MAIN(TesteServidorCabecas)
#include "tst_servidor_cabecas.moc"
