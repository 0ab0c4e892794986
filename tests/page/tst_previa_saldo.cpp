// The balance after the movement in the stock and production forms: entries, exits and losses to
// the thousandth, updated with each quantity and each type, negative when the movement would take
// more than there is; and the line under the quantity in the real form, in the error colour then.
#include "apoio/apoio_teste.h"
#include "apoio_lista.h"
#include "apoio_telas.h"

#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/persiste/previa_saldo.h"
#include "page/producao/producao_persiste_page_logica.h"

#include <QApplication>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

// Checks the previewed balance at three depths: the bare arithmetic and its text, the form logic
// behind the stock and production screens, and the stock form as drawn. The first two are
// table-driven, each data function feeding the test that bears its name, and need neither server
// nor window. The last fills the inherited server before it opens the screen, then changes the
// logic object and reads the result from the visible item, so it also covers the bindings between
// the two.
class TestePreviaSaldo : public QObject, private ApoioTelas {
    Q_OBJECT

private slots:
    void calculo_data()
    {
        QTest::addColumn<double>("saldo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entrada") << 1234.5 << 0.001 << true << u"Saldo após o lançamento: 1.234,501"_qs;
        QTest::newRow("saída") << 1234.5 << 234.25 << false << u"Saldo após o lançamento: 1.000,250"_qs;
        // In doubles 1.1 + 2.2 gives 3.3000000000000003; the text must still end at the third
        // decimal.
        QTest::newRow("sem resto de ponto flutuante")
            << 1.1 << 2.2 << true << u"Saldo após o lançamento: 3,300"_qs;
        // Taking everything leaves exactly zero, which must not be printed as "-0,000".
        QTest::newRow("a zero, sem sinal") << 0.3 << 0.3 << false << u"Saldo após o lançamento: 0,000"_qs;
        // The smallest step the text can show: 2.000 - 2.001 is already below zero.
        QTest::newRow("negativo") << 2.0 << 2.001 << false << u"Saldo após o lançamento: -0,001"_qs;
    }
    void calculo()
    {
        QFETCH(double, saldo);
        QFETCH(double, quantidade);
        QFETCH(bool, entrada);
        QFETCH(QString, texto);
        QCOMPARE(PreviaSaldo::texto(PreviaSaldo::calcular(saldo, quantidade, entrada)), texto);
    }

    void formularios_data()
    {
        QTest::addColumn<bool>("producao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("negativo");
        // The stock rows start from 10.25 and the production rows from 3.125, both set in the test
        // body: 10.25 + 0.5 = 10.75 here, and 3.125 - 4 = -0.875 in the last row.
        QTest::newRow("estoque entrada") << false << u"ENTRADA MANUAL"_qs << 0.5 << u"10,750"_qs << false;
        // Boundary of the negative flag: a balance of exactly zero is not negative, while one
        // thousandth more, in the next row, is.
        QTest::newRow("estoque saída") << false << u"SAIDA MANUAL"_qs << 10.25 << u"0,000"_qs << false;
        QTest::newRow("estoque saída além") << false << u"SAIDA MANUAL"_qs << 10.251 << u"-0,001"_qs << true;
        QTest::newRow("produção entrada") << true << u"ENTRADA"_qs << 1000.0 << u"1.003,125"_qs << false;
        QTest::newRow("produção saída") << true << u"SAIDA"_qs << 1.125 << u"2,000"_qs << false;
        QTest::newRow("produção perda além") << true << u"PERDA"_qs << 4.0 << u"-0,875"_qs << true;
    }
    void formularios()
    {
        QFETCH(bool, producao);
        QFETCH(QString, tipo);
        QFETCH(double, quantidade);
        QFETCH(QString, texto);
        QFETCH(bool, negativo);
        // Both forms are driven through their common base, so the checks below are written once.
        // The record is set on the concrete type first, because each form takes its record in a
        // different shape.
        std::unique_ptr<MovimentoPersisteLogica> logica;
        if (producao) {
            auto p = std::make_unique<ProducaoPersistePageLogica>();
            ProducaoModel registro;
            registro.material = 5;
            registro.producao = 3.125;
            p->setRegistro(QVariant::fromValue(registro));
            logica = std::move(p);
        } else {
            auto e = std::make_unique<EstoquePersistePageLogica>();
            e->setRegistro(std::optional<EstoqueModel>(ApoioLista::material(5, 10.25, 0, u"X"_qs)));
            logica = std::move(e);
        }
        // The spy starts after the record is set, so it counts just the changes made by the type
        // and the quantity.
        QSignalSpy alterado(logica.get(), &MovimentoPersisteLogica::saldoAposChanged);
        // Before any quantity: the balance as it is.
        QVERIFY(!logica->saldoAposNegativo());
        logica->setTipoMovimento(tipo);
        logica->editarQuantidade(quantidade);
        // A lower bound, not an exact count: setting a type that is already selected need not
        // announce anything.
        QVERIFY(alterado.size() >= 1);
        QCOMPARE(logica->textoSaldoApos(), u"Saldo após o lançamento: "_qs + texto);
        QCOMPARE(logica->saldoAposNegativo(), negativo);
    }

    // The stock form drawn: the line follows the typed quantity and turns to the error colour.
    void linhaNoFormulario()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        // The answer is queued before the screen opens, so the list's first load already finds its
        // single row.
        servidor->responder(RespostaRoteirizada::json(
            ApoioLista::respostaJson({ApoioLista::material(7, 2.5, 0, u"PARAFUSO"_qs)})));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        // Asks for the form of row 0 through the list's data source, without going through a tap.
        QMetaObject::invokeMethod(tela->telaAtual()->property("fonte").value<QObject*>(), "detalhar",
                                  Q_ARG(int, 0));
        QVERIFY(tela->esperarTela(u"EstoquePersistePage"_qs));
        QQuickItem* saldo = nullptr;
        // The form's items may appear after the page itself, so the lookup is repeated; the lambda
        // assigns to the outer pointer, which the rest of the test uses.
        QVERIFY(QTest::qWaitFor([&] { return (saldo = tela->item(u"saldoAposLancamento"_qs)) != nullptr; }));
        QCOMPARE(saldo->property("text").toString(), u"Saldo após o lançamento: 2,500"_qs);
        // Read while the balance is still positive; the last check compares it with the error
        // colour, otherwise a line that is always in that colour would pass.
        const QColor normal = saldo->property("color").value<QColor>();

        QObject* logica = this->logica();
        QMetaObject::invokeMethod(logica, "editarQuantidade", Q_ARG(double, 2.0));
        QCOMPARE(saldo->property("text").toString(), u"Saldo após o lançamento: 4,500"_qs);
        // Only the type changes here. The quantity of 2 stays, so the line goes from 2.5 + 2 = 4.5
        // to 2.5 - 2 = 0.5.
        logica->setProperty("tipoMovimento", u"SAIDA MANUAL"_qs);
        QCOMPARE(saldo->property("text").toString(), u"Saldo após o lançamento: 0,500"_qs);
        // 2.5 - 3 = -0.5, the first negative balance in this test, so the colour must change with
        // it.
        QMetaObject::invokeMethod(logica, "editarQuantidade", Q_ARG(double, 3.0));
        QCOMPARE(saldo->property("text").toString(), u"Saldo após o lançamento: -0,500"_qs);
        QCOMPARE(saldo->property("color").value<QColor>(), QColor(u"#FFB4AB"_qs));
        QVERIFY(normal != QColor(u"#FFB4AB"_qs));
    }
};

NORVAK_TEST_MAIN(TestePreviaSaldo)
#include "tst_previa_saldo.moc"
