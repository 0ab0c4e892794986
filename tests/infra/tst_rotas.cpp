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
        const QString login = QStringLiteral("page/login/LoginPage.qml");
        QTest::newRow("login") << "/" << login;
        QTest::newRow("config") << "/config_ip" << "page/login/PageConfigIP.qml";
        QTest::newRow("menu") << "/menu" << "page/MenuPage.qml";
        QTest::newRow("menu estoque") << "/estoque/menu_estoque" << "page/estoque/MenuCadastroEstoque.qml";
        QTest::newRow("menu producao") << "/producao/menu_producao" << "page/producao/MenuCadastroProducao.qml";
        QTest::newRow("menu expedicao") << "/expedicao/menu_expedicao"
                                        << "page/expedicao/MenuCadastroExpedicao.qml";
        QTest::newRow("dashboard") << "/menu_dashboard" << "page/dashboard/DashboardPage.qml";
        QTest::newRow("despachar lista") << "/despacharpedidolista"
                                         << "page/expedicao/DespacharPedidoListaPage.qml";
        QTest::newRow("despachar form") << "/despacharpedidopersiste"
                                        << "page/expedicao/DespacharPedidoPersistePage.qml";
        QTest::newRow("estoque lista") << "/estoquelista" << "page/estoque/EstoqueListaPage.qml";
        QTest::newRow("estoque form") << "/estoquepersiste" << "page/estoque/EstoquePersistePage.qml";
        QTest::newRow("estoque2 lista") << "/estoquelista2" << "page/estoque/EstoqueLista2Page.qml";
        QTest::newRow("estoque2 form") << "/estoquepersiste2" << "page/estoque/EstoquePersiste2Page.qml";
        QTest::newRow("producao lista") << "/producaolista" << "page/producao/ProducaoListaPage.qml";
        QTest::newRow("producao form") << "/producaopersiste" << "page/producao/ProducaoPersistePage.qml";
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
        const QVariantMap rota = Rotas::definirRotas(QStringLiteral("/Menu"));
        QCOMPARE(rota.value("pagina").toString(), QStringLiteral("qrc:/Norvak/page/erro/ErroPage.qml"));
        const QVariantMap textos = rota.value("propriedades").toMap();
        QCOMPARE(textos.value("textoStatus").toString(), QStringLiteral("Página não encontrada"));
        QCOMPARE(textos.value("textoErro").toString(), QStringLiteral("Página não encontrada"));
        QCOMPARE(textos.value("textoMensagem").toString(), QStringLiteral("Clique no botão voltar ou fechar"));
    }

    void rotaConhecidaAbreSuaTelaSemDados()
    {
        const QVariantMap rota = Rotas::definirRotas(QStringLiteral("/"));
        QCOMPARE(rota.value("pagina").toString(), QStringLiteral("qrc:/Norvak/page/login/LoginPage.qml"));
        QVERIFY(rota.value("propriedades").toMap().isEmpty());
    }

    // Every screen file that a route names and that is in this build must really load from the module.
    void telasDaTabelaExistemNoModulo()
    {
        QVERIFY(QFile::exists(QStringLiteral(":/Norvak/page/login/LoginPage.qml")));
        QVERIFY(QFile::exists(QStringLiteral(":/Norvak/page/erro/ErroPage.qml")));
    }
};

NORVAK_TEST_MAIN(TesteRotas)
#include "tst_rotas.moc"
