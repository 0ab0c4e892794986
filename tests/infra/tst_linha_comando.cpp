/*
 * Tests how the server given on the command line is parsed, stored and acted on, at three levels.
 * LinhaComando is called directly for the address syntax and for whole argument lists, then
 * gravarServidorSeAusente is checked against the preferences of the test process. Finally the real
 * program is started as a child process with a preferences folder of its own, and its exit code,
 * its output and the file it leaves are inspected.
 */
#include "apoio/apoio_teste.h"

#include "infra/linha_comando.h"
#include "infra/preferencias.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The real program with a preferences folder of its own; the result and the text it wrote.
struct Execucao {
    // Stays negative for a run that did not end normally, so it cannot be mistaken for the 0 or 2
    // the tests expect.
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao executarCliente(const QString& pastaPreferencias, const QStringList& argumentos)
{
    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // On Unix, QSettings keeps user files under XDG_CONFIG_HOME, so the child reads and writes in
    // the given folder and not in the user's own.
    ambiente.insert(u"XDG_CONFIG_HOME"_qs, pastaPreferencias);
    cliente.setProcessEnvironment(ambiente);
    cliente.start(QString::fromUtf8(NORVAK_CLIENTE), argumentos);
    if (!cliente.waitForFinished(60000))
        cliente.kill();
    // After a crash exitCode() has no meaning, so -1 takes its place.
    return {cliente.exitStatus() == QProcess::NormalExit ? cliente.exitCode() : -1,
            QString::fromLocal8Bit(cliente.readAllStandardOutput()),
            QString::fromLocal8Bit(cliente.readAllStandardError())};
}

// What the program stored, read from its own preferences file.
QPair<QVariant, QVariant> servidorGravado(const QString& pastaPreferencias)
{
    // The path repeats the folder and file name the program's own QSettings uses; if those change,
    // this must follow. A missing file or key reads as an invalid QVariant, which programaReal
    // compares with QVariant().
    QSettings arquivo(pastaPreferencias + u"/NORVAK/NORVAK Sistemas.conf"_qs, QSettings::IniFormat);
    return {arquivo.value(u"ipserver"_qs), arquivo.value(u"portserver"_qs)};
}
} // namespace

class TesteLinhaComando : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each starts with no stored server.
    void init() { QSettings().clear(); }

    void lerServidor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("endereco"); // empty: refused
        QTest::addColumn<QString>("porta");
        QTest::newRow("IPv4") << "127.0.0.1:8080"
                              << "127.0.0.1"
                              << "8080";
        QTest::newRow("nome") << "erp.empresa.com.br:80"
                              << "erp.empresa.com.br"
                              << "80";
        // 65535 is the highest port accepted; "porta alta" below tries the next number, 65536, and
        // expects a refusal.
        QTest::newRow("nome simples") << "localhost:65535"
                                      << "localhost"
                                      << "65535";
        // The brackets remain part of the address, and only the colon after them separates the
        // port.
        QTest::newRow("IPv6") << "[::1]:8080"
                              << "[::1]"
                              << "8080";
        // The port is stored in normal form: "08080" comes back as "8080".
        QTest::newRow("zeros à esquerda") << "servidor:08080"
                                          << "servidor"
                                          << "8080";
        QTest::newRow("sem porta") << "127.0.0.1"
                                   << ""
                                   << "";
        QTest::newRow("porta vazia") << "127.0.0.1:"
                                     << ""
                                     << "";
        QTest::newRow("sem endereço") << ":8080"
                                      << ""
                                      << "";
        QTest::newRow("porta zero") << "127.0.0.1:0"
                                    << ""
                                    << "";
        QTest::newRow("porta alta") << "127.0.0.1:65536"
                                    << ""
                                    << "";
        // A sign is refused although "+80" would pass Qt's ordinary number conversion.
        QTest::newRow("porta com sinal") << "127.0.0.1:+80"
                                         << ""
                                         << "";
        QTest::newRow("porta com letra") << "127.0.0.1:80a"
                                         << ""
                                         << "";
        QTest::newRow("com esquema") << "http://127.0.0.1:8080"
                                     << ""
                                     << "";
        QTest::newRow("com caminho") << "erp/se1:8080"
                                     << ""
                                     << "";
        QTest::newRow("com espaço") << "erp empresa:8080"
                                    << ""
                                    << "";
        // Without brackets it is unclear whether the last group is a port or part of the address,
        // so the text is refused.
        QTest::newRow("IPv6 sem colchetes") << "::1:8080"
                                            << ""
                                            << "";
        // Brackets are reserved for IPv6; a host name inside them is refused.
        QTest::newRow("colchetes sem IPv6") << "[erp]:8080"
                                            << ""
                                            << "";
        QTest::newRow("hífen no fim") << "erp-:8080"
                                      << ""
                                      << "";
    }
    void lerServidor()
    {
        QFETCH(QString, texto);
        QFETCH(QString, endereco);
        QFETCH(QString, porta);
        const auto servidor = LinhaComando::lerServidor(texto);
        // An empty expected address stands for refusal, so acceptance is checked before the fields
        // are read.
        QCOMPARE(servidor.has_value(), !endereco.isEmpty());
        if (servidor) {
            QCOMPARE(servidor->endereco, endereco);
            QCOMPARE(servidor->porta, porta);
            QVERIFY(!servidor->seguro);
        }
        // The same text behind "https://" asks for the secure connection.
        const auto seguro = LinhaComando::lerServidor(u"https://"_qs + texto);
        QCOMPARE(seguro.has_value(), !endereco.isEmpty() && !texto.startsWith(u"http"));
        if (seguro) {
            QCOMPARE(seguro->endereco, endereco);
            QVERIFY(seguro->seguro);
        }
    }

    void ler()
    {
        const QString programa = u"norvak"_qs;
        // The toolkit's own options pass through untouched.
        auto linha =
            LinhaComando::ler({programa, u"-platform"_qs, u"xcb"_qs, u"--servidor"_qs, u"erp:81"_qs});
        // "-platform xcb" is neither an error nor taken for the server; the option after it is
        // still found.
        QVERIFY(!linha.erro);
        QVERIFY(linha.servidor);
        QCOMPARE(linha.servidor->endereco, u"erp"_qs);
        // The value may also be joined to the option with "=", and other options may follow it.
        linha = LinhaComando::ler({programa, u"--servidor=erp:82"_qs, u"--self-test"_qs});
        QVERIFY(!linha.erro && linha.autoTeste);
        QCOMPARE(linha.servidor->porta, u"82"_qs);
        QVERIFY(LinhaComando::ler({programa, u"--version"_qs}).versao);
        // With no value after it, the error names the option; with a bad value, as in the next
        // case, it quotes the text that was refused.
        linha = LinhaComando::ler({programa, u"--servidor"_qs});
        QVERIFY(linha.erro && linha.erro->contains(u"--servidor"));
        linha = LinhaComando::ler({programa, u"--servidor"_qs, u"erp"_qs});
        QVERIFY(linha.erro && linha.erro->contains(u"\"erp\""));
    }

    // Only an absent (or empty) address is filled; a stored one stays as the user left it.
    void gravaSoSemEnderecoGravado()
    {
        // The third field is left out, so this server is not secure.
        const LinhaComando::Servidor demo{u"127.0.0.1"_qs, u"8080"_qs};
        QVERIFY(LinhaComando::gravarServidorSeAusente(demo));
        QCOMPARE(Preferencias::ler(Preferencias::chaveIpServidor), u"127.0.0.1"_qs);
        QCOMPARE(Preferencias::ler(Preferencias::chavePortaServidor), u"8080"_qs);
        // A plain connection writes no https key at all: absence is what marks it.
        QCOMPARE(Preferencias::ler(Preferencias::chaveHttpsServidor), std::nullopt);

        // The refused server differs in all three values, so a partial write would show: a stray
        // https flag beside the old address would change how that server is reached.
        QVERIFY(!LinhaComando::gravarServidorSeAusente({u"outro"_qs, u"9090"_qs, true}));
        QCOMPARE(Preferencias::ler(Preferencias::chaveHttpsServidor), std::nullopt);
        QCOMPARE(Preferencias::ler(Preferencias::chaveIpServidor), u"127.0.0.1"_qs);
        QCOMPARE(Preferencias::ler(Preferencias::chavePortaServidor), u"8080"_qs);

        // A port alone, typed by the user, is also the user's: nothing is added to it.
        QSettings().clear();
        Preferencias::gravar(Preferencias::chavePortaServidor, u"9090"_qs);
        QVERIFY(!LinhaComando::gravarServidorSeAusente(demo));
        QCOMPARE(Preferencias::ler(Preferencias::chaveIpServidor), std::nullopt);

        QSettings().clear();
        QVERIFY(LinhaComando::gravarServidorSeAusente({u"erp"_qs, u"8443"_qs, true}));
        // A secure server is marked with the text "S".
        QCOMPARE(Preferencias::ler(Preferencias::chaveHttpsServidor), u"S"_qs);

        QSettings().clear();
        // Here the address key exists but holds empty text and no port is stored, which counts as
        // no server: the call fills it in.
        Preferencias::gravar(Preferencias::chaveIpServidor, QString());
        QVERIFY(LinhaComando::gravarServidorSeAusente(demo));
        QCOMPARE(Preferencias::ler(Preferencias::chaveIpServidor), u"127.0.0.1"_qs);
    }

    // The real program: --version and a bad value need no window; --servidor stores once.
    void programaReal()
    {
        // All the runs below share this folder, so each sees what the earlier ones stored and
        // their order matters.
        QTemporaryDir pasta;
        const Execucao versao = executarCliente(pasta.path(), {u"--version"_qs});
        QCOMPARE(versao.codigo, 0);
        // The whole output is compared, final newline included, so any extra line on standard
        // output fails the test. The version expected is the one set in the test process.
        QCOMPARE(versao.saida, u"norvak "_qs + QApplication::applicationVersion() + u'\n');

        const Execucao errado = executarCliente(pasta.path(), {u"--servidor"_qs, u"127.0.0.1"_qs});
        // A bad value ends the program with code 2 and a message on standard error, and the
        // preferences must still hold neither key.
        QCOMPARE(errado.codigo, 2);
        QVERIFY2(errado.erros.contains(u"--servidor espera ENDEREÇO:PORTA"), qPrintable(errado.erros));
        QCOMPARE(servidorGravado(pasta.path()), qMakePair(QVariant(), QVariant()));

        // With --self-test the run is expected to finish by itself with code 0, within the time
        // executarCliente allows.
        const QStringList demo{u"--servidor"_qs, u"127.0.0.1:8080"_qs, u"--self-test"_qs};
        QCOMPARE(executarCliente(pasta.path(), demo).codigo, 0);
        QCOMPARE(servidorGravado(pasta.path()), qMakePair(QVariant(u"127.0.0.1"_qs), QVariant(u"8080"_qs)));
        const QStringList outro{u"--servidor"_qs, u"erp.empresa.com.br:9090"_qs, u"--self-test"_qs};
        QCOMPARE(executarCliente(pasta.path(), outro).codigo, 0);
        QCOMPARE(servidorGravado(pasta.path()), qMakePair(QVariant(u"127.0.0.1"_qs), QVariant(u"8080"_qs)));
    }
};

NORVAK_TEST_MAIN(TesteLinhaComando)
#include "tst_linha_comando.moc"
