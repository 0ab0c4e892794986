// The set-up of the README's "More than one machine", for real: a PostgreSQL role with a password in a
// .pgpass file, two server processes over TLS with one certificate, and Debian's HAProxy with the
// packaged example configuration in front. Under keyed load from clients that retry as the client
// does, one process is killed, both are restarted one after the other, and PostgreSQL stops and starts
// again: every posting is answered in the end, and each is booked exactly once.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <signal.h>

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;
using Relogio = std::chrono::steady_clock;

namespace {

int portaLivre()
{
    QTcpServer servidor;
    return servidor.listen(QHostAddress::LocalHost, 0) ? servidor.serverPort() : 0;
}

// A posting's end as the client reads it: its fate is still open after no answer, a 503, or a 409
// or 507 that says when to try again.
bool desfechoAberto(const RespostaHttp& resposta)
{
    return resposta.status == 0 || resposta.status == 503 ||
           ((resposta.status == 409 || resposta.status == 507) && !resposta.retryAfter.empty());
}

struct Lancado {
    std::string marca;
    int status = 0; // the last answer's
    int tentativas = 0;
    double maiorEsperaMs = 0; // the longest single attempt
};

} // namespace

class TesteServidorBalanceador : public QObject {
    Q_OBJECT

    const int portaPostgres = portaLivre();
    ClusterPostgres cluster{portaPostgres};
    QTemporaryDir pasta;
    QString banco;
    QStringList argumentos;
    int portas[2] = {0, 0};
    int portaHaproxy = 0;
    QProcess haproxy;

    int iniciados = 0;

    // Each start logs to a file of its own, read at the end.
    std::unique_ptr<ServidorEmTeste> iniciarProcesso(int i, bool demo = false)
    {
        QStringList extras = argumentos + QStringList{"--port", QString::number(portas[i])};
        if (demo)
            extras << "--demo";
        return std::make_unique<ServidorEmTeste>(
            banco, extras, pasta.filePath("processo-" + QString::number(++iniciados) + ".log"));
    }

    // The servers' states as HAProxy sees them, from its statistics socket: "UP", "DOWN", "UP 1/2"...
    QString estadoNoHaproxy(const QString& servidor)
    {
        QLocalSocket socket;
        socket.connectToServer(pasta.filePath("haproxy.sock"));
        if (!socket.waitForConnected(2000))
            return {};
        socket.write("show stat\n");
        socket.waitForBytesWritten(2000);
        QByteArray csv;
        while (socket.waitForReadyRead(2000))
            csv += socket.readAll();
        for (const QByteArray& linha : csv.split('\n')) {
            const auto campos = linha.split(',');
            if (campos.size() > 17 && campos[0] == "norvak" && campos[1] == servidor.toUtf8())
                return QString::fromUtf8(campos[17]);
        }
        return {};
    }

    bool esperarNoHaproxy(int i, const QString& estado)
    {
        const QString nome = "norvak" + QString::number(i + 1);
        return QTest::qWaitFor([&] { return estadoNoHaproxy(nome) == estado; }, 15000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(cluster.ok(), qPrintable(cluster.erro()));
        const QString executavelHaproxy =
            QStandardPaths::findExecutable("haproxy", {"/usr/sbin", "/usr/bin"});
        QVERIFY2(!executavelHaproxy.isEmpty(), "haproxy (o pacote do Debian) não está instalado");

        // The role with its password, reached over TCP; the password only in the .pgpass file.
        const QString senha = "senha-de-teste-" + QUuid::createUuid().toString(QUuid::Id128);
        banco = cluster.novoPapelComSenha("norvak_erp", senha);
        QVERIFY(!banco.isEmpty());
        QVERIFY(!banco.contains(senha));
        const QString pgpass = pasta.filePath("pgpass");
        QFile arquivo(pgpass);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(
            ("127.0.0.1:" + QString::number(portaPostgres) + ":norvak_erp:norvak_erp:" + senha + "\n")
                .toUtf8());
        arquivo.close();
        QVERIFY(arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        qputenv("PGPASSFILE", pgpass.toLocal8Bit());

        // One certificate for both processes: the clients pin one key for the balancer's address.
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                       "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", pasta.filePath("chave.pem"), "-out", pasta.filePath("certificado.pem")});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        argumentos = {"--tls-cert",       pasta.filePath("certificado.pem"),
                      "--tls-key",        pasta.filePath("chave.pem"),
                      "--parada-gradual", "2",
                      "--balanceador",    "127.0.0.2"};

        // The packaged example as it is, with this test's ports, and a statistics socket of the test's.
        QFile exemplo(QStringLiteral(NORVAK_FONTES "/pacote/servidor/exemplos/haproxy.cfg"));
        QVERIFY(exemplo.open(QIODevice::ReadOnly));
        QString configuracao = QString::fromUtf8(exemplo.readAll());
        for (int i = 0; i < 2; ++i)
            portas[i] = portaLivre();
        portaHaproxy = portaLivre();
        QVERIFY(configuracao.contains("bind :8080") && configuracao.count("127.0.0.1:8081") == 2 &&
                configuracao.count("127.0.0.1:8082") == 2);
        configuracao.replace("bind :8080", "bind 127.0.0.1:" + QString::number(portaHaproxy));
        configuracao.replace("127.0.0.1:8081", "127.0.0.1:" + QString::number(portas[0]));
        configuracao.replace("127.0.0.1:8082", "127.0.0.1:" + QString::number(portas[1]));
        // HAProxy reaches the processes from an address of its own, the one they read PROXY headers from.
        QVERIFY(configuracao.count("default-server send-proxy-v2") == 2);
        configuracao.replace("default-server send-proxy-v2", "default-server send-proxy-v2 source 127.0.0.2");
        QFile escrita(pasta.filePath("haproxy.cfg"));
        QVERIFY(escrita.open(QIODevice::WriteOnly));
        escrita.write(configuracao.toUtf8());
        escrita.close();
        QFile estatisticas(pasta.filePath("estatisticas.cfg"));
        QVERIFY(estatisticas.open(QIODevice::WriteOnly));
        estatisticas.write(
            ("global\n    stats socket " + pasta.filePath("haproxy.sock") + " mode 600 level admin\n")
                .toUtf8());
        estatisticas.close();
        haproxy.setProcessChannelMode(QProcess::ForwardedChannels);
        haproxy.start(executavelHaproxy,
                      {"-db", "-f", pasta.filePath("haproxy.cfg"), "-f", pasta.filePath("estatisticas.cfg")});
        QVERIFY(haproxy.waitForStarted());
    }

    void cleanupTestCase()
    {
        haproxy.terminate();
        haproxy.waitForFinished(10000);
    }

    void cargaComQuedasERestarts()
    {
        std::unique_ptr<ServidorEmTeste> processos[2] = {iniciarProcesso(0, true), nullptr};
        QVERIFY2(processos[0]->ok(), qPrintable(processos[0]->saida()));
        processos[1] = iniciarProcesso(1);
        QVERIFY2(processos[1]->ok(), qPrintable(processos[1]->saida()));
        for (int i = 0; i < 2; ++i)
            QVERIFY2(esperarNoHaproxy(i, "UP"),
                     qPrintable(estadoNoHaproxy("norvak" + QString::number(i + 1))));

        // The clients know only the balancer's address; one login there serves on either process.
        const std::string base = "https://127.0.0.1:" + std::to_string(portaHaproxy);
        std::string sessao;
        {
            httplib::Client login(base);
            login.enable_server_certificate_verification(false);
            const auto r = login.Get(alvoLogin("gerente", "gerente"));
            QVERIFY(r && r->status == 200);
            sessao = json::parse(r->body).at("sessao").get<std::string>();
        }

        constexpr int clientes = 6;
        constexpr std::int64_t primeiroMaterial = 1010;
        std::vector<std::int64_t> iniciais;
        for (int c = 0; c < clientes; ++c)
            iniciais.push_back(contarSql(banco, "SELECT saldo_milli FROM material WHERE material = " +
                                                    std::to_string(primeiroMaterial + c)));
        const std::int64_t movimentosAntes = contarSql(banco, "SELECT count(*) FROM movimento");
        std::atomic<bool> parar = false;
        std::mutex trava;
        std::vector<Lancado> lancados;
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client cliente(base);
                cliente.enable_server_certificate_verification(false);
                cliente.set_bearer_token_auth(sessao);
                cliente.set_keep_alive(true);
                cliente.set_connection_timeout(5, 0);
                cliente.set_read_timeout(30, 0);
                const std::int64_t material = primeiroMaterial + c;
                const std::string alvo = "/se1/estoque?pRegistro=" + std::to_string(material);
                for (int n = 0; !parar; ++n) {
                    Lancado lancado;
                    lancado.marca = "B" + std::to_string(c) + "-" + std::to_string(n);
                    const std::string corpo = json{
                        {"material", material},
                        {"operacaoMovto", "SAIDA MANUAL"},
                        {"lanctoEstoque", 0.25},
                        {"observacaoMovto", lancado.marca},
                        {"codusuario", "1"}}.dump();
                    const std::string chave =
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
                    // The form's four attempts after pauses of 1, 2 and 4 s, then the outbox's, every 5 s:
                    // always the same key.
                    for (int tentativa = 0;; ++tentativa) {
                        const auto antes = Relogio::now();
                        const auto resposta =
                            enviar(cliente, "PUT", alvo, corpo, {{"Idempotency-Key", chave}});
                        lancado.maiorEsperaMs = std::max(
                            lancado.maiorEsperaMs,
                            std::chrono::duration<double, std::milli>(Relogio::now() - antes).count());
                        lancado.status = resposta.status;
                        lancado.tentativas = tentativa + 1;
                        if (!desfechoAberto(resposta) || tentativa >= 12)
                            break;
                        std::this_thread::sleep_for(std::chrono::seconds(tentativa < 3 ? 1 << tentativa : 5));
                    }
                    std::lock_guard t(trava);
                    lancados.push_back(lancado);
                }
            });
        }
        // Waits for some postings to be answered, in every phase.
        const auto esperarLancamentos = [&](std::size_t mais) {
            std::size_t antes = 0;
            {
                std::lock_guard t(trava);
                antes = lancados.size();
            }
            return QTest::qWaitFor(
                [&] {
                    std::lock_guard t(trava);
                    return lancados.size() >= antes + mais;
                },
                60000);
        };
        QVERIFY(esperarLancamentos(30));

        // One process killed, and started again.
        processos[0]->matar();
        QVERIFY(esperarLancamentos(30));
        processos[0] = iniciarProcesso(0);
        QVERIFY2(processos[0]->ok(), qPrintable(processos[0]->saida()));
        QVERIFY(esperarNoHaproxy(0, "UP"));
        QVERIFY(esperarLancamentos(30));

        // A rolling restart: each stopped with SIGTERM (its grace, then its requests answered) and
        // started again, the other one serving meanwhile.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(processos[i]->encerrar(), 0);
            processos[i] = iniciarProcesso(i);
            QVERIFY2(processos[i]->ok(), qPrintable(processos[i]->saida()));
            QVERIFY(esperarNoHaproxy(i, "UP"));
            QVERIFY(esperarLancamentos(20));
        }

        // PostgreSQL stopped under the load for a few seconds, and started again.
        QVERIFY2(cluster.parar(), qPrintable(cluster.erro()));
        QVERIFY(QTest::qWaitFor([&] { return estadoNoHaproxy("norvak1").startsWith("DOWN"); }, 10000));
        QVERIFY2(cluster.iniciar(), qPrintable(cluster.erro()));
        QVERIFY(esperarLancamentos(30));
        parar = true;
        for (auto& t : threads)
            t.join();

        // Every posting answered with success in the end, and booked exactly once.
        int tentadasDeNovo = 0;
        double maiorEspera = 0;
        for (const auto& lancado : lancados) {
            QVERIFY2(lancado.status == 200, qPrintable(QString::fromStdString(lancado.marca) + ": " +
                                                       QString::number(lancado.status)));
            QCOMPARE(
                contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = '" + lancado.marca + "'"),
                std::int64_t(1));
            tentadasDeNovo += lancado.tentativas > 1;
            maiorEspera = std::max(maiorEspera, lancado.maiorEsperaMs);
        }
        for (int c = 0; c < clientes; ++c) {
            const std::string material = std::to_string(primeiroMaterial + c);
            const std::int64_t registrados =
                contarSql(banco, "SELECT count(*) FROM movimento WHERE material = " + material);
            QCOMPARE(contarSql(banco, "SELECT saldo_milli FROM material WHERE material = " + material),
                     iniciais[static_cast<std::size_t>(c)] - 250 * registrados);
        }
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento"),
                 movimentosAntes + std::int64_t(lancados.size()));
        // Neither HAProxy's checks nor its connections upset the processes' TLS or PROXY reading.
        processos[0].reset();
        processos[1].reset();
        for (int n = 1; n <= iniciados; ++n) {
            QFile log(pasta.filePath("processo-" + QString::number(n) + ".log"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(log.readAll());
            QVERIFY2(!texto.contains("microhttpd:") && !texto.contains("PROXY"), qPrintable(texto));
        }
        qInfo() << "lançamentos:" << lancados.size() << "tentados de novo:" << tentadasDeNovo
                << "maior espera por uma resposta (ms):" << maiorEspera;
    }
};

QTEST_GUILESS_MAIN(TesteServidorBalanceador)
#include "tst_servidor_balanceador.moc"
