// Texts of the server as labels and cells show them: whole up to the limit, cut with "…" beyond it,
// never through a character outside the basic plane.
#include "apoio/apoio_teste.h"

#include "infra/texto_limitado.h"

#include <QApplication>
#include <QTest>

class TesteTextoLimitado : public QObject {
    Q_OBJECT
private slots:
    void limitarTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        const QString noLimite(maiorTextoExibido, u'A');
        QTest::newRow("vazio") << QString() << QString();
        QTest::newRow("curto com acento") << u"AÇO Ø8"_qs << u"AÇO Ø8"_qs;
        QTest::newRow("no limite") << noLimite << noLimite;
        QTest::newRow("um a mais") << noLimite + u'B' << QString(maiorTextoExibido - 1, u'A') + u"…"_qs;
        QTest::newRow("um milhao de letras")
            << QString(1000000, u'M') << QString(maiorTextoExibido - 1, u'M') + u"…"_qs;
        // "𝄞" is two UTF-16 units; the cut falls between them and moves before the pair.
        const QString antesDoPar(maiorTextoExibido - 2, u'A');
        QTest::newRow("par substituto no corte") << antesDoPar + u"𝄞𝄞"_qs << antesDoPar + u"…"_qs;
    }
    void limitarTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(::limitarTexto(texto), esperado);
        QVERIFY(::limitarTexto(texto).size() <= maiorTextoExibido);
    }
};

NORVAK_TEST_MAIN(TesteTextoLimitado)
#include "tst_texto_limitado.moc"
