/*
 * Builds a QML popup in two stages, so that its properties are in place before it completes, then
 * ties its life to the screen and to its closed() signal.
 */
#include "view/popup_sobre_tela.h"

#include "infra/categorias_log.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

namespace PopupSobreTela {
QObject* abrir(QQuickItem* tela, const QString& arquivo, const QVariantMap& propriedades)
{
    QQmlEngine* motor = tela ? qmlEngine(tela) : nullptr;
    if (!motor || !tela->window()) {
        qCWarning(logTela) << arquivo << "sem tela numa janela: nada a mostrar";
        return nullptr;
    }
    QQmlComponent componente(motor, QUrl(QStringLiteral("qrc:/Norvak/view/") + arquivo));
    QQmlContext* contexto = qmlContext(tela) ? qmlContext(tela) : motor->rootContext();
    // Creation stays open until completeCreate(); initial properties can only be set in between.
    QObject* popup = componente.beginCreate(contexto);
    if (!popup) {
        qCWarning(logTela) << arquivo << "não carregou:" << componente.errorString();
        return nullptr;
    }
    // This parent decides the lifetime; the "parent" property below is the visual one and replaces
    // any given in propriedades.
    popup->setParent(tela);
    QVariantMap iniciais = propriedades;
    iniciais.insert(QStringLiteral("parent"), QVariant::fromValue(tela));
    // Initial properties take the place of the file's own bindings.
    componente.setInitialProperties(popup, iniciais);
    componente.completeCreate();
    // An error at this stage is only logged: the popup is still opened and returned.
    if (componente.isError())
        qCWarning(logTela) << arquivo << componente.errorString();
    // Gone once closed; deleteLater lets the popup's own onClosed run to its end first.
    QObject::connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}
} // namespace PopupSobreTela
