#include "infra/biblioteca.h"

Biblioteca* Biblioteca::create(QQmlEngine*, QJSEngine*) { return new Biblioteca; }

QString Biblioteca::classeLargura(double largura)
{
    if (largura > 1200)
        return QStringLiteral("xl");
    if (largura > 992)
        return QStringLiteral("lg");
    if (largura > 767)
        return QStringLiteral("md");
    if (largura > 575)
        return QStringLiteral("sm");
    return {};
}

bool Biblioteca::isTelaPequena(double largura) { return classeLargura(largura).isEmpty(); }
