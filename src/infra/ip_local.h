#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The device's own IPv4 address, which the login puts in the session for the main menu's header.
class IpLocal {
public:
    // A network interface as the choice sees it: its name and its IPv4 addresses, loopback left out.
    struct InterfaceRede {
        QString nome;
        QStringList enderecos;
    };

    // Among the interfaces that have an address: "tun0" first, then "wlan0", then the first address
    // of the first other interface; absent when none has one.
    static std::optional<QString> escolherIpLocal(const QList<InterfaceRede>& interfaces);
    // The choice above over the system's interfaces.
    static std::optional<QString> getLocalIpAddress();
};
