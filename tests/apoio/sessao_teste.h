#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

// What QML tests need to arrange and inspect that the screens themselves only read:
// the session values and the preferences store. Registered as the singleton NorvakTeste.SessaoTeste.
class SessaoTeste : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Back to the state of a new process: no session value, no stored preference.
    Q_INVOKABLE void limpar();
    // A session value by its name (ipServidor, moduloEstoque, ...); null makes it absent.
    Q_INVOKABLE void definir(const QString& nome, const QVariant& valor);
    Q_INVOKABLE QVariant valor(const QString& nome) const;
    Q_INVOKABLE void definirEmpresa(const QString& nome);
    // Preferences: an absent key reads as null.
    Q_INVOKABLE void gravarPreferencia(const QString& chave, const QString& valor);
    Q_INVOKABLE QVariant lerPreferencia(const QString& chave) const;
    Q_INVOKABLE void apagarPreferencia(const QString& chave);

    static void registrar();
};
