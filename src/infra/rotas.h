#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <span>

class QQmlEngine;
class QJSEngine;

// The named-route table: every navigation by name goes through definirRotas.
class Rotas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Rota {
        const char* nome;
        const char* pagina; // the QML file, relative to the module
    };

    static Rotas* create(QQmlEngine*, QJSEngine*);

    // Every route, in lookup order.
    static std::span<const Rota> tabela();

    // The QML file (relative to the module) of a route name, compared exactly and case-sensitively;
    // empty when the table does not know the name.
    static QString paginaDaRota(const QString& nome);

    // The page to push for a route name: {"pagina": url, "propriedades": {...}}. Only the name is read;
    // a name the table lacks, or whose screen is not in this build, gives the page-not-found screen.
    Q_INVOKABLE static QVariantMap definirRotas(const QString& nome);

    static QString urlDaPagina(const QString& arquivoRelativo);
};
