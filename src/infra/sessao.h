#pragma once
#include "infra/direitos_modulos.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The process-wide values that the access screens fill and every other screen reads.
// Every value starts absent and is never cleared: a new login writes them again.
struct ValoresSessao {
    std::optional<QString> ipServidor;
    std::optional<QString> portaServidor;
    std::optional<QString> codigoUsuario;
    std::optional<QString> nomeUsuario;
    std::optional<QString> ipLocal;
    std::optional<QString> moduloEstoque;
    std::optional<QString> moduloProducao;
    std::optional<QString> moduloExpedicao;
    std::optional<QString> moduloDashboard;
};

class Sessao : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Absent values reach QML as null.
    Q_PROPERTY(QVariant ipServidor READ ipServidor NOTIFY valoresChanged)
    Q_PROPERTY(QVariant portaServidor READ portaServidor NOTIFY valoresChanged)
    Q_PROPERTY(QVariant codigoUsuario READ codigoUsuario NOTIFY valoresChanged)
    Q_PROPERTY(QVariant nomeUsuario READ nomeUsuario NOTIFY valoresChanged)
    Q_PROPERTY(QVariant ipLocal READ ipLocal NOTIFY valoresChanged)
    Q_PROPERTY(QVariant moduloEstoque READ moduloEstoque NOTIFY valoresChanged)
    Q_PROPERTY(QVariant moduloProducao READ moduloProducao NOTIFY valoresChanged)
    Q_PROPERTY(QVariant moduloExpedicao READ moduloExpedicao NOTIFY valoresChanged)
    Q_PROPERTY(QVariant moduloDashboard READ moduloDashboard NOTIFY valoresChanged)
    Q_PROPERTY(DireitosModulos direitos READ direitos NOTIFY valoresChanged)

public:
    static Sessao* instancia();
    static Sessao* create(QQmlEngine*, QJSEngine*);

    static const ValoresSessao& valores();
    // Changes one or more values at once and tells the screens once.
    static void alterar(const std::function<void(ValoresSessao&)>& mudanca);
    // Back to the state of a new process; for tests only.
    static void limparParaTeste();

    // The server ended the session (401): the window opens the login over the current screen, once
    // until the user has logged in again (retomar).
    static void avisarSessaoEncerrada();
    static void retomar();
    static bool aguardandoLogin();

    // Sets osAplicacao; run once when the start-up wait ends.
    Q_INVOKABLE void popularObjetosPrincipais();

    QVariant ipServidor() const { return comoVariant(valores().ipServidor); }
    QVariant portaServidor() const { return comoVariant(valores().portaServidor); }
    // Shown on screen: cut as every text of the server (the session keeps the code whole for postings).
    QVariant codigoUsuario() const { return comoTextoExibido(valores().codigoUsuario); }
    QVariant nomeUsuario() const { return comoTextoExibido(valores().nomeUsuario); }
    QVariant ipLocal() const { return comoVariant(valores().ipLocal); }
    QVariant moduloEstoque() const { return comoVariant(valores().moduloEstoque); }
    QVariant moduloProducao() const { return comoVariant(valores().moduloProducao); }
    QVariant moduloExpedicao() const { return comoVariant(valores().moduloExpedicao); }
    QVariant moduloDashboard() const { return comoVariant(valores().moduloDashboard); }
    // What the module rights let the user open.
    static DireitosModulos direitos() { return DireitosModulos(valores()); }

signals:
    void valoresChanged();
    void sessaoEncerrada();
    void sessaoRetomada();

private:
    Sessao() = default;
    static QVariant comoVariant(const std::optional<QString>& valor);
    static QVariant comoTextoExibido(const std::optional<QString>& valor);
};
