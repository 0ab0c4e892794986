#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Screen helpers for every page: the window's width class, whether it is phone-sized, the values
// chosen by class.
class Biblioteca : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Qt Virtual Keyboard draws the keyboard inside the window (Plataforma::escolherTeclado chose it).
    Q_PROPERTY(bool tecladoNaJanela READ tecladoNaJanela CONSTANT)

public:
    static Biblioteca* create(QQmlEngine*, QJSEngine*);

    // The window's width class: "xl" above 1200, "lg" above 992, "md" above 767, "sm" above 575,
    // "" up to 575. A width exactly on a limit belongs to the smaller class.
    Q_INVOKABLE static QString classeLargura(double largura);
    // A phone-sized window: the extra-small class.
    Q_INVOKABLE static bool isTelaPequena(double largura);
    // Padding of a field whose row wraps onto several lines on a phone: {"superior": 5, "inferior": 10}
    // in the extra-small class, both 0 in every other class.
    Q_INVOKABLE static QVariantMap distanciaEntreColunasQuebraLinha(double largura);
    // The value for the window's class in a map from class text ("", "sm", "md", "lg", "xl") to value;
    // a class missing from the map takes the nearest smaller class, then the nearest larger one.
    Q_INVOKABLE static QVariant valorPorClasseLargura(const QVariantMap& valores, double largura);
    static bool tecladoNaJanela();
};
