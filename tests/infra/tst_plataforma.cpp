// Who draws the keyboard: a phone's compositor when Qt can reach its keyboard, Qt Virtual Keyboard in
// the window on a touch screen it cannot, nothing new elsewhere (X11, a desktop without touch).
#include "apoio/apoio_teste.h"

#include "infra/plataforma.h"

#include <QApplication>
#include <QTest>

class TestePlataforma : public QObject {
    Q_OBJECT
private slots:
    void quemDesenhaOTeclado_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("textoDoCompositor");
        QTest::addColumn<bool>("toque");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("phosh: só text-input v3") << true << false << true << true << u"qtvirtualkeyboard"_qs;
        QTest::newRow("plasma mobile: text-input v2") << true << true << true << true << QString();
        QTest::newRow("wayland sem toque") << true << false << false << true << QString();
        QTest::newRow("sem o teclado virtual instalado") << true << false << true << false << QString();
        QTest::newRow("x11 com toque") << false << false << true << true << QString();
    }
    void quemDesenhaOTeclado()
    {
        QFETCH(bool, wayland);
        QFETCH(bool, textoDoCompositor);
        QFETCH(bool, toque);
        QFETCH(bool, instalado);
        QFETCH(QString, escolhido);
        QCOMPARE(Plataforma::tecladoPara(wayland, {textoDoCompositor, toque}, instalado), escolhido);
    }
};

NORVAK_TEST_MAIN(TestePlataforma)
#include "tst_plataforma.moc"
