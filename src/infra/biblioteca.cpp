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

QVariantMap Biblioteca::distanciaEntreColunasQuebraLinha(double largura)
{
    const bool pequena = isTelaPequena(largura);
    return {{QStringLiteral("superior"), pequena ? 5 : 0}, {QStringLiteral("inferior"), pequena ? 10 : 0}};
}

QVariant Biblioteca::valorPorClasseLargura(const QVariantMap& valores, double largura)
{
    static const QStringList classes{QString(), QStringLiteral("sm"), QStringLiteral("md"), QStringLiteral("lg"),
                                     QStringLiteral("xl")};
    const qsizetype atual = classes.indexOf(classeLargura(largura));
    for (qsizetype i = atual; i >= 0; --i)
        if (valores.contains(classes[i]))
            return valores.value(classes[i]);
    for (qsizetype i = atual + 1; i < classes.size(); ++i)
        if (valores.contains(classes[i]))
            return valores.value(classes[i]);
    return {};
}
