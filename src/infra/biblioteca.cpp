#include "infra/biblioteca.h"

#include <QNetworkInterface>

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

bool Biblioteca::moduloPermitido(const QVariant& codigo)
{
    return codigo.typeId() == QMetaType::QString && codigo.toString().startsWith(QLatin1Char('1'));
}

std::optional<QString> Biblioteca::escolherIpLocal(const QList<InterfaceRede>& interfaces)
{
    const auto primeiroDe = [&](const QString& nome) -> std::optional<QString> {
        for (const auto& i : interfaces)
            if (i.nome == nome && !i.enderecos.isEmpty())
                return i.enderecos.constFirst();
        return std::nullopt;
    };
    if (auto tun = primeiroDe(QStringLiteral("tun0")))
        return tun;
    if (auto wlan = primeiroDe(QStringLiteral("wlan0")))
        return wlan;
    for (const auto& i : interfaces) {
        if (i.nome == QLatin1String("tun0") || i.nome == QLatin1String("wlan0"))
            continue;
        // Only the first other interface counts, with or without an address.
        return i.enderecos.isEmpty() ? std::nullopt : std::optional<QString>(i.enderecos.constFirst());
    }
    return std::nullopt;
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
        // An interface with only loopback addresses is left out of the list altogether.
        if (!interfaceRede.enderecos.isEmpty() || !(placa.flags() & QNetworkInterface::IsLoopBack))
            interfaces.append(interfaceRede);
    }
    return escolherIpLocal(interfaces);
}
