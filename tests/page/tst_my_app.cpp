#include "apoio/apoio_teste.h"

#include "infra/aplicacao.h"
#include "infra/constantes.h"
#include "infra/sessao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

namespace {
QString telaAtual(QObject* janela)
{
    auto* pilha = janela->property("pilha").value<QObject*>();
    auto* atual = pilha ? pilha->property("currentItem").value<QObject*>() : nullptr;
    return atual ? atual->objectName() : QString();
}
} // namespace

class TesteMyApp : public QObject {
    Q_OBJECT
private slots:
    // The whole start-up wait, once: the splash stays 7 s even with a stored address and a resize.
    void splashSeteSegundosDepoisLogin()
    {
        Sessao::limparParaTeste();
        QSettings().setValue(u"ipserver"_qs, u"127.0.0.1"_qs);
        QSettings().setValue(u"portserver"_qs, u"8080"_qs);

        QQmlApplicationEngine motor;
        Aplicacao::configurarMotor(motor);
        QElapsedTimer relogio;
        relogio.start();
        motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
        QCOMPARE(motor.rootObjects().size(), 1);
        QObject* janela = motor.rootObjects().constFirst();
        QCOMPARE(janela->property("title").toString(), u"NORVAK Sistemas"_qs);
        QCOMPARE(telaAtual(janela), u"SplashScreenPage"_qs);
        QVERIFY(janela->property("iniciando").toBool());
        // The splash shows the build's version, the one that --version prints.
        const QString linhaVersao =
            u"versão "_qs + QString::fromLatin1(Aplicacao::versao) + u" - Dezembro/2023"_qs;
        const auto itens = janela->findChildren<QQuickItem*>();
        QVERIFY(std::any_of(itens.begin(), itens.end(), [&](QQuickItem* item) {
            return item->property("text").toString() == linhaVersao;
        }));

        // A resize while the splash is on screen must not restart the wait.
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(janela)));
        janela->setProperty("width", 400);
        QCOMPARE(telaAtual(janela), u"SplashScreenPage"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(telaAtual(janela), u"LoginPage"_qs, 20000);
        QVERIFY2(relogio.elapsed() >= 7000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(!janela->property("iniciando").toBool());
        QCOMPARE(Constantes::osAplicacao(), u"DESKTOP"_qs);
        // The splash was replaced, not covered: it cannot be reached again.
        auto* pilha = janela->property("pilha").value<QObject*>();
        QCOMPARE(pilha->property("depth").toInt(), 1);
    }

    // The login over the current screen is made the first time the server ends a session, not at
    // start; later ends of a session open the same one again.
    void reentradaFeitaQuandoSessaoTermina()
    {
        Sessao::limparParaTeste();
        QQmlApplicationEngine motor;
        Aplicacao::configurarMotor(motor);
        motor.setInitialProperties({{u"esperaInicialMs"_qs, 0}});
        motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
        QCOMPARE(motor.rootObjects().size(), 1);
        QObject* janela = motor.rootObjects().constFirst();
        QTRY_COMPARE(telaAtual(janela), u"LoginPage"_qs);
        QVERIFY(!janela->findChild<QObject*>(u"ReentradaPopup"_qs));

        Sessao::avisarSessaoEncerrada();
        auto* reentrada = janela->findChild<QObject*>(u"ReentradaPopup"_qs);
        QVERIFY(reentrada);
        QTRY_VERIFY(reentrada->property("opened").toBool());
        Sessao::retomar();
        QTRY_VERIFY(!reentrada->property("visible").toBool());

        Sessao::avisarSessaoEncerrada();
        QTRY_VERIFY(reentrada->property("opened").toBool());
        QCOMPARE(janela->findChildren<QObject*>(u"ReentradaPopup"_qs).size(), 1);
        Sessao::retomar();
    }
};

NORVAK_TEST_MAIN(TesteMyApp)
#include "tst_my_app.moc"
