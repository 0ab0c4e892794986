/*
 * Pins the width limits at which Biblioteca changes size class, and the limit below which a screen
 * counts as small. Each row feeds one width to both functions, so the empty class and "small" are
 * checked to go together.
 */
#include "apoio/apoio_teste.h"

#include "infra/biblioteca.h"

#include <QApplication>
#include <QTest>

class TesteBiblioteca : public QObject {
    Q_OBJECT
private slots:
    void classesDeLargura_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("pequena");
        QTest::newRow("0") << 0.0 << "" << true;
        QTest::newRow("400") << 400.0 << "" << true;
        QTest::newRow("575") << 575.0 << "" << true;
        // A fractional width just over 575 is already "sm", so the limit is "above 575" and not
        // "from 576".
        QTest::newRow("575.5") << 575.5 << "sm" << false;
        QTest::newRow("576") << 576.0 << "sm" << false;
        QTest::newRow("767") << 767.0 << "sm" << false;
        QTest::newRow("768") << 768.0 << "md" << false;
        // The upper limits include their own value: 992 is still "md" and 1200 still "lg".
        QTest::newRow("992") << 992.0 << "md" << false;
        QTest::newRow("993") << 993.0 << "lg" << false;
        QTest::newRow("1200") << 1200.0 << "lg" << false;
        QTest::newRow("1201") << 1201.0 << "xl" << false;
    }
    void classesDeLargura()
    {
        QFETCH(double, largura);
        QFETCH(QString, classe);
        QFETCH(bool, pequena);
        QCOMPARE(Biblioteca::classeLargura(largura), classe);
        QCOMPARE(Biblioteca::isTelaPequena(largura), pequena);
    }
};

NORVAK_TEST_MAIN(TesteBiblioteca)
#include "tst_biblioteca.moc"
