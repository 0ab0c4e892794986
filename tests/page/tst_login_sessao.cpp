// The login against a server with sessions and over TLS: the token on every later request and
// never on disk, the end of the session, the trust question for an unknown certificate, the pin,
// and the refusals (another key, another host name, an expired certificate).
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"
#include "apoio/servidor_http_teste.h"

#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "page/login/login_page_logica.h"
#include "service/conexao_servidor.h"
#include "service/estoque_service.h"
#include "service/service_base.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The token ends in _ and -, the two characters that base64url has in place of the / and + of
// standard base64, so accepting this reply also covers that alphabet.
const QByteArray respostaComSessao =
    R"({"sucesso":"S","codigousuario":"7","nomeusuario":"Ana","nomeempresa":"Ação",)"
    R"("moduloestoque":"111","sessao":"c2Vzc2FvLXNlY3JldGEtMTIz_-"})";

// Runs a shell pipeline of openssl in `pasta`; the test fails on a non-zero exit.
QByteArray openssl(const QString& pasta, const QString& comando)
{
    QProcess processo;
    processo.setWorkingDirectory(pasta);
    processo.start(u"sh"_qs, {u"-c"_qs, comando});
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0)
        qWarning().noquote() << "openssl falhou:" << comando << processo.readAllStandardError();
    return processo.readAllStandardOutput().trimmed();
}

// A throwaway EC P-256 certificate named `nome` for `san`; `dias` -1 makes one already expired.
void certificado(const QString& pasta, const QString& nome, const QString& san, int dias = 2)
{
    // Makes a key and a request, writes the alternative name to an .ext file and signs the request
    // with its own key. The host check has to go by san, as the common name is the same for every
    // certificate made here. arg(nome, san) fills %1 and %2 in one pass, and arg(dias) then takes
    // %3, the lowest one left.
    openssl(pasta, u"openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout %1.key "
                   "-out %1.csr -subj /CN=teste && printf 'subjectAltName=%2\\n' > %1.ext && "
                   "openssl x509 -req -in %1.csr -signkey %1.key -days %3 -extfile %1.ext -out %1.crt"_qs
                       .arg(nome, san)
                       .arg(dias));
}

// The key's fingerprint as openssl computes it, in groups of four upper-case hex digits.
QString impressaoOpenssl(const QString& pasta, const QString& nome)
{
    // Hashes the public key in DER form, not the certificate, so a new certificate for the same
    // key keeps its fingerprint. With -r the digest is printed first, and its 64 hex digits make
    // 16 groups.
    const QByteArray linha = openssl(pasta, u"openssl x509 -in %1.crt -pubkey -noout | openssl pkey -pubin "
                                            "-outform DER | openssl dgst -sha256 -r"_qs.arg(nome));
    const QString hex = QString::fromLatin1(linha.left(64)).toUpper();
    QStringList grupos;
    for (int i = 0; i < hex.size(); i += 4)
        grupos << hex.mid(i, 4);
    return grupos.join(u' ');
}
} // namespace

// The certificates are made once in initTestCase() and stay in pasta for the whole run, while
// init() gives each test and data row a new server. It starts with plain HTTP; a test that needs
// TLS calls usarTls() before the press.
class TesteLoginSessao : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    QTemporaryDir pasta;

    std::unique_ptr<LoginPageLogica> prepararTela(bool seguro)
    {
        Preferencias::gravar(Preferencias::chaveIpServidor, u"127.0.0.1"_qs);
        Preferencias::gravar(Preferencias::chavePortaServidor, servidor->portaTexto());
        Preferencias::gravar(Preferencias::chaveHttpsServidor, seguro ? u"S"_qs : u"N"_qs);
        auto tela = std::make_unique<LoginPageLogica>();
        tela->getCredential();
        tela->setProperty("usuario", u"ana"_qs);
        tela->setProperty("senha", u"segredo"_qs);
        return tela;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        certificado(pasta.path(), u"proprio"_qs, u"IP:127.0.0.1"_qs);
        certificado(pasta.path(), u"outro"_qs, u"IP:127.0.0.1"_qs);
        certificado(pasta.path(), u"nome"_qs, u"DNS:outro.exemplo"_qs);
        certificado(pasta.path(), u"vencido"_qs, u"IP:127.0.0.1"_qs, -1);
        for (const char* nome : {"proprio", "outro", "nome", "vencido"})
            QVERIFY2(QFile::exists(pasta.filePath(QLatin1String(nome) + u".crt"_qs)), nome);
    }
    void init()
    {
        Sessao::limparParaTeste();
        ServiceBase::redefinirParaTeste();
        // Pinned keys are kept in the settings as well, so this also forgets a key trusted by an
        // earlier test.
        QSettings().clear();
        servidor = std::make_unique<ServidorHttpTeste>();
    }

    void tokenEmCadaPedidoENuncaNoDisco()
    {
        servidor->responder(RespostaRoteirizada::json(respostaComSessao));
        auto tela = prepararTela(false);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(entrou.wait(15000));
        QCOMPARE(servidor->requisicoes()[0].contarCabecalhos("Authorization"), 0);

        servidor->responder(RespostaRoteirizada::json("[]"));
        // The service is built on the connection the login opened, and its request must carry the
        // token although the test passes it on nowhere.
        QVERIFY(
            ApoioTeste::esperar(EstoqueService(*ConexaoServidor::daSessao()).consultarLista()).temValor());
        QCOMPARE(servidor->requisicoes()[1].cabecalho("Authorization"),
                 std::optional<QByteArray>("Bearer c2Vzc2FvLXNlY3JldGEtMTIz_-"));

        // QSettings may hold changes back in memory; sync() writes them out so that the file read
        // next is up to date.
        QSettings().sync();
        QFile preferencias(QSettings().fileName());
        QVERIFY(preferencias.open(QIODevice::ReadOnly));
        QVERIFY(!preferencias.readAll().contains("c2Vzc2FvLXNlY3JldGEtMTIz"));

        // Back at the login: the server hears the end of the session.
        servidor->responder(RespostaRoteirizada::json("{}"));
        tela->sair();
        // No signal is awaited for the exit; the server's request count has to reach 3 instead:
        // login, list and exit.
        QVERIFY(servidor->esperarRequisicoes(3));
        QCOMPARE(servidor->requisicoes()[2].linha, "GET /se1/sair HTTP/1.1");
        QCOMPARE(servidor->requisicoes()[2].cabecalho("Authorization"),
                 std::optional<QByteArray>("Bearer c2Vzc2FvLXNlY3JldGEtMTIz_-"));
    }

    // Only base64url text is taken as a token, so that nothing a server writes can reach a request
    // header: anything else in "sessao" fails the login with a message.
    void tokenQueNaoEBase64UrlRecusado_data()
    {
        // Each value is raw JSON pasted into the reply as it stands, so the text rows bring their
        // own quotes and other types fit too: the number row gives "sessao":12345.
        QTest::addColumn<QByteArray>("sessao");
        // In the raw literal \r\n is still a JSON escape, and parsing turns it into a real line
        // break. Placed in an Authorization header, the text after it would become a header line
        // of its own, X-Outro: 1.
        QTest::newRow("um cabeçalho a mais") << QByteArray(R"("abc\r\nX-Outro: 1")");
        QTest::newRow("espaço") << QByteArray(R"("abc def")");
        QTest::newRow("dois-pontos") << QByteArray(R"("Bearer:abc")");
        // An empty text isn't the same as no sessao at all: the accepted replies in tst_login.cpp
        // leave the field out.
        QTest::newRow("texto vazio") << QByteArray(R"("")");
        QTest::newRow("número") << QByteArray("12345");
        QTest::newRow("objeto") << QByteArray(R"({"token":"abc"})");
        QTest::newRow("lista") << QByteArray(R"(["abc"])");
        QTest::newRow("verdadeiro") << QByteArray("true");
    }
    void tokenQueNaoEBase64UrlRecusado()
    {
        QFETCH(QByteArray, sessao);
        servidor->responder(
            RespostaRoteirizada::json(R"({"sucesso":"S","nomeempresa":"A","sessao":)" + sessao + "}"));
        auto tela = prepararTela(false);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        QCOMPARE(erro[0][0].toString(),
                 u"O servidor enviou uma resposta inválida.\nNão foi possível fazer o login."_qs);
        QCOMPARE(entrou.count(), 0);
        QVERIFY(!tela->carregando());
    }

    void confiancaNoPrimeiroUsoEDepoisAChave()
    {
        QVERIFY(servidor->usarTls(pasta.filePath(u"proprio.crt"_qs), pasta.filePath(u"proprio.key"_qs)));
        // Queued before the press but not used by it: the first attempt stops at the question, and
        // this answer serves the one made after confiarServidor().
        servidor->responder(RespostaRoteirizada::json(respostaComSessao));
        auto tela = prepararTela(true);
        QSignalSpy pergunta(tela.get(), &LoginPageLogica::perguntarConfianca);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(pergunta.wait(15000));
        QCOMPARE(pergunta[0][0].toString(), u"127.0.0.1:"_qs + servidor->portaTexto());
        QCOMPARE(pergunta[0][1].toString(), impressaoOpenssl(pasta.path(), u"proprio"_qs));
        // The handshake came first: not even the login's URL went out.
        QCOMPARE(servidor->requisicoes().size(), 0);

        // Trusting the server repeats the login by itself, with no second press; the one request
        // counted below is that repeat.
        tela->confiarServidor();
        QVERIFY(entrou.wait(15000));
        QCOMPARE(servidor->requisicoes().size(), 1);
        QVERIFY(servidor->requisicoes()[0].linha.startsWith("GET /se1/login?pUsuario=ana&pSenha="));

        // Pinned: a new run's login goes straight through.
        ServiceBase::redefinirParaTeste();
        servidor->responder(RespostaRoteirizada::json(respostaComSessao));
        // The settings aren't cleared in between, so the pin is still there. confiarServidor()
        // isn't called on this screen, so its login succeeds on the stored key.
        auto outra = prepararTela(true);
        QSignalSpy entrouDeNovo(outra.get(), &LoginPageLogica::entrou);
        outra->pressionarLogin();
        QVERIFY(entrouDeNovo.wait(15000));
        QCOMPARE(pergunta.count(), 1);
    }

    // Each refusal: nothing sent, no question, the message the user reads.
    void certificadosRecusados_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("fixarAntes");
        QTest::addColumn<QString>("inicioMensagem");
        // The certificate outro fits the address and the date, so what refuses it is the pin on
        // proprio's key.
        QTest::newRow("outra chave") << u"outro"_qs << true << u"A identidade do servidor mudou"_qs;
        // A wrong name is refused outright, without the trust question, even though no key is
        // pinned.
        QTest::newRow("outro nome") << u"nome"_qs << false << u"O certificado do servidor não é válido"_qs;
        QTest::newRow("vencido") << u"vencido"_qs << false << u"O certificado do servidor não é válido"_qs;
        // The pin matches here, and the expired date still decides.
        QTest::newRow("vencido com a chave fixada")
            << u"vencido"_qs << true << u"O certificado do servidor não é válido"_qs;
    }
    void certificadosRecusados()
    {
        QFETCH(QString, nome);
        QFETCH(bool, fixarAntes);
        QFETCH(QString, inicioMensagem);
        if (fixarAntes) {
            // The key of "proprio" was trusted before; "vencido" has a key of its own, so pin that one.
            const QString fixado = nome == u"vencido" ? nome : u"proprio"_qs;
            // The pin is stored as 64 hex digits, without the spaces of the form shown to the
            // user. Its settings key is made from address and port, so it has to use the port of
            // the server running now.
            const QString hex = impressaoOpenssl(pasta.path(), fixado).remove(u' ');
            Preferencias::gravar(Preferencias::chaveFixadaDe(u"127.0.0.1"_qs, servidor->portaTexto()), hex);
        }
        QVERIFY(servidor->usarTls(pasta.filePath(nome + u".crt"_qs), pasta.filePath(nome + u".key"_qs)));
        auto tela = prepararTela(true);
        QSignalSpy pergunta(tela.get(), &LoginPageLogica::perguntarConfianca);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        QVERIFY2(erro[0][0].toString().startsWith(inicioMensagem), qPrintable(erro[0][0].toString()));
        QCOMPARE(pergunta.count(), 0);
        QCOMPARE(servidor->requisicoes().size(), 0);
        QVERIFY(!tela->carregando());
    }
};

NORVAK_TEST_MAIN(TesteLoginSessao)
#include "tst_login_sessao.moc"
