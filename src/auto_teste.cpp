#include "auto_teste.h"

#include "infra/categorias_log.h"
#include "page/etiqueta/escritor_etiquetas_modulo.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace AutoTeste {
namespace {
// Compiling a screen that uses the camera's view loads Norvak.Codigos and the QML modules it imports.
bool codigosCarregam(QQmlEngine& motor)
{
    QQmlComponent componente(&motor);
    componente.setData(
        "import QtQuick\nimport Norvak.Codigos\nItem { property Component botao: BotaoEscanear {} }\n",
        QUrl());
    if (componente.isReady())
        return true;
    qCCritical(logApp).noquote() << "o módulo Norvak.Codigos não carregou:" << componente.errorString();
    return false;
}
} // namespace

bool modulosCarregam(QQmlEngine& motor)
{
    const bool codigos = codigosCarregam(motor);
    const bool etiquetas = EscritorEtiquetasModulo::disponivel();
    return codigos && etiquetas;
}
} // namespace AutoTeste
