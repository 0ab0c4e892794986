// The access screens against the real reference server: settings, login, main menu, module menus.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"

#include "apoio/servidor_http_teste.h"
#include "infra/sessao.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

class TesteAcessoPontaAPonta : public QObject {
    Q_OBJECT
private slots:
    void configuracaoLoginMenusEVolta()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        const norvak::teste::ServidorEmTeste& servidor = demo.servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        Sessao::limparParaTeste();
        QSettings().clear();

        TelaTeste tela;
        QVERIFY(tela.carregou());
        QVERIFY(tela.esperarTela(QStringLiteral("LoginPage")));

        // The gear, the server's address, "Gravar".
        QVERIFY(tela.clicar(QStringLiteral("botaoConfiguracao")));
        QVERIFY(tela.esperarTela(QStringLiteral("PageConfigIP")));
        QVERIFY(tela.digitar(QStringLiteral("campoEndereco"), QStringLiteral("127.0.0.1")));
        QVERIFY(tela.digitar(QStringLiteral("campoPorta"), QString::number(servidor.porta())));
        QVERIFY(tela.clicar(QStringLiteral("botaoGravar")));
        QVERIFY(tela.esperarTela(QStringLiteral("LoginPage")));

        // User and password, LOGIN.
        QVERIFY(tela.digitar(QStringLiteral("campoUsuario"), QStringLiteral("gerente")));
        QVERIFY(tela.digitar(QStringLiteral("campoSenha"), QStringLiteral("gerente")));
        QVERIFY(tela.clicar(QStringLiteral("botaoLogin")));
        QVERIFY(tela.esperarTela(QStringLiteral("MenuPage")));
        QObject* menu = tela.telaAtual();
        QVERIFY(tela.item(QStringLiteral("linhaEmpresa"))->property("text").toString().startsWith(QStringLiteral("Empresa:  ")));
        const QString usuario = tela.item(QStringLiteral("linhaUsuario"))->property("text").toString();
        QVERIFY2(usuario.startsWith(QStringLiteral("Usuário:  ")) && usuario.contains(QStringLiteral(" - ")), qPrintable(usuario));
        for (const char* entrada : {"Dashboard", "Estoque", "Produção", "Expedição"})
            QVERIFY2(tela.item(QStringLiteral("entrada:") + QString::fromUtf8(entrada))->isVisible(), entrada);

        // Each module menu and back to the main menu, unchanged.
        const std::pair<const char*, const char*> modulos[] = {{"Estoque", "MenuCadastroEstoque"},
                                                               {"Produção", "MenuCadastroProducao"},
                                                               {"Expedição", "MenuCadastroExpedicao"}};
        for (const auto& [entrada, tela_do_modulo] : modulos) {
            QVERIFY(tela.clicar(QStringLiteral("entrada:") + QString::fromUtf8(entrada)));
            QVERIFY2(tela.esperarTela(QString::fromLatin1(tela_do_modulo)), entrada);
            QVERIFY(tela.clicar(QStringLiteral("botaoVoltar")));
            QVERIFY(tela.esperarTela(QStringLiteral("MenuPage")));
            QCOMPARE(tela.telaAtual(), menu);
        }
        // "gerente" holds "111": both stock buttons.
        QVERIFY(tela.clicar(QStringLiteral("entrada:Estoque")));
        QVERIFY(tela.esperarTela(QStringLiteral("MenuCadastroEstoque")));
        QVERIFY(tela.item(QStringLiteral("botaoMenu:Prod.Acabado")));
        QVERIFY(tela.item(QStringLiteral("botaoMenu:Almoxarifado")));
    }
    // Back to the login, the settings pointed at another server, a new login: the header shows the
    // new company and the lists come from the new server, not the one of the first login.
    void novoLoginEmOutroServidorLevaAsListas()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        ApoioPontaAPonta::apontarPara(demo.servidor);
        ServidorHttpTeste outro;
        outro.responderPara("/se1/login?", RespostaRoteirizada::json(
            R"({"sucesso":"S","codigousuario":"9","nomeusuario":"ANA","nomeempresa":"FILIAL SUL",)"
            R"("moduloestoque":"111","moduloproducao":null,"moduloexpedicao":null,"modulodashboard":null})"));
        outro.responderPara("/se1/estoque?", RespostaRoteirizada::json(
            R"([{"MATERIAL":77,"SALDO_CONTABIL":2.5,"SALDO_MIN":1,"SALDO_MAX":9,"DESC_COMPLETA":"ARRUELA","UNIDADE":"UN"}])"));

        TelaTeste tela;
        const auto abrirListaDoEstoque = [&] {
            return tela.clicar(QStringLiteral("entrada:Estoque")) &&
                   tela.esperarTela(QStringLiteral("MenuCadastroEstoque")) &&
                   tela.clicar(QStringLiteral("botaoMenu:Prod.Acabado")) &&
                   tela.esperarTela(QStringLiteral("EstoqueListaPage")) && QTest::qWaitFor([&] {
                       return tela.telaAtual()->property("fonte").value<QObject*>() != nullptr;
                   });
        };
        const auto linhas = [&] {
            return tela.telaAtual()->property("fonte").value<QObject*>()->property("total").toInt();
        };
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, QStringLiteral("gerente")));
        QVERIFY(abrirListaDoEstoque());
        QVERIFY(linhas() > 1);

        for (const char* anterior : {"MenuCadastroEstoque", "MenuPage", "LoginPage"}) {
            QMetaObject::invokeMethod(tela.window(), "voltar");
            QVERIFY2(tela.esperarTela(QString::fromLatin1(anterior)), anterior);
        }
        QVERIFY(tela.clicar(QStringLiteral("botaoConfiguracao")));
        QVERIFY(tela.esperarTela(QStringLiteral("PageConfigIP")));
        QVERIFY(tela.digitar(QStringLiteral("campoPorta"), outro.portaTexto()));
        QVERIFY(tela.clicar(QStringLiteral("botaoGravar")));
        QVERIFY(tela.esperarTela(QStringLiteral("LoginPage")));
        QVERIFY(tela.clicar(QStringLiteral("botaoLogin")));
        QVERIFY(tela.esperarTela(QStringLiteral("MenuPage")));
        QCOMPARE(tela.item(QStringLiteral("linhaEmpresa"))->property("text").toString(),
                 QStringLiteral("Empresa:  FILIAL SUL"));

        QVERIFY(abrirListaDoEstoque());
        QCOMPARE(linhas(), 1);
        QCOMPARE(outro.requisicoes().size(), 2);
        QCOMPARE(outro.requisicoes()[1].linha, QByteArray("GET /se1/estoque?pLista= HTTP/1.1"));
    }
};

NORVAK_TEST_MAIN(TesteAcessoPontaAPonta)
#include "tst_acesso_ponta_a_ponta.moc"
