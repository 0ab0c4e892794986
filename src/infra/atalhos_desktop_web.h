#pragma once
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The screen actions that a function key can raise. QML reads enum values only when they begin
// with a capital letter, so they are written Inserir ... Salvar.
namespace AtalhoTelaType {
Q_NAMESPACE
QML_ELEMENT
enum Valor { Inserir, Imprimir, Filtrar, Excluir, Salvar };
Q_ENUM_NS(Valor)
} // namespace AtalhoTelaType

// What a key press hands to the screen's tratarAcoesAtalhos: an immutable value with one field.
// Two intents with the same tipo are equal (== in C++ and in QML).
class AtalhoTelaIntent {
    Q_GADGET
    QML_VALUE_TYPE(atalhoTelaIntent)
    Q_PROPERTY(AtalhoTelaType::Valor tipo READ tipo CONSTANT)

public:
    AtalhoTelaIntent() = default;
    explicit constexpr AtalhoTelaIntent(AtalhoTelaType::Valor tipo) : m_tipo(tipo) {}

    constexpr AtalhoTelaType::Valor tipo() const { return m_tipo; }
    friend constexpr bool operator==(AtalhoTelaIntent a, AtalhoTelaIntent b) { return a.m_tipo == b.m_tipo; }
    friend constexpr bool operator!=(AtalhoTelaIntent a, AtalhoTelaIntent b) { return !(a == b); }

private:
    AtalhoTelaType::Valor m_tipo = AtalhoTelaType::Inserir;
};

// One entry of a key map: one function key alone, no modifier.
struct Atalho {
    QKeySequence tecla;
    AtalhoTelaIntent intent;
};

// The key maps of the list and form screens. Each call builds a new map; a screen keeps its own.
class AtalhosDesktopWeb : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AtalhosDesktopWeb* create(QQmlEngine*, QJSEngine*);

    // F2 inserir, F8 imprimir, F11 filtrar, in this order.
    static QList<Atalho> atalhosListaPage();
    // F9 excluir, F12 salvar, in this order.
    static QList<Atalho> atalhosPersistePage();

    // For QML: [{tecla: "F2", intent: AtalhoTelaIntent}, ...] in the map's order.
    Q_INVOKABLE static QVariantList getAtalhosListaPage();
    Q_INVOKABLE static QVariantList getAtalhosPersistePage();
    // The intent of one action, for screens and tests that raise an action by hand.
    Q_INVOKABLE static AtalhoTelaIntent intent(AtalhoTelaType::Valor tipo);
};
