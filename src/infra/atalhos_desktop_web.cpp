/*
 * Keeps each key map once as a typed C++ list and derives the QML form from it through paraQml, so
 * both sides see the same keys in the same order. No state is held: each call builds its list
 * afresh.
 */
#include "infra/atalhos_desktop_web.h"

#include <QVariantMap>

namespace {
QVariantList paraQml(const QList<Atalho>& atalhos)
{
    // PortableText gives the same key name in every locale, so F2 reads as "F2" whatever the
    // system's language.
    QVariantList lista;
    for (const Atalho& atalho : atalhos)
        lista.append(QVariantMap{{u"tecla"_qs, atalho.tecla.toString(QKeySequence::PortableText)},
                                 {u"intent"_qs, QVariant::fromValue(atalho.intent)}});
    return lista;
}
} // namespace

AtalhosDesktopWeb* AtalhosDesktopWeb::create(QQmlEngine*, QJSEngine*)
{
    // Made without a parent: the QML engine owns the singleton that this factory returns.
    return new AtalhosDesktopWeb;
}

QList<Atalho> AtalhosDesktopWeb::atalhosListaPage()
{
    return {{QKeySequence(Qt::Key_F2), AtalhoTelaIntent(AtalhoTelaType::Inserir)},
            {QKeySequence(Qt::Key_F8), AtalhoTelaIntent(AtalhoTelaType::Imprimir)},
            {QKeySequence(Qt::Key_F11), AtalhoTelaIntent(AtalhoTelaType::Filtrar)}};
}

QList<Atalho> AtalhosDesktopWeb::atalhosPersistePage()
{
    return {{QKeySequence(Qt::Key_F9), AtalhoTelaIntent(AtalhoTelaType::Excluir)},
            {QKeySequence(Qt::Key_F12), AtalhoTelaIntent(AtalhoTelaType::Salvar)}};
}

QVariantList AtalhosDesktopWeb::getAtalhosListaPage()
{
    return paraQml(atalhosListaPage());
}

QVariantList AtalhosDesktopWeb::getAtalhosPersistePage()
{
    return paraQml(atalhosPersistePage());
}

AtalhoTelaIntent AtalhosDesktopWeb::intent(AtalhoTelaType::Valor tipo)
{
    return AtalhoTelaIntent(tipo);
}
