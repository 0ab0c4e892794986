/*
 * Loads the real QML application in an engine of its own and drives it with synthetic mouse and
 * key events. Lookups start at the current item of the window's "pilha" property, so item, clicar
 * and digitar act on whatever screen is on top at that moment. Tests should therefore call
 * esperarTela after each navigation, before they touch the new screen.
 */
#include "apoio/tela_teste.h"

#include "infra/aplicacao.h"

#include <QKeyEvent>
#include <QTest>

TelaTeste::TelaTeste(const QVariantMap& propriedades) : motor(std::make_unique<QQmlApplicationEngine>())
{
    Aplicacao::configurarMotor(*motor);
    QVariantMap iniciais{{u"esperaInicialMs"_qs, 0}};
    // The caller's properties go in last, so a test that passes its own esperaInicialMs replaces
    // the 0.
    iniciais.insert(propriedades);
    // Initial properties reach the root object only if they are set before load().
    motor->setInitialProperties(iniciais);
    motor->load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    // A failed load leaves no root object: janela stays null, carregou() is false and the lookups
    // return null.
    if (!motor->rootObjects().isEmpty())
        janela = qobject_cast<QQuickWindow*>(motor->rootObjects().constFirst());
    if (janela && !QTest::qWaitForWindowExposed(janela))
        qWarning("a janela do teste não apareceu");
}

QObject* TelaTeste::pilha() const
{
    return janela ? janela->property("pilha").value<QObject*>() : nullptr;
}

QQuickItem* TelaTeste::telaAtual() const
{
    QObject* p = pilha();
    return p ? p->property("currentItem").value<QQuickItem*>() : nullptr;
}

QString TelaTeste::nomeTelaAtual() const
{
    QQuickItem* atual = telaAtual();
    return atual ? atual->objectName() : QString();
}

bool TelaTeste::esperarTela(const QString& nome, int limiteMs) const
{
    // The name is compared first: a non-empty name matches only when there is a current item, so
    // pilha() is not null when "busy" is read.
    return QTest::qWaitFor([&] { return nomeTelaAtual() == nome && !pilha()->property("busy").toBool(); },
                           limiteMs);
}

namespace {
// Items made by a Repeater are found only through the visual tree.
QQuickItem* procurarVisual(QQuickItem* raiz, const QString& nome)
{
    if (!raiz)
        return nullptr;
    if (raiz->objectName() == nome)
        return raiz;
    for (QQuickItem* filho : raiz->childItems())
        if (QQuickItem* achado = procurarVisual(filho, nome))
            return achado;
    return nullptr;
}
} // namespace

QQuickItem* TelaTeste::item(const QString& nome, QObject* dentroDe) const
{
    // The search goes from cheap to thorough: object tree, then header and footer, then visual
    // tree. The first match wins, so a name used twice under the same root gives only one of its
    // items.
    QObject* raiz = dentroDe ? dentroDe : static_cast<QObject*>(telaAtual());
    if (!raiz)
        return nullptr;
    // Headers and footers of a Page are not its children in the object tree: look there too.
    if (auto* achado = raiz->findChild<QQuickItem*>(nome))
        return achado;
    for (const char* parte : {"header", "footer"})
        if (auto* extra = raiz->property(parte).value<QQuickItem*>())
            if (auto* achado = extra->findChild<QQuickItem*>(nome))
                return achado;
    // A root that is not a QQuickItem casts to null here, and the result is then null.
    return procurarVisual(qobject_cast<QQuickItem*>(raiz), nome);
}

bool TelaTeste::clicarItem(QQuickItem* alvo)
{
    if (!alvo || !alvo->window() || !alvo->isVisible() || !alvo->isEnabled())
        return false;
    // The click lands on the middle of the item in window coordinates: an unscaled 100x40 item at
    // (20, 10) is clicked at (70, 30).
    const QPointF centro = alvo->mapToScene(QPointF(alvo->width() / 2, alvo->height() / 2));
    QTest::mouseClick(alvo->window(), Qt::LeftButton, {}, centro.toPoint());
    return true;
}

bool TelaTeste::clicar(const QString& nome, QObject* dentroDe) const
{
    return clicarItem(item(nome, dentroDe));
}

bool TelaTeste::digitar(const QString& nome, const QString& texto) const
{
    return digitarEm(item(nome), texto);
}

bool TelaTeste::digitarEm(QQuickItem* campo, const QString& texto)
{
    QQuickWindow* janela = campo ? campo->window() : nullptr;
    if (!janela)
        return false;
    campo->forceActiveFocus();
    // Selecting everything before Delete empties the field, so the new text replaces the old
    // instead of joining it.
    QMetaObject::invokeMethod(campo, "selectAll");
    QTest::keyClick(janela, Qt::Key_Delete);
    // Each character as the text of a key event, accents included (keyClicks is for widgets only).
    for (const QChar letra : texto) {
        QKeyEvent pressionada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letra));
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letra));
        QCoreApplication::sendEvent(janela, &pressionada);
        QCoreApplication::sendEvent(janela, &solta);
    }
    // Keys this fast might be a scanner's: on a list or a form they are held until no end key follows.
    return QTest::qWaitFor([&] { return campo->property("text").toString() == texto; }, 2000);
}
