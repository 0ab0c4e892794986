#pragma once
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// A pt_BR number format with a fixed number of decimals: "." between thousands, "," before the
// decimals, a leading minus for negatives, rounded to the decimals shown.
class FormatoNumero {
public:
    explicit FormatoNumero(int casasDecimais) : casas(casasDecimais) {}
    QString formatar(double valor) const;

private:
    int casas;
};

// Process-wide constants: the company of the logged-in user, the platform kind and the number formats.
class Constantes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // As shown on screen: cut as every text of the server.
    Q_PROPERTY(QString nomeEmpresaNova READ nomeEmpresaExibido NOTIFY alteradas)
    Q_PROPERTY(QString osAplicacao READ osAplicacao NOTIFY alteradas)

public:
    static Constantes* instancia();
    static Constantes* create(QQmlEngine*, QJSEngine*);

    static const QLocale& localeBrasil();
    static const FormatoNumero& formatoDecimalValor();       // "#,##0.00"
    static const FormatoNumero& formatoDecimalQuantidade3(); // "#,##0.000"
    static const FormatoNumero& formatoNumeroInteiro();      // "#,##0"

    // Reading either before it was set is a program error: it is logged and reads as "".
    static QString nomeEmpresaNova();
    QString nomeEmpresaExibido() const;
    static QString osAplicacao();
    static void setNomeEmpresaNova(const QString& nome);
    static void setOsAplicacao(const QString& os);
    static void limparParaTeste();

    Q_INVOKABLE QString formatarValor(double valor) const { return formatoDecimalValor().formatar(valor); }
    Q_INVOKABLE QString formatarQuantidade3(double valor) const
    {
        return formatoDecimalQuantidade3().formatar(valor);
    }
    Q_INVOKABLE QString formatarInteiro(double valor) const { return formatoNumeroInteiro().formatar(valor); }
    // Money as the screens show it: "R$ " and the value format.
    Q_INVOKABLE QString formatarDinheiro(double valor) const
    {
        return u"R$ "_qs + formatoDecimalValor().formatar(valor);
    }

signals:
    void alteradas();

private:
    Constantes() = default;
};
