#include "infra/biblioteca.h"

#include <QNetworkInterface>

using namespace Qt::StringLiterals;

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

std::optional<QString> Biblioteca::escolherIpLocal(const QList<InterfaceRede>& interfaces)
{
    // An interface without an IPv4 address (a virtual one, an unplugged cable) is not on the list.
    const auto primeiraQue = [&](auto&& serve) -> std::optional<QString> {
        for (const auto& i : interfaces)
            if (!i.enderecos.isEmpty() && serve(i.nome))
                return i.enderecos.constFirst();
        return std::nullopt;
    };
    if (auto tun = primeiraQue([](const QString& nome) { return nome == "tun0"_L1; }))
        return tun;
    if (auto wlan = primeiraQue([](const QString& nome) { return nome == "wlan0"_L1; }))
        return wlan;
    return primeiraQue([](const QString& nome) { return nome != "tun0"_L1 && nome != "wlan0"_L1; });
}

std::optional<QString> Biblioteca::getLocalIpAddress()
{
    QList<InterfaceRede> interfaces;
    for (const QNetworkInterface& placa : QNetworkInterface::allInterfaces()) {
        InterfaceRede interfaceRede{placa.name(), {}};
        for (const QNetworkAddressEntry& entrada : placa.addressEntries()) {
            const QHostAddress endereco = entrada.ip();
            if (endereco.protocol() == QAbstractSocket::IPv4Protocol && !endereco.isLoopback())
                interfaceRede.enderecos.append(endereco.toString());
        }
        if (!interfaceRede.enderecos.isEmpty())
            interfaces.append(interfaceRede);
    }
    return escolherIpLocal(interfaces);
}
