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

public:
    using QObject::QObject;

    // Fills the fields and the session from the store; the stored values become oldip and oldport.
    Q_INVOKABLE void getCredential();
    // Writes each field that differs from what was stored, then asks the screen to close.
    Q_INVOKABLE void salvaTudo();

    bool lido() const { return jaLido; }

signals:
    void configuracaoChanged();
    void fechar();

private:
    QString endereco;
    QString porta;
    QString oldip;
    QString oldport;
    bool jaLido = false;
};
