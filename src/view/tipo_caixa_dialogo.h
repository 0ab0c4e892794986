#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The kind of a system box: it chooses the picture, the buttons and whether the message scrolls.
// (QML reads enum values only when they begin with a capital letter.)
namespace TipoCaixaDialogo {
Q_NAMESPACE
QML_ELEMENT
enum Valor { Pergunta, Informacao, Erro };
Q_ENUM_NS(Valor)
} // namespace TipoCaixaDialogo
