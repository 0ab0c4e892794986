#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The logic of the server address screen: reads the stored address and port, and stores what changed.
class PageConfigIPLogica : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString endereco MEMBER endereco NOTIFY configuracaoChanged)
    Q_PROPERTY(QString porta MEMBER porta NOTIFY configuracaoChanged)
    Q_PROPERTY(bool lido READ lido NOTIFY configuracaoChanged)
    Q_PROPERTY(bool seguro MEMBER seguro NOTIFY configuracaoChanged)
    // A key is pinned for the address and port on screen.
    Q_PROPERTY(bool temChaveFixada READ temChaveFixada NOTIFY configuracaoChanged)

public:
    using QObject::QObject;

    // Fills the fields and the session from the store; the stored values become oldip and oldport.
    Q_INVOKABLE void getCredential();
    // Writes each field that differs from what was stored, then asks the screen to close.
    Q_INVOKABLE void salvaTudo();
    // Forgets the key trusted for the address and port on screen: the next login asks again.
    Q_INVOKABLE void limparChaveFixada();
    bool temChaveFixada() const;

    bool lido() const { return jaLido; }

signals:
    void configuracaoChanged();
    void fechar();

private:
    QString endereco;
    QString porta;
    QString oldip;
    QString oldport;
    bool seguro = false;
    bool oldseguro = false;
    bool jaLido = false;
};
