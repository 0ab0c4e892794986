// The configuration file of an installed server (--config) and the --version line.
#include "servidor_em_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvak::teste;

namespace {
// What one run of the server left behind. The code starts at -1, and executar() also stores -1 for
// a process that crashed, so a crash cannot pass for the 0, 1 or 2 that the tests compare against.
struct Saida {
    int codigo = -1;
    QString texto; // standard output and standard error together
};

// For runs that are expected to end by themselves, such as --version or a refused configuration. A
// test that needs a serving process uses ServidorEmTeste or its own QProcess instead.
Saida executar(const QStringList& argumentos)
{
    QProcess processo;
    // The merged text lets a test match a message without knowing its channel, and makes a
    // comparison of the whole text fail on stray output in either of them.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(executavelServidor(), argumentos);
    // A child that reads standard input gets end of file at once instead of waiting. With
    // --add-user that means an empty password, which arquivoValidoComLinhaDeComando() relies on
    // for its exit code 1.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(60000))
        processo.kill();
    // exitCode() has a meaning only after a normal exit, hence the status is looked at first.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAll())};
}

// The bytes go out as they are, so NULs and accents reach the server unchanged. The file is closed
// and flushed when the function returns, before a server is started on it. The path is good as
// long as pasta lives, since QTemporaryDir removes the directory when destroyed.
QString escrever(const QTemporaryDir& pasta, const QByteArray& conteudo)
{
    const QString caminho = pasta.filePath("norvak-servidor.conf");
    QFile arquivo(caminho);
    arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    arquivo.write(conteudo);
    return caminho;
}
} // namespace

// The tests share no state: those that write a file or a database do so in a temporary directory
// of their own, so they can run in any order. Refusals are checked with executar(), by exit code
// and text; accepted settings are checked on a running server, by its start messages and its
// answers over HTTP.
class TesteServidorConfiguracao : public QObject {
    Q_OBJECT
private slots:
    void versao()
    {
        // NORVAK_VERSAO is joined to the neighbouring literals at compile time, so it has to be a
        // string literal itself.
        const Saida saida = executar({"--version"});
        QCOMPARE(saida.codigo, 0);
        QCOMPARE(saida.texto, QString::fromUtf8("norvak-servidor " NORVAK_VERSAO "\n"));
    }

    // A bad file stops the server before it opens anything, naming the file, the line and the reason.
    void arquivoInvalido_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("linha");
        // The start of the reason, not necessarily all of it; some rows leave out the quoted value
        // that follows.
        QTest::addColumn<QString>("motivo");
        QTest::newRow("chave desconhecida")
            << QByteArray("# porta\nport = 8080\nporta = 9090\n") << 3 << "chave desconhecida: \"porta\"";
        QTest::newRow("porta com letra") << QByteArray("port = 80a\n") << 1 << "porta inválida: \"80a\"";
        // Zero is refused in the file although the tests pass --port 0 on the command line, where
        // it lets the system choose a free port.
        QTest::newRow("porta zero") << QByteArray("\nport=0\n") << 2 << "porta inválida: \"0\"";
        // One past 65535, the highest TCP port.
        QTest::newRow("porta alta") << QByteArray("port = 65536\n") << 1 << "porta inválida";
        QTest::newRow("endereço") << QByteArray("bind = localhost\n") << 1 << "endereço de escuta inválido";
        QTest::newRow("banco relativo")
            << QByteArray("db = norvak.db\n") << 1 << "o banco deve ser um caminho absoluto ou postgresql://";
        QTest::newRow("sem igual") << QByteArray("port 8080\n") << 1 << "linha sem \"chave = valor\"";
        // Both addresses are valid, so the repetition itself is the error: the second line neither
        // replaces the first nor is ignored.
        QTest::newRow("repetida") << QByteArray("bind = ::1\nbind = 0.0.0.0\n") << 2
                                  << "chave repetida: \"bind\"";
        QTest::newRow("sessao") << QByteArray("sessao = talvez\n") << 1 << "sessao deve ser sim ou nao";
        QTest::newRow("sessao_ociosa zero")
            << QByteArray("sessao_ociosa = 0\n") << 1 << "sessao_ociosa inválida";
        QTest::newRow("sessao_ociosa longa")
            << QByteArray("sessao_ociosa = 10081\n") << 1 << "sessao_ociosa inválida";
        QTest::newRow("metricas sem porta")
            << QByteArray("metricas = 127.0.0.1\n") << 1 << "metricas inválido: \"127.0.0.1\"";
        QTest::newRow("metricas com nome")
            << QByteArray("metricas = localhost:9464\n") << 1 << "metricas inválido";
        // The first address is a valid one, so the refusal has to come from the second item of the
        // list.
        QTest::newRow("balanceador com nome")
            << QByteArray("balanceador = 10.0.0.5, haproxy\n") << 1 << "balanceador inválido";
        QTest::newRow("parada_gradual negativa")
            << QByteArray("parada_gradual = -1\n") << 1 << "parada_gradual inválida";
        QTest::newRow("parada_gradual longa")
            << QByteArray("parada_gradual = 301\n") << 1 << "parada_gradual inválida";
        QTest::newRow("tls_cert relativo")
            << QByteArray("tls_cert = cert.pem\n") << 1 << "o tls_cert deve ser um caminho absoluto";
        // A NUL must not cut a value short ("127.0.0.1" would pass), wherever it is.
        QTest::newRow("NUL num valor") << QByteArray("bind = 127.0.0.1\0x\n", 19) << 1 << "caractere NUL";
        // The length is given because a QByteArray built from a plain literal stops at the first
        // NUL: 12 bytes for the first line, 7 for "# porta", the NUL and the line end make 21.
        QTest::newRow("NUL num comentário")
            << QByteArray("port = 8080\n# porta\0\n", 21) << 2 << "caractere NUL";
    }
    void arquivoInvalido()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        QTemporaryDir pasta;
        const QString arquivo = escrever(pasta, conteudo);
        // --port 0: a file taken by mistake starts no server on a port in use.
        const Saida saida =
            executar({"--config", arquivo, "--db", pasta.filePath("norvak.db"), "--port", "0"});
        QCOMPARE(saida.codigo, 2);
        // The reason is appended after both arg() calls, so a percent sign in it could not be
        // taken for a place marker.
        QVERIFY2(saida.texto.startsWith(u"norvak-servidor: %1:%2: "_qs.arg(arquivo).arg(linha) + motivo),
                 qPrintable(saida.texto));
        QVERIFY(!QFile::exists(pasta.filePath("norvak.db")));
    }

    void arquivoAusente()
    {
        // A file named with --config has to exist; the server does not fall back to its defaults.
        const Saida saida = executar({"--config", "/nao/existe.conf"});
        QCOMPARE(saida.codigo, 2);
        QVERIFY2(saida.texto.contains("/nao/existe.conf: não foi possível abrir"), qPrintable(saida.texto));
    }

    // The file's values are used, and the command line wins over them.
    void arquivoValidoComLinhaDeComando()
    {
        QTemporaryDir pasta;
        // Nothing creates "dados" beforehand, so the check that this file exists also shows that
        // the server makes the missing directory.
        const QString bancoDoArquivo = pasta.filePath("dados/norvak.db");
        // The comment, the blank line, the indent and the tab after the port have to be skipped or
        // trimmed for the file to be accepted.
        const QString arquivo = escrever(
            pasta,
            "# servidor de teste\n\n  port = 1\t\nbind = 127.0.0.1\ndb = " + bancoDoArquivo.toUtf8() + "\n");
        // Without --db the file's database is the one opened (the empty password then stops --add-user).
        QCOMPARE(executar({"--config", arquivo, "--add-user", "ana"}).codigo, 1);
        QVERIFY(QFile::exists(bancoDoArquivo));
        // --port 0 and --db given by the test override the file's port and database.
        const QString banco = pasta.filePath("outro.db");
        ServidorEmTeste servidor(banco, {"--config", arquivo, "--demo"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        // The start message ends with the database in use, so a match at the end tells outro.db
        // from the file's own path.
        QVERIFY2(servidor.saida().endsWith("com o banco " + banco), qPrintable(servidor.saida()));
        QCOMPARE(servidor.get(alvoLogin("gerente", "gerente")).status, 200);
    }

    // "sessao = nao" serves without sessions, and says at start what that means.
    void semSessaoPeloArquivo()
    {
        QTemporaryDir pasta;
        const QString arquivo = escrever(pasta, "sessao = nao\nsessao_ociosa = 30\n");
        const QString log = pasta.filePath("servidor.log");
        ServidorEmTeste servidor(pasta.filePath("norvak.db"), {"--config", arquivo, "--demo"}, log);
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        // No login comes before this request; with sessions on, the list would need one.
        QCOMPARE(servidor.get("/se1/estoque?pLista=").status, 200);
        const auto login = servidor.get(alvoLogin("gerente", "gerente")).json();
        QVERIFY(login.at("sucesso") == "S" && !login.contains("sessao"));
        QFile registro(log);
        // The server is still running here, so the warning has to be in the log already and not
        // just at shutdown.
        QVERIFY(registro.open(QIODevice::ReadOnly));
        QVERIFY(registro.readAll().contains("qualquer um que alcance o servidor"));
    }

    // Listening beyond this machine without TLS is warned about at start.
    void avisoSemTlsForaDoLoopback()
    {
        QTemporaryDir pasta;
        // The channels stay separate in this test: the address is expected on standard output and
        // the warning on standard error.
        QProcess processo;
        processo.start(executavelServidor(),
                       {"--port", "0", "--bind", "0.0.0.0", "--db", pasta.filePath("norvak.db")});
        // This waits on standard output, the default read channel, so a warning that arrives first
        // on standard error does not end the wait.
        QVERIFY(processo.waitForReadyRead(60000));
        QVERIFY(processo.readAllStandardOutput().contains("escutando em http://0.0.0.0:"));
        processo.terminate();
        // Standard error is read after the process has ended, when all it wrote has been
        // collected.
        QVERIFY(processo.waitForFinished(30000));
        QVERIFY(processo.readAllStandardError().contains("sem TLS"));
    }
};

QTEST_GUILESS_MAIN(TesteServidorConfiguracao)
#include "tst_servidor_configuracao.moc"
