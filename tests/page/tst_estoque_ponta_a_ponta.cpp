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
        QQuickItem* tabela = tela.item(u"linhasTabela"_qs);
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(tabela, "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(coluna, linha)));
        return item ? item->property("display").toString() : QString();
    }
    static bool esperarLista(const TelaTeste& tela)
    {
        return QTest::qWaitFor([&] {
            QObject* logica = tela.telaAtual()->property("logica").value<QObject*>();
            return tela.telaAtual()->property("fonte").value<QObject*>() &&
                   !logica->property("carregando").toBool();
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
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, u"gerente"_qs));
        QVERIFY(tela.clicar(u"entrada:Estoque"_qs));
        QVERIFY(tela.esperarTela(u"MenuCadastroEstoque"_qs));
        QVERIFY(tela.clicar(u"botaoMenu:Prod.Acabado"_qs));
        QVERIFY(tela.esperarTela(u"EstoqueListaPage"_qs));
        QVERIFY(esperarLista(tela));

        const QString material = celula(tela, 3, 0);
        const QString saldoAntes = celula(tela, 3, 1);
        QVERIFY(!material.isEmpty());
        const double antes = Constantes::localeBrasil().toDouble(saldoAntes);

        QQuickItem* descricao = nullptr;
        QMetaObject::invokeMethod(tela.item(u"linhasTabela"_qs), "itemAtCell",
                                  Q_RETURN_ARG(QQuickItem*, descricao), Q_ARG(QPoint, QPoint(4, 3)));
        QVERIFY(TelaTeste::clicarItem(descricao));
        QVERIFY(tela.esperarTela(u"EstoquePersistePage"_qs));
        QCOMPARE(tela.item(u"campoMaterial"_qs)->property("texto").toString(), material);
        ApoioTeclado::ativar(tela.window());
        QTRY_VERIFY(tela.item(u"entrada"_qs, tela.item(u"campoQuantidade"_qs))->hasActiveFocus());
        for (Qt::Key k : {Qt::Key_5, Qt::Key_0, Qt::Key_0})
            ApoioTeclado::tecla(tela.window(), k);
        // Keys this fast might be a scanner's: the form holds them until no end key follows.
        QTRY_COMPARE(tela.item(u"campoQuantidade"_qs)->property("text").toString(), u"5,00"_qs);
        tela.telaAtual()->property("logica").value<QObject*>()->setProperty("tipoMovimento",
                                                                            u"SAIDA MANUAL"_qs);
        ApoioTeclado::tecla(tela.window(), Qt::Key_F12);

        QObject* caixas = tela.window()->property("caixas").value<QObject*>();
        QTRY_VERIFY(caixas->property("caixaAtual").value<QObject*>());
        auto* conteudo =
            caixas->property("caixaAtual").value<QObject*>()->property("contentItem").value<QQuickItem*>();
        QTRY_VERIFY(tela.item(u"botaoSim"_qs, conteudo) && tela.item(u"botaoSim"_qs, conteudo)->isVisible());
        QVERIFY(TelaTeste::clicarItem(tela.item(u"botaoSim"_qs, conteudo)));

        QVERIFY(tela.esperarTela(u"EstoqueListaPage"_qs));
        QTRY_COMPARE(celula(tela, 3, 1), Constantes::formatoDecimalQuantidade3().formatar(antes - 5));
        QCOMPARE(celula(tela, 3, 0), material);
    }
};

NORVAK_TEST_MAIN(TesteEstoquePontaAPonta)
#include "tst_estoque_ponta_a_ponta.moc"
