// A stock exit end to end against the reference server: login as "gerente", the stock menu,
// "Prod.Acabado", a tapped row, 5,00 as "SAIDA MANUAL", F12 and "Sim"; the list that comes back shows
// the material's balance 5 lower.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"
#include "apoio_teclado.h"

#include "infra/constantes.h"

#include <QApplication>
#include <QTest>

class TesteEstoquePontaAPonta : public QObject {
    Q_OBJECT

    // The balance cell's text of a row on the page on display.
    static QString celula(const TelaTeste& tela, int linha, int coluna)
    {
        QQuickItem* tabela = tela.item(QStringLiteral("linhasTabela"));
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(tabela, "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(coluna, linha)));
        return item ? item->property("display").toString() : QString();
    }
    static bool esperarLista(const TelaTeste& tela)
    {
        return QTest::qWaitFor([&] {
            QObject* logica = tela.telaAtual()->property("logica").value<QObject*>();
            return tela.telaAtual()->property("fonte").value<QObject*>() && !logica->property("carregando").toBool();
        });
    }

private slots:
    void saidaDeEstoqueMudaOSaldoListado()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        const norvak::teste::ServidorEmTeste& servidor = demo.servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        ApoioPontaAPonta::apontarPara(servidor);

        TelaTeste tela;
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, QStringLiteral("gerente")));
        QVERIFY(tela.clicar(QStringLiteral("entrada:Estoque")));
        QVERIFY(tela.esperarTela(QStringLiteral("MenuCadastroEstoque")));
        QVERIFY(tela.clicar(QStringLiteral("botaoMenu:Prod.Acabado")));
        QVERIFY(tela.esperarTela(QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLista(tela));

        const QString material = celula(tela, 3, 0);
        const QString saldoAntes = celula(tela, 3, 1);
        QVERIFY(!material.isEmpty());
        const double antes = Constantes::localeBrasil().toDouble(saldoAntes);

        QQuickItem* descricao = nullptr;
        QMetaObject::invokeMethod(tela.item(QStringLiteral("linhasTabela")), "itemAtCell",
                                  Q_RETURN_ARG(QQuickItem*, descricao), Q_ARG(QPoint, QPoint(4, 3)));
        QVERIFY(TelaTeste::clicarItem(descricao));
        QVERIFY(tela.esperarTela(QStringLiteral("EstoquePersistePage")));
        QCOMPARE(tela.item(QStringLiteral("campoMaterial"))->property("texto").toString(), material);
        ApoioTeclado::ativar(tela.window());
        QTRY_VERIFY(tela.item(QStringLiteral("entrada"), tela.item(QStringLiteral("campoQuantidade")))->hasActiveFocus());
        for (Qt::Key k : {Qt::Key_5, Qt::Key_0, Qt::Key_0})
            ApoioTeclado::tecla(tela.window(), k);
        QCOMPARE(tela.item(QStringLiteral("campoQuantidade"))->property("text").toString(), QStringLiteral("5,00"));
        tela.telaAtual()->property("logica").value<QObject*>()->setProperty("tipoMovimento", QStringLiteral("SAIDA MANUAL"));
        ApoioTeclado::tecla(tela.window(), Qt::Key_F12);

        QObject* caixas = tela.window()->property("caixas").value<QObject*>();
        QTRY_VERIFY(caixas->property("caixaAtual").value<QObject*>());
        auto* conteudo = caixas->property("caixaAtual").value<QObject*>()->property("contentItem").value<QQuickItem*>();
        QTRY_VERIFY(tela.item(QStringLiteral("botaoSim"), conteudo) && tela.item(QStringLiteral("botaoSim"), conteudo)->isVisible());
        QVERIFY(TelaTeste::clicarItem(tela.item(QStringLiteral("botaoSim"), conteudo)));

        QVERIFY(tela.esperarTela(QStringLiteral("EstoqueListaPage")));
        QTRY_COMPARE(celula(tela, 3, 1), Constantes::formatoDecimalQuantidade3().formatar(antes - 5));
        QCOMPARE(celula(tela, 3, 0), material);
    }
};

NORVAK_TEST_MAIN(TesteEstoquePontaAPonta)
#include "tst_estoque_ponta_a_ponta.moc"
