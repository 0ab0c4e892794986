/*
 * Drives the login screen's logic against a scripted HTTP server and checks both ends: the request
 * that went out, and the signals, session and preferences that came back. A test queues its
 * answers on the server, builds a screen with prepararTela(), attaches signal spies and then calls
 * pressionarLogin(). Replies are handled while a spy's wait() runs the event loop, so the spies
 * must exist before the press. The tests share one server member and the process-wide session and
 * settings, which init() renews before each test and each data row.
 */
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"

#include "infra/constantes.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "page/login/login_page_logica.h"
#include "service/conexao_servidor.h"
#include "service/service_base.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
const QByteArray respostaCompleta =
    R"({"sucesso":"S","codigousuario":"7","nomeusuario":"João","nomeempresa":"Metalúrgica Ação",)"
    R"("moduloestoque":"101","moduloproducao":"1","moduloexpedicao":null,"modulodashboard":"0"})";
} // namespace

class TesteLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;

    // A login screen's logic with the server's address stored, user and password typed.
    std::unique_ptr<LoginPageLogica> prepararTela(const QString& usuario, const QString& senha)
    {
        Preferencias::gravar(Preferencias::chaveIpServidor, u"127.0.0.1"_qs);
        Preferencias::gravar(Preferencias::chavePortaServidor, servidor->portaTexto());
        auto tela = std::make_unique<LoginPageLogica>();
        // Loads the stored credentials, so it has to come before the two setProperty() calls; the
        // other way round a remembered user could replace the typed one. setProperty() goes by
        // name, and a misspelled one would create a dynamic property instead of failing to
        // compile.
        tela->getCredential();
        tela->setProperty("usuario", usuario);
        tela->setProperty("senha", senha);
        return tela;
    }

private slots:
    void init()
    {
        // Keeps anything stored by one attempt from reaching the next; with the new server,
        // request indexes also start again at 0.
        Sessao::limparParaTeste();
        QSettings().clear();
        servidor = std::make_unique<ServidorHttpTeste>();
    }

    void pedidoExatoNoFio_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QByteArray>("linha");
        // Shows both encodings at once. In the user name the space becomes %20 and & becomes %26,
        // so it can't start a new parameter. The password's bytes 3E 3E 3E give Pj4+ and the last
        // one, 3F, gives Pw==; these + and = signs go out unescaped.
        QTest::newRow("espaco e e-comercial")
            << "joão da silva&co"
            << ">>>?"
            << QByteArray("GET /se1/login?pUsuario=jo%C3%A3o%20da%20silva%26co"
                          "&pSenha=Pj4+Pw== HTTP/1.1");
        QTest::newRow("barra no base64 e escapes")
            << "a#b+c%d"
            << "?\?>" << QByteArray("GET /se1/login?pUsuario=a%23b%2Bc%25d&pSenha=Pz8+ HTTP/1.1");
        // The password is encoded from its UTF-8 bytes: ç is C3 A7 and ã is C3 A3, so five
        // characters make seven bytes and twelve base64 characters, two of them padding.
        QTest::newRow("senha acentuada")
            << "gerente"
            << "ção/1" << QByteArray("GET /se1/login?pUsuario=gerente&pSenha=w6fDo28vMQ== HTTP/1.1");
        QTest::newRow("barra no base64")
            << "u"
            << "?>?" << QByteArray("GET /se1/login?pUsuario=u&pSenha=Pz4/ HTTP/1.1");
    }
    void pedidoExatoNoFio()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QByteArray, linha);
        servidor->responder(RespostaRoteirizada::json(respostaCompleta));
        auto tela = prepararTela(usuario, senha);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        // Checked before the event loop runs again, so the answer can't have been handled yet and
        // the screen must still be busy.
        QVERIFY(tela->carregando());
        QVERIFY(entrou.wait(15000));
        const RequisicaoRecebida& pedido = servidor->requisicoes().at(0);
        QCOMPARE(pedido.linha, linha);
        QVERIFY(pedido.corpo.isEmpty());
        // None of its own: only what Qt's client adds to every request (README, protocol notes).
        pedido.conferirCabecalhos({},
                                  {"Host", "Connection", "Accept-Encoding", "Accept-Language", "User-Agent"});
        QCOMPARE(Preferencias::ler(Preferencias::chaveUsuario), usuario);
    }

    // Each accepted login points the services at its server; a refused one leaves them where they were.
    void loginAceitoApontaOsServicos()
    {
        ConexaoServidor::abrirSessao(ConexaoServidor::criar(false, u"10.9.9.9"_qs, u"1"_qs));
        // Answers are used in the order they are queued: the first press is refused, the second
        // accepted.
        servidor->responder(RespostaRoteirizada::json(R"({"sucesso":"N"})"));
        servidor->responder(RespostaRoteirizada::json(respostaCompleta));
        auto tela = prepararTela(u"joao"_qs, u"x"_qs);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        QCOMPARE(ConexaoServidor::daSessao()->endpoint().valor(), u"http://10.9.9.9:1/se1"_qs);
        tela->pressionarLogin();
        QVERIFY(entrou.wait(15000));
        QCOMPARE(ConexaoServidor::daSessao()->endpoint().valor(),
                 u"http://127.0.0.1:"_qs + servidor->portaTexto() + u"/se1"_qs);
    }

    void aceitoPreencheASessao()
    {
        servidor->responder(
            RespostaRoteirizada::http(200, "application/json; charset=utf-8", respostaCompleta));
        auto tela = prepararTela(u"joao"_qs, u"x"_qs);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(entrou.wait(15000));
        QVERIFY(!tela->carregando());
        const ValoresSessao& s = Sessao::valores();
        QCOMPARE(s.codigoUsuario.value_or(QString()), u"7"_qs);
        QCOMPARE(s.nomeUsuario.value_or(QString()), u"João"_qs);
        QCOMPARE(Constantes::nomeEmpresaNova(), u"Metalúrgica Ação"_qs);
        QCOMPARE(s.moduloEstoque.value_or(QString()), u"101"_qs);
        QCOMPARE(s.moduloProducao.value_or(QString()), u"1"_qs);
        // The JSON null has to arrive as an absent value, unlike moduloDashboard, whose "0" is
        // kept as text.
        QVERIFY(!s.moduloExpedicao);
        QCOMPARE(s.moduloDashboard.value_or(QString()), u"0"_qs);
        QCOMPARE(s.ipServidor.value_or(QString()), u"127.0.0.1"_qs);
    }

    // Every way an attempt ends without logging in: the button comes back, the session is untouched.
    void tentativaSemLogin_data()
    {
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<QString>("mensagem"); // empty: any message
        const QString invalido = u"Usuário ou senha inválido(s)"_qs;
        QTest::newRow("N") << RespostaRoteirizada::json(R"({"sucesso":"N"})") << invalido;
        QTest::newRow("s minusculo") << RespostaRoteirizada::json(R"({"sucesso":"s","nomeempresa":"X"})")
                                     << invalido;
        QTest::newRow("sem sucesso") << RespostaRoteirizada::json(R"({"nomeempresa":"X"})") << invalido;
        // The body is still read as JSON, as the refusal message shows, so neither the 201 nor the
        // text/plain type stands in the way.
        QTest::newRow("201 recusado")
            << RespostaRoteirizada::http(201, "text/plain", R"({"sucesso":"N"})") << invalido;
        QTest::newRow("status 500") << RespostaRoteirizada::http(500, "application/json",
                                                                 R"({"sucesso":"S"})")
                                    << QString();
        QTest::newRow("nao e objeto") << RespostaRoteirizada::json(R"([{"sucesso":"S"}])") << QString();
        QTest::newRow("json quebrado") << RespostaRoteirizada::json(R"({"sucesso":"S",)") << QString();
        QTest::newRow("codigo numerico")
            << RespostaRoteirizada::json(R"({"sucesso":"S","nomeempresa":"X","codigousuario":7})")
            << QString();
        QTest::newRow("sem empresa") << RespostaRoteirizada::json(R"({"sucesso":"S","codigousuario":"7"})")
                                     << QString();
        // C3 opens a two-byte UTF-8 sequence, but the next byte is the closing quote, 22, which
        // can't continue it.
        QTest::newRow("utf8 invalido")
            << RespostaRoteirizada::http(200, "application/json; charset=utf-8",
                                         "{\"sucesso\":\"S\",\"nomeempresa\":\"\xC3\"}")
            << QString();
        QTest::newRow("corpo truncado")
            << RespostaRoteirizada::truncada(200, "application/json", R"({"sucesso":"S")") << QString();
        // With the outer object around them, the innermost of the 1024 arrays is 1025 levels deep.
        // The brackets balance, so it is the depth that gets this reply refused, not its syntax.
        const QByteArray fundo = QByteArray(1024, '[') + QByteArray(1024, ']');
        QTest::newRow("aninhado 1024 niveis")
            << RespostaRoteirizada::json(R"({"sucesso":"S","x":)" + fundo + "}")
            << u"O servidor enviou uma resposta inválida.\nNão foi possível fazer o login."_qs;
        // The letters take 5242880 bytes and the JSON around them 32 more, so the body is just
        // over 5 MiB. Its message differs from the one for an invalid reply.
        QTest::newRow("maior que o limite")
            << RespostaRoteirizada::json("{\"sucesso\":\"S\",\"nomeempresa\":\"" +
                                         QByteArray(5 * 1024 * 1024, 'A') + "\"}")
            << u"O servidor enviou uma resposta grande demais.\nNão foi possível fazer o login."_qs;
    }
    void tentativaSemLogin()
    {
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(QString, mensagem);
        servidor->responder(resposta);
        auto tela = prepararTela(u"joao"_qs, u"x"_qs);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        // Rows with an empty message accept any text, and the check that follows still demands
        // that there is some.
        if (!mensagem.isEmpty())
            QCOMPARE(erro.at(0).at(0).toString(), mensagem);
        QVERIFY(!erro.at(0).at(0).toString().isEmpty());
        QVERIFY(!tela->carregando());
        QCOMPARE(entrou.count(), 0);
        QVERIFY(!Sessao::valores().codigoUsuario);
        QVERIFY(!Sessao::valores().moduloEstoque);
    }

    void camposVazios_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("servidorGuardado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("usuarioGuardado");
        QTest::newRow("sem usuario") << ""
                                     << "x" << true << "Usuário ou Senha devem ser informados"
                                     << "";
        // A name was typed, yet it isn't remembered: the check for an empty password comes before
        // the save.
        QTest::newRow("sem senha") << "ana"
                                   << "" << true << "Usuário ou Senha devem ser informados"
                                   << "";
        // With both fields filled the name is saved first and the missing address noticed
        // afterwards, hence the remembered ana.
        QTest::newRow("sem servidor") << "ana"
                                      << "x" << false << "ATENÇÃO! Preencha todos os campos."
                                      << "ana";
    }
    void camposVazios()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, servidorGuardado);
        QFETCH(QString, mensagem);
        QFETCH(QString, usuarioGuardado);
        auto tela = prepararTela(usuario, senha);
        // Removed after prepararTela(), which stores the address. That the press still notices
        // shows that it looks the address up at that moment.
        if (!servidorGuardado)
            QSettings().remove(QLatin1String(Preferencias::chaveIpServidor));
        QSignalSpy informar(tela.get(), &LoginPageLogica::informar);
        tela->pressionarLogin();
        // No wait() is needed: informar is emitted inside pressionarLogin() itself.
        QCOMPARE(informar.count(), 1);
        QCOMPARE(informar.at(0).at(0).toString(), mensagem);
        QVERIFY(!tela->carregando());
        QCOMPARE(Preferencias::ler(Preferencias::chaveUsuario).value_or(QString()), usuarioGuardado);
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
    }

    void semConexao()
    {
        auto tela = prepararTela(u"ana"_qs, u"x"_qs);
        // Has to be read before reset() destroys the server. A port that was listening a moment
        // ago and is now closed makes the connection attempt fail.
        const QString portaFechada = servidor->portaTexto();
        servidor.reset();
        Preferencias::gravar(Preferencias::chavePortaServidor, portaFechada);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        QVERIFY(erro.at(0).at(0).toString().startsWith(u"Não foi possível conectar"_qs));
        QVERIFY(!tela->carregando());
    }

    // The whole 8 seconds once; the answer that comes after is ignored.
    void tempoEsgotadoIgnoraRespostaTardia()
    {
        // The answer is due at 9 s, one second after the limit, and is an accepted one: if it were
        // still handled, entrou would fire and the session would be filled.
        servidor->responder(RespostaRoteirizada::json(respostaCompleta).depoisDe(9000));
        auto tela = prepararTela(u"ana"_qs, u"x"_qs);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        // Started before the press, so the measured time covers the whole attempt. The lower bound
        // of 7900 ms leaves 100 ms for timer inaccuracy, and the 10000 ms wait bounds it from
        // above.
        QElapsedTimer relogio;
        relogio.start();
        tela->pressionarLogin();
        QVERIFY(erro.wait(10000));
        // Not before the 8 s; an answer at 9 s would have logged in had the limit been longer.
        QVERIFY2(relogio.elapsed() >= 7900, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(erro.at(0).at(0).toString(), u"A conexão expirou!\nVerifique o servidor se está ativo"_qs);
        QVERIFY(!tela->carregando());
        // Once the late answer has gone out, a second login refused at once: its answer comes after
        // anything the first connection could still deliver.
        QSignalSpy atrasoEncerrado(servidor.get(), &ServidorHttpTeste::atrasoEncerrado);
        QVERIFY(atrasoEncerrado.wait(5000));
        servidor->responder(RespostaRoteirizada::json(R"({"sucesso":"N"})"));
        tela->pressionarLogin();
        QVERIFY(erro.wait(5000));
        QCOMPARE(erro.at(1).at(0).toString(), u"Usuário ou senha inválido(s)"_qs);
        QCOMPARE(entrou.count(), 0);
        QVERIFY(!Sessao::valores().codigoUsuario);
    }

    // A byte-order mark before the JSON is skipped; one at the start of a text is kept. A company name
    // of a million letters is kept whole and reaches the screen cut short.
    void marcaDeOrdemENomeDeEmpresaEnorme()
    {
        const QByteArray enorme = QByteArray(1000000, 'M');
        // EF BB BF is the UTF-8 form of U+FEFF. It stands before the brace, where it is dropped,
        // and again inside the company name, where it is text; the user name carries the same
        // character as a JSON escape.
        servidor->responder(
            RespostaRoteirizada::http(200, "application/json; charset=utf-8",
                                      "\xEF\xBB\xBF{\"sucesso\":\"S\",\"nomeempresa\":\"\xEF\xBB\xBF" +
                                          enorme + "\",\"nomeusuario\":\"\\ufeffJo\"}"));
        auto tela = prepararTela(u"joao"_qs, u"x"_qs);
        QSignalSpy entrou(tela.get(), &LoginPageLogica::entrou);
        tela->pressionarLogin();
        QVERIFY(entrou.wait(15000));
        QCOMPARE(Constantes::nomeEmpresaNova(), u"\uFEFF"_qs + QString::fromLatin1(enorme));
        QCOMPARE(Sessao::valores().nomeUsuario, std::optional<QString>(u"\uFEFFJo"_qs));
        // Read as a property, the name is the shortened form: at most 300 characters, the last one
        // an ellipsis. Code that needs the full name has to call nomeEmpresaNova().
        const QString naTela = Constantes::instancia()->property("nomeEmpresaNova").toString();
        QVERIFY(naTela.size() <= 300);
        QVERIFY(naTela.startsWith(u"\uFEFFMMM"));
        QVERIFY(naTela.endsWith(u"…"_qs));
    }

    void usuarioLembradoMesmoSemLogin()
    {
        servidor->responder(RespostaRoteirizada::json(R"({"sucesso":"N"})"));
        auto tela = prepararTela(u"maria"_qs, u"errada"_qs);
        QSignalSpy erro(tela.get(), &LoginPageLogica::avisarErro);
        tela->pressionarLogin();
        QVERIFY(erro.wait(15000));
        LoginPageLogica novaTela;
        novaTela.getCredential();
        QCOMPARE(novaTela.property("usuario").toString(), u"maria"_qs);
        QCOMPARE(novaTela.property("senha").toString(), QString());
        // Goes through the stored keys one by one, so the typed password would be found under
        // whatever name it was saved; a failure prints that key.
        const QStringList chaves = QSettings().allKeys();
        for (const QString& chave : chaves)
            QVERIFY2(!QSettings().value(chave).toString().contains(u"errada"_qs), qPrintable(chave));
    }
};

NORVAK_TEST_MAIN(TesteLogin)
#include "tst_login.moc"
