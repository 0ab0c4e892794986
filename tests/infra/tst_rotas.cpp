#include "apoio/apoio_teste.h"

#include "infra/rotas.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTest>

class TesteRotas : public QObject {
    Q_OBJECT
private slots:
    // Every route of the table opens its own screen, whose file is in the QML module, with no data.
    void cadaRotaAbreSuaTela()
    {
        const auto tabela = Rotas::tabela();
        QVERIFY(!tabela.empty());
        QSet<QString> nomes;
        for (const Rotas::Rota& rota : tabela) {
            const QString nome = QString::fromLatin1(rota.nome);
            const QString pagina = QString::fromLatin1(rota.pagina);
            QVERIFY2(!nomes.contains(nome), qPrintable(nome)); // a second entry would never be reached
            nomes.insert(nome);
            QCOMPARE(Rotas::paginaDaRota(nome), pagina);
            QVERIFY2(QFile::exists(u":/Norvak/"_qs + pagina), qPrintable(pagina));
            const QVariantMap aberta = Rotas::definirRotas(nome);
            QCOMPARE(aberta.value("pagina").toString(), Rotas::urlDaPagina(pagina));
            QVERIFY(aberta.value("propriedades").toMap().isEmpty()); // opened by name: no data
        }
    }

    // Names are compared exactly: anything else is not a route.
    void nomeQuaseCertoNaoERota_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("maiusculas") << "/MENU";
        QTest::newRow("barra final") << "/menu/";
        QTest::newRow("desconhecida") << "/relatorios";
        QTest::newRow("vazia") << "";
        QTest::newRow("com argumentos") << "/estoquepersiste?material=1";
        QTest::newRow("espaco") << " /menu";
    }
    void nomeQuaseCertoNaoERota()
    {
        QFETCH(QString, nome);
        QCOMPARE(Rotas::paginaDaRota(nome), QString());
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

    // The start screen's route: the login.
    void rotaInicialAbreOLogin()
    {
        QCOMPARE(Rotas::definirRotas(u"/"_qs).value("pagina").toString(),
                 u"qrc:/Norvak/page/login/LoginPage.qml"_qs);
    }
};

NORVAK_TEST_MAIN(TesteRotas)
#include "tst_rotas.moc"
