/*
 * Checks the Brazilian number formats of Constantes and the way session changes are announced. The
 * formats are driven by a table that sends one value through three formatters: two decimals, three
 * decimals and none. The session tests clear the shared Sessao first, because its state outlives a
 * single test function.
 */
#include "apoio/apoio_teste.h"

#include "infra/constantes.h"
#include "infra/sessao.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class TesteConstantes : public QObject {
    Q_OBJECT
private slots:
    void formatos_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("valorDinheiro");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("inteiro");
        // The integer column shows the tie rule: 1234.5 becomes 1.235, where rounding half to even
        // would give 1.234.
        QTest::newRow("milhar e meio") << 1234.5 << "1.234,50"
                                       << "1.234,500"
                                       << "1.235";
        QTest::newRow("milhao") << 1234567.0 << "1.234.567,00"
                                << "1.234.567,000"
                                << "1.234.567";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "0,000"
                              << "0";
        QTest::newRow("menos dois") << -2.0 << "-2,00"
                                    << "-2,000"
                                    << "-2";
        // Ties move away from zero on the negative side too: -150.5 becomes -151, not -150.
        QTest::newRow("negativo com milhar") << -150.5 << "-150,50"
                                             << "-150,500"
                                             << "-151";
        QTest::newRow("grande com centavos") << 1234567.89 << "1.234.567,89"
                                             << "1.234.567,890"
                                             << "1.234.568";
        // 0.125 is exact in binary, so this is a true tie at two decimals: 0,13 is expected, where
        // half to even would give 0,12.
        QTest::newRow("arredonda para cima") << 0.125 << "0,13"
                                             << "0,125"
                                             << "0";
        QTest::newRow("arredonda quantidade") << 1.2345 << "1,23"
                                              << "1,235"
                                              << "1";
        // A negative value that rounds to zero must lose its sign: "0,00", never "-0,00". The next
        // row asks the same of a negative zero.
        QTest::newRow("negativo quase zero") << -0.0001 << "0,00"
                                             << "0,000"
                                             << "0";
        QTest::newRow("menos zero") << -0.0 << "0,00"
                                    << "0,000"
                                    << "0";
    }
    void formatos()
    {
        QFETCH(double, valor);
        QFETCH(QString, valorDinheiro);
        QFETCH(QString, quantidade);
        QFETCH(QString, inteiro);
        QCOMPARE(Constantes::formatoDecimalValor().formatar(valor), valorDinheiro);
        QCOMPARE(Constantes::formatoDecimalQuantidade3().formatar(valor), quantidade);
        QCOMPARE(Constantes::formatoNumeroInteiro().formatar(valor), inteiro);
    }

    void dinheiroLevaPrefixo()
    {
        // The prefix comes before the minus sign.
        QCOMPARE(Constantes::instancia()->formatarDinheiro(-150.5), u"R$ -150,50"_qs);
        QCOMPARE(Constantes::instancia()->formatarDinheiro(1234567.89), u"R$ 1.234.567,89"_qs);
    }

    void valoresDeInicioEPreparacao()
    {
        Sessao::limparParaTeste();
        QVERIFY(!Sessao::valores().ipServidor);
        QVERIFY(!Sessao::valores().moduloProducao);
        // The expected message has to be announced before the call that logs it, and the test
        // fails if it never comes.
        QTest::ignoreMessage(QtCriticalMsg, "osAplicacao lido antes de ser definido");
        QCOMPARE(Constantes::osAplicacao(), QString());
        Sessao::instancia()->popularObjetosPrincipais();
        QCOMPARE(Constantes::osAplicacao(), u"DESKTOP"_qs);
    }

    void alterarSessaoAvisaUmaVez()
    {
        Sessao::limparParaTeste();
        // The spy is made after the clearing, so it counts only signals from the change below.
        QSignalSpy aviso(Sessao::instancia(), &Sessao::valoresChanged);
        Sessao::alterar([](ValoresSessao& s) {
            s.codigoUsuario = u"7"_qs;
            s.nomeUsuario = u"Ana"_qs;
        });
        // Two fields changed in one alterar call give one signal, not one per field.
        QCOMPARE(aviso.count(), 1);
        QCOMPARE(Sessao::instancia()->nomeUsuario().toString(), u"Ana"_qs);
        // A value never set reaches QML as a null QVariant.
        QVERIFY(Sessao::instancia()->moduloEstoque().isNull());
    }
};

NORVAK_TEST_MAIN(TesteConstantes)
#include "tst_constantes.moc"
