#include "apoio/apoio_teste.h"

#include "infra/rotas.h"

#include <QApplication>
#include <QTest>

class TesteRotas : public QObject {
    Q_OBJECT
private slots:
    void paginaDeCadaRota_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("pagina");
        const QString login = u"page/login/LoginPage.qml"_qs;
        QTest::newRow("login") << "/" << login;
        QTest::newRow("config") << "/config_ip"
                                << "page/login/PageConfigIP.qml";
        QTest::newRow("menu") << "/menu"
                              << "page/MenuPage.qml";
        QTest::newRow("menu estoque") << "/estoque/menu_estoque"
                                      << "page/estoque/MenuCadastroEstoque.qml";
        QTest::newRow("menu producao") << "/producao/menu_producao"
                                       << "page/producao/MenuCadastroProducao.qml";
        QTest::newRow("menu expedicao") << "/expedicao/menu_expedicao"
                                        << "page/expedicao/MenuCadastroExpedicao.qml";
        QTest::newRow("dashboard") << "/menu_dashboard"
                                   << "page/dashboard/DashboardPage.qml";
        QTest::newRow("despachar lista") << "/despacharpedidolista"
                                         << "page/expedicao/DespacharPedidoListaPage.qml";
        QTest::newRow("despachar form") << "/despacharpedidopersiste"
                                        << "page/expedicao/DespacharPedidoPersistePage.qml";
        QTest::newRow("estoque lista") << "/estoquelista"
                                       << "page/estoque/EstoqueListaPage.qml";
        QTest::newRow("estoque form") << "/estoquepersiste"
                                      << "page/estoque/EstoquePersistePage.qml";
        QTest::newRow("estoque2 lista") << "/estoquelista2"
                                        << "page/estoque/EstoqueLista2Page.qml";
        QTest::newRow("estoque2 form") << "/estoquepersiste2"
                                       << "page/estoque/EstoquePersiste2Page.qml";
        QTest::newRow("producao lista") << "/producaolista"
                                        << "page/producao/ProducaoListaPage.qml";
        QTest::newRow("producao form") << "/producaopersiste"
                                       << "page/producao/ProducaoPersistePage.qml";
        QTest::newRow("maiusculas") << "/MENU" << QString();
        QTest::newRow("barra final") << "/menu/" << QString();
        QTest::newRow("desconhecida") << "/relatorios" << QString();
        QTest::newRow("vazia") << "" << QString();
        QTest::newRow("com argumentos") << "/estoquepersiste?material=1" << QString();
        QTest::newRow("espaco") << " /menu" << QString();
    }
    void paginaDeCadaRota()
    {
        QFETCH(QString, nome);
        QFETCH(QString, pagina);
        QCOMPARE(Rotas::paginaDaRota(nome), pagina);
    }

    void rotaDesconhecidaAbreAPaginaDeErro()
    {
        const QVariantMap rota = Rotas::definirRotas(u"/Menu"_qs);
        QCOMPARE(rota.value("pagina").toString(), u"qrc:/Norvak/page/erro/ErroPage.qml"_qs);
        const QVariantMap textos = rota.value("propriedades").toMap();
        QCOMPARE(textos.value("textoStatus").toString(), u"Página não encontrada"_qs);
        QCOMPARE(textos.value("textoErro").toString(), u"Página não encontrada"_qs);
        QCOMPARE(textos.value("textoMensagem").toString(), u"Clique no botão voltar ou fechar"_qs);
    }

    void rotaConhecidaAbreSuaTelaSemDados()
    {
        const QVariantMap rota = Rotas::definirRotas(u"/"_qs);
        QCOMPARE(rota.value("pagina").toString(), u"qrc:/Norvak/page/login/LoginPage.qml"_qs);
        QVERIFY(rota.value("propriedades").toMap().isEmpty());
    }

    // Every screen file that a route names and that is in this build must really load from the module.
    void telasDaTabelaExistemNoModulo()
    {
        QVERIFY(QFile::exists(u":/Norvak/page/login/LoginPage.qml"_qs));
        QVERIFY(QFile::exists(u":/Norvak/page/erro/ErroPage.qml"_qs));
    }
};

NORVAK_TEST_MAIN(TesteRotas)
#include "tst_rotas.moc"
