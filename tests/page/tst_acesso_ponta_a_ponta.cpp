// The access screens against the real reference server: settings, login, main menu, module menus.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"

#include "apoio/servidor_http_teste.h"
#include "banco_em_teste.h"
#include "infra/sessao.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

// Drives the application's window by clicks and typed text against a reference server started
// inside each case, first from the settings screen to the module menus, then across a change of
// server between two logins. Each step waits for the next named screen before it acts, so a broken
// transition stops the case at the step that caused it. The session and the stored settings are
// shared by the cases, so each case sets them up before it creates its window. The second case
// adds a scripted server with recognisable data, which tells where the lists were loaded from.
class TesteAcessoPontaAPonta : public QObject {
    Q_OBJECT
private slots:
    void configuracaoLoginMenusEVolta()
    {
        // Declared before the window, so it is destroyed after it: the screens never outlive the
        // server they talk to.
        ApoioPontaAPonta::ServidorDemo demo;
        const norvak::teste::ServidorEmTeste& servidor = demo.servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        Sessao::limparParaTeste();
        // A default QSettings covers the application's own stored values; clearing them before the
        // window exists means the login can only use the address typed below.
        QSettings().clear();

        TelaTeste tela;
        QVERIFY(tela.carregou());
        QVERIFY(tela.esperarTela(u"LoginPage"_qs));

        // The gear, the server's address, "Gravar".
        QVERIFY(tela.clicar(u"botaoConfiguracao"_qs));
        QVERIFY(tela.esperarTela(u"PageConfigIP"_qs));
        QVERIFY(tela.digitar(u"campoEndereco"_qs, u"127.0.0.1"_qs));
        QVERIFY(tela.digitar(u"campoPorta"_qs, QString::number(servidor.porta())));
        QVERIFY(tela.clicar(u"botaoGravar"_qs));
        QVERIFY(tela.esperarTela(u"LoginPage"_qs));

        // User and password, LOGIN.
        QVERIFY(tela.digitar(u"campoUsuario"_qs, u"gerente"_qs));
        QVERIFY(tela.digitar(u"campoSenha"_qs, u"gerente"_qs));
        QVERIFY(tela.clicar(u"botaoLogin"_qs));
        QVERIFY(tela.esperarTela(u"MenuPage"_qs));
        // Kept to compare identities later: coming back from a module must show this same object,
        // not a freshly built menu.
        QObject* menu = tela.telaAtual();
        QVERIFY(tela.item(u"linhaEmpresa"_qs)->property("text").toString().startsWith(u"Empresa:  "_qs));
        const QString usuario = tela.item(u"linhaUsuario"_qs)->property("text").toString();
        QVERIFY2(usuario.startsWith(u"Usuário:  "_qs) && usuario.contains(u" - "_qs), qPrintable(usuario));
        // The names are plain char literals in UTF-8, so fromUtf8 is required; fromLatin1 would
        // turn each accented letter of "Produção" into two characters.
        for (const char* entrada : {"Dashboard", "Estoque", "Produção", "Expedição"})
            QVERIFY2(tela.item(u"entrada:"_qs + QString::fromUtf8(entrada))->isVisible(), entrada);

        // Each module menu and back to the main menu, unchanged.
        const std::pair<const char*, const char*> modulos[] = {{"Estoque", "MenuCadastroEstoque"},
                                                               {"Produção", "MenuCadastroProducao"},
                                                               {"Expedição", "MenuCadastroExpedicao"}};
        for (const auto& [entrada, tela_do_modulo] : modulos) {
            QVERIFY(tela.clicar(u"entrada:"_qs + QString::fromUtf8(entrada)));
            QVERIFY2(tela.esperarTela(QString::fromLatin1(tela_do_modulo)), entrada);
            QVERIFY(tela.clicar(u"botaoVoltar"_qs));
            QVERIFY(tela.esperarTela(u"MenuPage"_qs));
            QCOMPARE(tela.telaAtual(), menu);
        }
        // "gerente" holds "111": both stock buttons.
        QVERIFY(tela.clicar(u"entrada:Estoque"_qs));
        QVERIFY(tela.esperarTela(u"MenuCadastroEstoque"_qs));
        QVERIFY(tela.item(u"botaoMenu:Prod.Acabado"_qs));
        QVERIFY(tela.item(u"botaoMenu:Almoxarifado"_qs));
    }
    // Back to the login (which ends the session on the first server), the settings pointed at another
    // server, a new login: the header shows the new company and the lists come from the new server,
    // not the one of the first login.
    void novoLoginEmOutroServidorLevaAsListas()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        // The first address is set directly; the settings screen is used only for the change of
        // server further down.
        ApoioPontaAPonta::apontarPara(demo.servidor);
        ServidorHttpTeste outro;
        outro.responderPara(
            "/se1/login?",
            RespostaRoteirizada::json(
                R"({"sucesso":"S","codigousuario":"9","nomeusuario":"ANA","nomeempresa":"FILIAL SUL",)"
                R"("moduloestoque":"111","moduloproducao":null,"moduloexpedicao":null,"modulodashboard":null})"));
        // A single row, so the count alone tells this server's list from the reference server's,
        // which must have more than one.
        outro.responderPara(
            "/se1/estoque?",
            RespostaRoteirizada::json(
                R"([{"MATERIAL":77,"SALDO_CONTABIL":2.5,"SALDO_MIN":1,"SALDO_MAX":9,"DESC_COMPLETA":"ARRUELA","UNIDADE":"UN"}])"));

        TelaTeste tela;
        // Returns a bool instead of using QVERIFY, whose bare return does not fit a lambda that
        // yields a value. The && chain stops at the first failed step, and the last wait covers
        // the time between the page opening and its rows arriving.
        const auto abrirListaDoEstoque = [&] {
            return tela.clicar(u"entrada:Estoque"_qs) && tela.esperarTela(u"MenuCadastroEstoque"_qs) &&
                   tela.clicar(u"botaoMenu:Prod.Acabado"_qs) && tela.esperarTela(u"EstoqueListaPage"_qs) &&
                   QTest::qWaitFor(
                       [&] { return tela.telaAtual()->property("fonte").value<QObject*>() != nullptr; });
        };
        // Call only after abrirListaDoEstoque succeeded: "fonte" is null until the rows are
        // loaded.
        const auto linhas = [&] {
            return tela.telaAtual()->property("fonte").value<QObject*>()->property("total").toInt();
        };
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, u"gerente"_qs));
        QVERIFY(abrirListaDoEstoque());
        QVERIFY(linhas() > 1);

        QVERIFY(!Sessao::aguardandoLogin());
        const std::string sessoes = "SELECT COUNT(*) FROM sessao";
        // The baseline for the zero expected later: without it, an empty table could also mean
        // that no session was ever recorded.
        QCOMPARE(norvak::teste::contarSql(demo.banco(), sessoes), std::int64_t(1));
        for (const char* anterior : {"MenuCadastroEstoque", "MenuPage", "LoginPage"}) {
            QMetaObject::invokeMethod(tela.window(), "voltar");
            QVERIFY2(tela.esperarTela(QString::fromLatin1(anterior)), anterior);
        }
        // Back at the login, the session is ended on the server too.
        QTRY_COMPARE(norvak::teste::contarSql(demo.banco(), sessoes), std::int64_t(0));
        QVERIFY(tela.clicar(u"botaoConfiguracao"_qs));
        QVERIFY(tela.esperarTela(u"PageConfigIP"_qs));
        // Only the port is typed, so the address already set has to survive the save for the new
        // login to reach the second server.
        QVERIFY(tela.digitar(u"campoPorta"_qs, outro.portaTexto()));
        QVERIFY(tela.clicar(u"botaoGravar"_qs));
        QVERIFY(tela.esperarTela(u"LoginPage"_qs));
        QVERIFY(tela.clicar(u"botaoLogin"_qs));
        QVERIFY(tela.esperarTela(u"MenuPage"_qs));
        QCOMPARE(tela.item(u"linhaEmpresa"_qs)->property("text").toString(), u"Empresa:  FILIAL SUL"_qs);

        QVERIFY(abrirListaDoEstoque());
        QCOMPARE(linhas(), 1);
        // Exactly the login and the list, so index 1 is the list request; any extra call to the
        // new server would fail here.
        QCOMPARE(outro.requisicoes().size(), 2);
        QCOMPARE(outro.requisicoes()[1].linha, QByteArray("GET /se1/estoque?pLista= HTTP/1.1"));
    }
};

NORVAK_TEST_MAIN(TesteAcessoPontaAPonta)
#include "tst_acesso_ponta_a_ponta.moc"
