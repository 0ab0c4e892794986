/*
 * Checks which address IpLocal picks as the machine's own. Invented interface lists go through
 * escolherIpLocal, which makes the ranking testable on any machine: tun0 first, then wlan0, then
 * the first other interface that has an address. A last test runs the real lookup, where only a
 * loopback result is wrong.
 */
#include "apoio/apoio_teste.h"

#include "infra/ip_local.h"

#include <QApplication>
#include <QHostAddress>
#include <QTest>

using InterfaceRede = IpLocal::InterfaceRede;

class TesteIpLocal : public QObject {
    Q_OBJECT
private slots:
    void ipLocal_data()
    {
        QTest::addColumn<QList<InterfaceRede>>("interfaces");
        QTest::addColumn<QString>("esperado"); // empty: absent
        // Two addresses on one interface: the "so cabo" row expects the first, 10.0.0.5.
        const InterfaceRede eth{u"eth0"_qs, {u"10.0.0.5"_qs, u"10.0.0.6"_qs}};
        const InterfaceRede wlan{u"wlan0"_qs, {u"192.168.0.15"_qs}};
        const InterfaceRede tun{u"tun0"_qs, {u"172.16.0.2"_qs}};
        const InterfaceRede semEndereco{u"enp3s0"_qs, {}};
        QTest::newRow("cabo e wlan0") << QList{eth, wlan} << "192.168.0.15";
        QTest::newRow("tun0 ganha") << QList{eth, wlan, tun} << "172.16.0.2";
        QTest::newRow("so cabo") << QList{eth} << "10.0.0.5";
        QTest::newRow("nenhuma") << QList<InterfaceRede>{} << "";
        // Interfaces as a system lists them, the virtual ones without IPv4 first.
        const InterfaceRede virtualSemIpv4{u"veth1a2b"_qs, {}};
        QTest::newRow("primeira outra sem IPv4") << QList{semEndereco, eth} << "10.0.0.5";
        QTest::newRow("virtuais sem IPv4 antes do cabo")
            << QList{virtualSemIpv4, semEndereco, eth, wlan} << "192.168.0.15";
        // Rank beats position: tun0 comes last in the list and still wins over eth0 and wlan0.
        QTest::newRow("virtuais sem IPv4, tun0 por ultimo")
            << QList{virtualSemIpv4, eth, wlan, tun} << "172.16.0.2";
        QTest::newRow("so sem IPv4") << QList{virtualSemIpv4, semEndereco} << "";
        // A preferred name without an address does not end the search: wlan0 is passed over and
        // eth0 supplies 10.0.0.5.
        QTest::newRow("wlan0 sem IPv4")
            << QList{semEndereco, InterfaceRede{u"wlan0"_qs, {}}, eth} << "10.0.0.5";
        QTest::newRow("tun0 sem endereco") << QList{InterfaceRede{u"tun0"_qs, {}}, eth} << "10.0.0.5";
        // Names are compared with case, so "WLAN0" is just another interface and the real wlan0
        // wins.
        QTest::newRow("nome exato") << QList{InterfaceRede{u"WLAN0"_qs, {u"1.2.3.4"_qs}}, wlan}
                                    << "192.168.0.15";
    }
    void ipLocal()
    {
        QFETCH(QList<InterfaceRede>, interfaces);
        QFETCH(QString, esperado);
        const auto ip = IpLocal::escolherIpLocal(interfaces);
        QCOMPARE(ip.value_or(QString()), esperado);
        // Separates "no address" from an empty string, which the comparison above treats alike.
        QCOMPARE(ip.has_value(), !esperado.isEmpty());
    }

    // The real interface list gives an address or nothing, never a loopback one.
    void ipLocalDaMaquina()
    {
        const auto ip = IpLocal::getLocalIpAddress();
        // A machine without a usable network gives nothing, and that passes too.
        if (ip)
            QVERIFY(!QHostAddress(*ip).isLoopback());
    }
};

NORVAK_TEST_MAIN(TesteIpLocal)
#include "tst_ip_local.moc"
