#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>

class QQuickItem;

namespace PopupSobreTela {
// Creates the module's popup `arquivo` (a path under qrc:/Norvak/view/) over the window of `tela`,
// positioned on `tela`, with the given properties, and opens it. The popup belongs to the screen
// (it goes when the screen goes) and is deleted once closed. Answers it, or null (logged) when
// `tela` is not shown in a window or the file does not load.
QObject* abrir(QQuickItem* tela, const QString& arquivo, const QVariantMap& propriedades);
} // namespace PopupSobreTela
