// The server as its operators see it: /saude, a stop under way (the grace, then no new connections,
// the requests under way answered), the metrics in Prometheus's text format (checked by promtool and
// scraped by a real Prometheus), and a database whose disk fills up (a small tmpfs of the test's own).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <fstream>

using namespace norvak::teste;
using nlohmann::json;

namespace {

std::string saidaEstoque(std::int64_t material, const std::string& marca)
{
    return json{{"material", material},
                {"operacaoMovto", "SAIDA MANUAL"},
                {"lanctoEstoque", 1.0},
                {"observacaoMovto", marca},
                {"codusuario", "1"}}
        .dump();
}

std::string novaChave()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// A request written by hand on a connection of its own, so that it can stop halfway.
std::unique_ptr<QTcpSocket> conectar(int porta)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost("127.0.0.1", static_cast<quint16>(porta));
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

QByteArray cabecaPut(const std::string& alvo, const std::string& sessao, qsizetype tamanhoCorpo)
{
    return "PUT " + QByteArray::fromStdString(alvo) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json; charset=utf-8\r\n"
           "Authorization: Bearer " +
           QByteArray::fromStdString(sessao) + "\r\nContent-Length: " + QByteArray::number(tamanhoCorpo) +
           "\r\n\r\n";
}

// The whole answer on the socket (its head and a body of Content-Length bytes).
QByteArray lerResposta(QTcpSocket& socket)
{
    QByteArray lido;
    for (;;) {
        const auto fim = lido.indexOf("\r\n\r\n");
        if (fim >= 0) {
            const auto tamanho =
                QRegularExpression("Content-Length: (\\d+)", QRegularExpression::CaseInsensitiveOption)
                    .match(QString::fromLatin1(lido.left(fim)));
            if (tamanho.hasMatch() && lido.size() >= fim + 4 + tamanho.captured(1).toInt())
                return lido;
        }
        if (!socket.waitForReadyRead(10000))
            return lido;
        lido += socket.readAll();
    }
}

// A PROXY protocol v2 header as HAProxy's send-proxy-v2 writes it: a TCP connection from origem (IPv4).
QByteArray cabecalhoProxy(const QHostAddress& origem, quint16 portaDestino)
{
    QByteArray cabeca("\r\n\r\n\0\r\nQUIT\n", 12);
    cabeca += char(0x21); // version 2, PROXY
    cabeca += char(0x11); // TCP over IPv4
    cabeca += QByteArray("\0\x0c", 2);
    const quint32 ip = origem.toIPv4Address();
    for (const quint32 endereco : {ip, QHostAddress(QHostAddress::LocalHost).toIPv4Address()})
        for (int deslocamento = 24; deslocamento >= 0; deslocamento -= 8)
            cabeca += char((endereco >> deslocamento) & 0xff);
    for (const quint16 porta : {quint16(40000), portaDestino})
        cabeca += char(porta >> 8), cabeca += char(porta & 0xff);
    return cabeca;
}

// A login on a connection of its own from the address de (bound before connecting), with the header
// first when given; the answer's status line, empty when the connection was closed without one.
QByteArray loginPorSocket(int porta, const QString& de, const QByteArray& cabecalho, const QByteArray& senha)
{
    QTcpSocket socket;
    if (!socket.bind(QHostAddress(de), 0))
        return "bind";
    socket.connectToHost("127.0.0.1", static_cast<quint16>(porta));
    if (!socket.waitForConnected(5000))
        return "connect";
    socket.write(cabecalho + "GET /se1/login?pUsuario=almox&pSenha=" + senha.toBase64() +
                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const QByteArray resposta = lerResposta(socket);
    return resposta.left(resposta.indexOf("\r\n"));
}

// One metric's sample line ("name{labels} value"), as a number; NaN when absent.
double amostra(const std::string& texto, const std::string& serie)
{
    const auto inicio = texto.find("\n" + serie + " ");
    if (inicio == std::string::npos)
        return std::numeric_limits<double>::quiet_NaN();
    return std::stod(texto.substr(inicio + serie.size() + 2));
}

// Runs a program with its standard input; its exit code and what it wrote.
std::pair<int, QString> rodar(const QString& programa, const QStringList& argumentos,
                              const QByteArray& entrada)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    processo.write(entrada);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(30000))
        return {-1, "não terminou"};
    return {processo.exitCode(), QString::fromUtf8(processo.readAll())};
}

} // namespace

class TesteServidorOperacao : public QObject {
    Q_OBJECT

public:
    // A folder on a 2 MiB tmpfs of this process's own mount namespace, or empty where it cannot be
    // made (not root): made by main() before any thread starts.
    explicit TesteServidorOperacao(QString discoPequeno) : discoPequeno_(std::move(discoPequeno)) {}

private:
    QTemporaryDir pasta;
    QString discoPequeno_;

private slots:
    void saudeSemSessao()
    {
        ServidorEmTeste servidor(pasta.filePath("saude.db"), {"--demo"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        const auto resposta = servidor.get("/saude");
        QCOMPARE(resposta.status, 200);
        QVERIFY(resposta.json() == json({{"estado", "pronto"}}));
    }

    // SIGTERM: /saude says so while the process still serves, then no new connection is taken, a
    // request on a connection already open is refused without running, and the one under way when the
    // signal came is answered and booked; the process ends with 0.
    void paradaGradual()
    {
        const QString banco = pasta.filePath("parada.db");
        ServidorEmTeste servidor(banco, {"--demo", "--parada-gradual", "2"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        QVERIFY(servidor.entrar("gerente", "gerente"));
        auto ociosa = servidor.cliente();
        QCOMPARE(enviar(*ociosa, "GET", "/saude").status, 200);

        const std::string alvo = "/se1/estoque?pRegistro=1010";
        const QByteArray corpo = QByteArray::fromStdString(saidaEstoque(1010, "EM CURSO"));
        auto emCurso = conectar(servidor.porta());
        QVERIFY(emCurso);
        emCurso->write(cabecaPut(alvo, servidor.sessao(), corpo.size()) + corpo.left(10));
        QVERIFY(emCurso->waitForBytesWritten(5000));
        // Its head is read well within the grace: a request under way, whenever it was counted.
        QCOMPARE(::kill(static_cast<pid_t>(servidor.pid()), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(servidor.get("/saude").json() == json({{"estado", "encerrando"}}), 5000);
        const auto durante = servidor.put(alvo, saidaEstoque(1010, "NA PARADA"));
        QCOMPARE(durante.status, 200);

        // After the grace: refused by the system.
        QTRY_VERIFY_WITH_TIMEOUT(!conectar(servidor.porta()), 10000);
        const auto recusada = enviar(*ociosa, "PUT", alvo, saidaEstoque(1010, "DEPOIS"),
                                     {{"Authorization", "Bearer " + servidor.sessao()}});
        QCOMPARE(recusada.status, 503);
        QCOMPARE(recusada.retryAfter, "1");

        emCurso->write(corpo.mid(10));
        const QByteArray resposta = lerResposta(*emCurso);
        QVERIFY2(resposta.startsWith("HTTP/1.1 200"), resposta.constData());
        QVERIFY2(resposta.contains("Connection: close"), resposta.constData());
        QCOMPARE(servidor.esperarFim(30000), 0);
        QCOMPARE(textosSql(banco, "SELECT observacao FROM movimento WHERE material = 1010 ORDER BY id"),
                 (std::vector<std::string>{"NA PARADA", "EM CURSO"}));
    }

    // Behind a balancer that passes TCP through, a process takes each connection's client from the
    // PROXY v2 header the balancer writes first, so that the logins' brake counts each client apart;
    // a connection from the balancer without the header is closed, and from elsewhere none is read.
    void enderecoPeloBalanceador()
    {
        ServidorEmTeste servidor(pasta.filePath("proxy.db"), {"--demo", "--balanceador", "127.0.0.2"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        const auto porta = static_cast<quint16>(servidor.porta());
        const QByteArray primeiro = cabecalhoProxy(QHostAddress("192.0.2.10"), porta);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(loginPorSocket(porta, "127.0.0.2", primeiro, "errada"), "HTTP/1.1 200 OK");
        QCOMPARE(loginPorSocket(porta, "127.0.0.2", primeiro, "errada"), "HTTP/1.1 429 Too Many Requests");
        // Another client behind the same balancer is not held back; neither is this machine's own.
        QCOMPARE(
            loginPorSocket(porta, "127.0.0.2", cabecalhoProxy(QHostAddress("192.0.2.11"), porta), "almox"),
            "HTTP/1.1 200 OK");
        QCOMPARE(loginPorSocket(porta, "127.0.0.1", {}, "almox"), "HTTP/1.1 200 OK");
        QCOMPARE(loginPorSocket(porta, "127.0.0.2", {}, "almox"), QByteArray());
    }

    // What the process counted, as promtool checks it and as a real Prometheus scrapes it.
    void metricas()
    {
        ServidorEmTeste servidor(pasta.filePath("metricas.db"), {"--demo", "--metricas", "0"});
        QVERIFY2(servidor.ok() && servidor.portaMetricas() > 0, qPrintable(servidor.saida()));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(servidor.get(alvoLogin("almox", "errada")).status, 200);
        QCOMPARE(servidor.get(alvoLogin("almox", "errada")).status, 429);
        QVERIFY(servidor.entrar("gerente", "gerente"));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(servidor.get("/se1/estoque?pLista=").status, 200);
        const std::string chave = novaChave();
        for (int i = 0; i < 2; ++i)
            QCOMPARE(
                servidor
                    .put("/se1/estoque?pRegistro=1010", saidaEstoque(1010, "M"), {{"Idempotency-Key", chave}})
                    .status,
                200);
        QCOMPARE(servidor.put("/se1/estoque?pRegistro=999999", saidaEstoque(999999, "M")).status, 404);

        httplib::Client coleta("127.0.0.1", servidor.portaMetricas());
        const auto exposta = coleta.Get("/metrics");
        QVERIFY(exposta);
        QCOMPARE(exposta->status, 200);
        QVERIFY(exposta->get_header_value("Content-Type").starts_with("text/plain; version=0.0.4"));
        const std::string& texto = exposta->body;
        const auto [codigo, achados] =
            rodar("promtool", {"check", "metrics"}, QByteArray::fromStdString(texto));
        QVERIFY2(codigo == 0, qPrintable(achados));

        QCOMPARE(amostra(texto, R"(norvak_lancamentos_total{desfecho="registrado"})"), 1.0);
        QCOMPARE(amostra(texto, R"(norvak_lancamentos_total{desfecho="repetido"})"), 1.0);
        QCOMPARE(amostra(texto, R"(norvak_lancamentos_total{desfecho="recusado"})"), 1.0);
        QCOMPARE(
            amostra(texto, R"(norvak_http_requisicoes_total{metodo="PUT",rota="/se1/estoque",status="200"})"),
            2.0);
        QCOMPARE(amostra(texto, R"(norvak_http_requisicao_segundos_count{metodo="PUT",rota="/se1/estoque"})"),
                 3.0);
        QCOMPARE(amostra(texto, "norvak_logins_freados_total"), 1.0);
        QVERIFY(amostra(texto, "norvak_listas_servidas_da_memoria_total") >= 1.0);
        QCOMPARE(amostra(texto, "norvak_sessoes_abertas"), 1.0);
        QVERIFY(amostra(texto, "norvak_gravacao_grupo_tamanho_count") >= 1.0);
        // The scrape itself.
        QCOMPARE(amostra(texto, "norvak_http_requisicoes_em_curso"), 1.0);

        // A real Prometheus scrapes it every 200 ms; its own API then answers with the count.
        const QString prometheus = QStandardPaths::findExecutable("prometheus");
        QVERIFY2(!prometheus.isEmpty(), "prometheus (o pacote do Debian) não está instalado");
        QTemporaryDir dadosPrometheus;
        const QString configuracao = dadosPrometheus.filePath("prometheus.yml");
        std::ofstream(configuracao.toStdString())
            << "global:\n  scrape_interval: 200ms\n  scrape_timeout: 200ms\nscrape_configs:\n"
               "  - job_name: norvak\n    static_configs:\n      - targets: ['127.0.0.1:"
            << servidor.portaMetricas() << "']\n";
        QTcpSocket livre;
        // A free port for Prometheus's own page: taken and let go at once.
        QVERIFY(livre.bind(QHostAddress::LocalHost, 0));
        const quint16 portaPrometheus = livre.localPort();
        livre.close();
        QProcess processo;
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(prometheus, {"--config.file=" + configuracao,
                                    "--storage.tsdb.path=" + dadosPrometheus.filePath("dados"),
                                    "--web.listen-address=127.0.0.1:" + QString::number(portaPrometheus),
                                    "--log.level=warn"});
        QVERIFY(processo.waitForStarted());
        httplib::Client api("127.0.0.1", portaPrometheus);
        const auto consultar = [&api]() -> std::string {
            const auto r =
                api.Get("/api/v1/query?query=norvak_lancamentos_total%7Bdesfecho%3D%22registrado%22%7D");
            if (!r || r->status != 200)
                return {};
            const auto corpo = json::parse(r->body, nullptr, false);
            const auto& resultado = corpo.is_object() ? corpo["data"]["result"] : json();
            return resultado.is_array() && !resultado.empty() ? resultado[0]["value"][1].get<std::string>()
                                                              : "";
        };
        QTRY_COMPARE_WITH_TIMEOUT(consultar(), std::string("1"), 20000);
        processo.terminate();
        QVERIFY(processo.waitForFinished(10000));
    }

    // The database's disk fills up: postings are refused with 507 and Retry-After, booking nothing,
    // logged once in a while; /saude says so; once there is room the same request (same key) books once.
    void discoCheio()
    {
        if (discoPequeno_.isEmpty())
            QSKIP("um tmpfs próprio precisa de root (namespace de montagem)");
        const QString banco = discoPequeno_ + "/cheio.db";
        const QString log = pasta.filePath("cheio.log");
        ServidorEmTeste servidor(banco, {"--demo"}, log);
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        QVERIFY(servidor.entrar("gerente", "gerente"));

        // Everything else of the disk taken, to the last byte.
        const QString enchimento = discoPequeno_ + "/enchimento";
        {
            QFile arquivo(enchimento);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            const QByteArray bloco(4096, 'x');
            while (arquivo.write(bloco) == bloco.size() && arquivo.flush()) {
            }
            while (arquivo.write("x", 1) == 1 && arquivo.flush()) {
            }
        }
        // A write may still fit where the log had room before; the next ones cannot.
        const std::string alvo = "/se1/estoque?pRegistro=1010";
        std::string chave;
        RespostaHttp recusada;
        int registradas = 0;
        for (int i = 0; i < 200 && recusada.status != 507; ++i) {
            chave = novaChave();
            recusada = servidor.put(alvo, saidaEstoque(1010, "CHEIO " + std::to_string(i)),
                                    {{"Idempotency-Key", chave}});
            if (recusada.status == 200)
                ++registradas;
        }
        QCOMPARE(recusada.status, 507);
        QVERIFY(!recusada.retryAfter.empty());
        QVERIFY(recusada.json().at("erro").get<std::string>().find("sem espaço em disco") !=
                std::string::npos);
        const std::string marca = "CHEIO " + std::to_string(registradas);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(servidor.put(alvo, saidaEstoque(1010, marca), {{"Idempotency-Key", chave}}).status, 507);
        const auto saude = servidor.get("/saude");
        QCOMPARE(saude.status, 503);
        QVERIFY(saude.json() == json({{"estado", "disco_cheio"}}));
        // Lists are still read.
        QCOMPARE(servidor.get("/se1/estoque?pLista=").status, 200);

        QVERIFY(QFile::remove(enchimento));
        const auto depois = servidor.put(alvo, saidaEstoque(1010, marca), {{"Idempotency-Key", chave}});
        QCOMPARE(depois.status, 200);
        QCOMPARE(servidor.get("/saude").status, 200);
        QCOMPARE(servidor.encerrar(), 0);
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = '" + marca + "'"), 1);
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao LIKE 'CHEIO %'"),
                 registradas + 1);
        // Six refusals in a few seconds: one line in the log.
        QFile linhas(log);
        QVERIFY(linhas.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(linhas.readAll());
        QCOMPARE(texto.count("sem espaço em disco para o banco"), 1);
    }
};

namespace {

// A 2 MiB tmpfs in a mount namespace of this process alone (gone with it): made before Qt starts any
// thread, since a process with threads cannot enter a new mount namespace.
QString montarDiscoPequeno()
{
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return {};
    char modelo[] = "/tmp/norvak-disco-XXXXXX";
    if (!mkdtemp(modelo))
        return {};
    if (mount("tmpfs", modelo, "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,mode=0700") != 0) {
        rmdir(modelo);
        return {};
    }
    return QString::fromLocal8Bit(modelo);
}

} // namespace

int main(int argc, char** argv)
{
    const QString disco = montarDiscoPequeno();
    int codigo = 0;
    {
        QCoreApplication aplicacao(argc, argv);
        TesteServidorOperacao teste(disco);
        codigo = QTest::qExec(&teste, argc, argv);
    }
    if (!disco.isEmpty()) {
        umount2(disco.toLocal8Bit().constData(), MNT_DETACH);
        rmdir(disco.toLocal8Bit().constData());
    }
    return codigo;
}

#include "tst_servidor_operacao.moc"
