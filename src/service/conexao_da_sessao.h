#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class ConexaoServidor;
Q_MOC_INCLUDE("service/conexao_servidor.h")

// The session's connection as QML sees it: every screen that talks to the server is handed
// `ConexaoDaSessao.atual` when it is made, and follows it when a new login replaces it.
class ConexaoDaSessao : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ConexaoServidor* atual READ atual NOTIFY atualChanged)

public:
    static ConexaoDaSessao* instancia();
    static ConexaoDaSessao* create(QQmlEngine*, QJSEngine*);

    // ConexaoServidor::daSessao(), made when first asked for.
    static ConexaoServidor* atual();
    // The session's connection was replaced or forgotten (ConexaoServidor).
    static void avisarMudanca();

signals:
    void atualChanged();

private:
    ConexaoDaSessao() = default;
};
