// The access screens against the real reference server: settings, login, main menu, module menus.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"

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
};

NORVAK_TEST_MAIN(TesteAcessoPontaAPonta)
#include "tst_acesso_ponta_a_ponta.moc"
