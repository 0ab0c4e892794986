/*
 * Turns a window width into a class name, and derives the phone test, the padding and the
 * per-class values from that one classification, so their limits cannot drift apart.
 */
#include "infra/biblioteca.h"

Biblioteca* Biblioteca::create(QQmlEngine*, QJSEngine*)
{
    return new Biblioteca;
}

QString Biblioteca::classeLargura(double largura)
{
    if (largura > 1200)
        return u"xl"_qs;
    if (largura > 992)
        return u"lg"_qs;
    if (largura > 767)
        return u"md"_qs;
    if (largura > 575)
        return u"sm"_qs;
    return {};
}

bool Biblioteca::isTelaPequena(double largura)
{
    return classeLargura(largura).isEmpty();
}

QVariantMap Biblioteca::distanciaEntreColunasQuebraLinha(double largura)
{
    const bool pequena = isTelaPequena(largura);
    return {{u"superior"_qs, pequena ? 5 : 0}, {u"inferior"_qs, pequena ? 10 : 0}};
}

QVariant Biblioteca::valorPorClasseLargura(const QVariantMap& valores, double largura)
{
    // Ordered from smallest to largest, because the searches below step through neighbours by
    // index. At width 800 the class is "md", index 2: it tries "md", "sm", "", then "lg", "xl".
    static const QStringList classes{QString(), u"sm"_qs, u"md"_qs, u"lg"_qs, u"xl"_qs};
    const qsizetype atual = classes.indexOf(classeLargura(largura));
    for (qsizetype i = atual; i >= 0; --i)
        if (valores.contains(classes[i]))
            return valores.value(classes[i]);
    for (qsizetype i = atual + 1; i < classes.size(); ++i)
        if (valores.contains(classes[i]))
            return valores.value(classes[i]);
    return {};
}

bool Biblioteca::tecladoNaJanela()
{
    return qEnvironmentVariable("QT_IM_MODULE") == u"qtvirtualkeyboard"_qs;
}
