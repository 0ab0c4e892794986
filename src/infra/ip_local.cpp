/*
 * Picks the IPv4 address to show for this device. getLocalIpAddress gathers the system's
 * interfaces into plain name and address records, and escolherIpLocal chooses among them without
 * touching the system, so the choice can be run on a made-up list.
 */
#include "infra/ip_local.h"

#include <QNetworkInterface>

using namespace Qt::StringLiterals;

std::optional<QString> IpLocal::escolherIpLocal(const QList<InterfaceRede>& interfaces)
{
    // An interface without an IPv4 address (a virtual one, an unplugged cable) is not on the list.
    const auto primeiraQue = [&](auto&& serve) -> std::optional<QString> {
        // The list's order decides only between interfaces that pass the same test: with eth0
        // ahead of wlan0 and both holding addresses, wlan0 is still chosen, because its pass runs
        // earlier.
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

std::optional<QString> IpLocal::getLocalIpAddress()
{
    QList<InterfaceRede> interfaces;
    for (const QNetworkInterface& placa : QNetworkInterface::allInterfaces()) {
        InterfaceRede interfaceRede{placa.name(), {}};
        for (const QNetworkAddressEntry& entrada : placa.addressEntries()) {
            const QHostAddress endereco = entrada.ip();
            // IPv6 and loopback addresses are dropped here, so an interface that has only those
            // ends with an empty list and is not added.
            if (endereco.protocol() == QAbstractSocket::IPv4Protocol && !endereco.isLoopback())
                interfaceRede.enderecos.append(endereco.toString());
        }
        if (!interfaceRede.enderecos.isEmpty())
            interfaces.append(interfaceRede);
    }
    return escolherIpLocal(interfaces);
}
