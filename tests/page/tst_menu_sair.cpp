/*
 * Loads the menu page from the QML resources in a bare engine, invokes its exit entry and checks
 * the exit code the engine signals.
 */
#include "apoio/apoio_teste.h"

#include "infra/aplicacao.h"
#include "infra/constantes.h"
#include "infra/sessao.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

class TesteMenuSair : public QObject {
    Q_OBJECT
private slots:
    // "Sair" ends the program with status 0, whatever the rights.
    void sairEncerraComStatusZero()
    {
        Sessao::limparParaTeste();
        Constantes::setNomeEmpresaNova(u"Empresa"_qs);
        // Declared before the page, so the engine is destroyed after it.
        QQmlEngine motor;
        Aplicacao::configurarMotor(motor);
        QQmlComponent componente(&motor, QUrl(u"qrc:/Norvak/page/MenuPage.qml"_qs));
        std::unique_ptr<QObject> pagina(componente.create());
        QVERIFY2(pagina, qPrintable(componente.errorString()));
        auto* sair = pagina->findChild<QObject*>(u"entrada:Sair"_qs);
        QVERIFY(sair);
        QVERIFY(sair->property("visible").toBool());
        // Qt.exit(code) in QML emits this signal with the code as its argument; Qt.quit() emits
        // quit() instead and would leave the spy empty.
        QSignalSpy saida(&motor, &QQmlEngine::exit);
        QMetaObject::invokeMethod(sair, "clicked");
        QCOMPARE(saida.count(), 1);
        QCOMPARE(saida.at(0).at(0).toInt(), 0);
    }
};

NORVAK_TEST_MAIN(TesteMenuSair)
#include "tst_menu_sair.moc"
