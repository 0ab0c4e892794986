// The folder of one user on one server: whatever the user's code or the server's address holds, it
// stays under the application's data, and two users or two servers never share one.
#include "apoio/apoio_teste.h"

#include "infra/pasta_local.h"
#include "service/conexao_servidor.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestePastaLocal : public QObject {
    Q_OBJECT
    QTemporaryDir m_base;

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        PastaLocal::definirBaseParaTeste(m_base.path());
    }

    void ficaDentroDaBase_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("usuario");
        QTest::newRow("comum") << u"192.168.0.10"_qs << u"8080"_qs << u"7"_qs;
        QTest::newRow("usuario sobe") << u"h"_qs << u"1"_qs << u"../../.."_qs;
        QTest::newRow("host sobe") << u".."_qs << u".."_qs << u".."_qs;
        QTest::newRow("barras") << u"a/b"_qs << u"1"_qs << u"/etc\\x"_qs;
        QTest::newRow("vazio") << QString() << QString() << QString();
    }
    void ficaDentroDaBase()
    {
        QFETCH(QString, host);
        QFETCH(QString, porta);
        QFETCH(QString, usuario);
        const auto pasta = PastaLocal::de(host, porta, usuario);
        QVERIFY(pasta);
        const QString base = QDir(m_base.path()).canonicalPath();
        const QString real = QDir(*pasta).canonicalPath();
        QVERIFY2(real.startsWith(base + u"/servidores/"_qs), qPrintable(real));
        QCOMPARE(real.count(u'/'), base.count(u'/') + 3);
    }

    void umaPorUsuarioEServidor()
    {
        const auto a = PastaLocal::de(u"h"_qs, u"1"_qs, u"a"_qs);
        QVERIFY(a);
        QCOMPARE(PastaLocal::de(u"h"_qs, u"1"_qs, u"a"_qs), a);
        QVERIFY(PastaLocal::de(u"h"_qs, u"1"_qs, u"b"_qs) != a);
        QVERIFY(PastaLocal::de(u"h"_qs, u"2"_qs, u"a"_qs) != a);
        // The address is one part: a colon typed in the host cannot make it another server's folder.
        QVERIFY(PastaLocal::de(u"h:1"_qs, u""_qs, u"a"_qs) != a);
    }

    // A connection has a folder once the login has told it its user.
    void daConexaoSoDepoisDoLogin()
    {
        const auto conexao = ConexaoServidor::criar(false, u"h"_qs, u"1"_qs);
        QVERIFY(!conexao->pastaLocal());
        conexao->setUsuario(u"a"_qs);
        QCOMPARE(conexao->pastaLocal(), PastaLocal::de(u"h"_qs, u"1"_qs, u"a"_qs));
    }
};

NORVAK_TEST_MAIN(TestePastaLocal)
#include "tst_pasta_local.moc"
