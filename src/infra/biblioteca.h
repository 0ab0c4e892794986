#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Screen helpers shared by every page.
class Biblioteca : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Biblioteca* create(QQmlEngine*, QJSEngine*);

    // The window's width class: "xl" above 1200, "lg" above 992, "md" above 767, "sm" above 575,
    // "" up to 575. A width exactly on a limit belongs to the smaller class.
    Q_INVOKABLE static QString classeLargura(double largura);
    // A phone-sized window: the extra-small class.
    Q_INVOKABLE static bool isTelaPequena(double largura);
};
