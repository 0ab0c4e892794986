// The reference server over HTTPS with a throwaway certificate made here by openssl: a client that
// trusts that certificate logs in and reads, plain HTTP on the port gets nothing, and the
// fingerprint printed at start is the SHA-256 of the certificate's public key.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace norvak::teste;

namespace {

// openssl's standard output, or nothing when it failed.
std::optional<QByteArray> openssl(const QStringList& argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start("openssl", argumentos);
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        return std::nullopt;
    return processo.readAllStandardOutput();
}

// The fingerprint as the server must print it, computed by openssl and Qt alone: the PEM "PUBLIC
// KEY" is the Base64 of the DER SubjectPublicKeyInfo.
QString impressaoEsperada(const QString& certificado)
{
    const QByteArray pem = openssl({"x509", "-in", certificado, "-noout", "-pubkey"}).value_or("");
    QByteArray base64;
    for (const QByteArray& linha : pem.split('\n'))
        if (!linha.startsWith("-----"))
            base64 += linha.trimmed();
    const QByteArray hex =
        QCryptographicHash::hash(QByteArray::fromBase64(base64), QCryptographicHash::Sha256)
            .toHex()
            .toUpper();
    QStringList grupos;
    for (qsizetype i = 0; i < hex.size(); i += 4)
        grupos << QString::fromLatin1(hex.mid(i, 4));
    return grupos.join(' ');
}

} // namespace

class TesteServidorTls : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    QString certificado;
    QString chave;

private slots:
    void initTestCase()
    {
        certificado = pasta.filePath("certificado.pem");
        chave = pasta.filePath("chave.pem");
        QVERIFY(openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                         "-keyout", chave, "-out", certificado, "-days", "2", "-subj", "/CN=127.0.0.1",
                         "-addext", "subjectAltName=IP:127.0.0.1"}));
    }

    void httpsSomente()
    {
        BancosEmTeste bancos;
        ServidorEmTeste servidor(bancos.novo("tls"),
                                 {"--demo", "--tls-cert", certificado, "--tls-key", chave});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        QVERIFY2(servidor.saida().contains("https://127.0.0.1:"), qPrintable(servidor.saida()));

        const QString esperada = impressaoEsperada(certificado);
        QCOMPARE(esperada.size(), 16 * 4 + 15);
        QCOMPARE(servidor.impressaoDigital(), "Impressão digital da chave pública (SHA-256): " + esperada);

        // A client that trusts exactly this certificate, checking the name in it.
        httplib::Client seguro("https://127.0.0.1:" + std::to_string(servidor.porta()));
        seguro.set_ca_cert_path(certificado.toStdString());
        seguro.enable_server_certificate_verification(true);
        const auto login = seguro.Get(alvoLogin("gerente", "gerente").c_str());
        QVERIFY2(login, httplib::to_string(login.error()).c_str());
        QCOMPARE(login->status, 200);
        const auto sessao = nlohmann::json::parse(login->body).at("sessao").get<std::string>();
        seguro.set_bearer_token_auth(sessao);
        const auto lista = seguro.Get("/se1/estoque?pLista=");
        QVERIFY(lista);
        QCOMPARE(lista->status, 200);
        QVERIFY(nlohmann::json::parse(lista->body).size() > 10);

        // Plain HTTP on the TLS port gets no answer.
        httplib::Client simples("http://127.0.0.1:" + std::to_string(servidor.porta()));
        simples.set_read_timeout(10, 0);
        const auto semTls = simples.Get(alvoLogin("gerente", "gerente").c_str());
        QVERIFY(!semTls || semTls->status != 200);
    }

    // A list of many TLS records (its kept blocks are larger than one record, and are cut to fit)
    // arrives byte for byte as the same list over plain HTTP from a copy of the database.
    void listaGrandeInteiraSobreTls()
    {
        BancosEmTeste bancos;
        const QString banco = bancos.novo("grande");
        const QString copia = pasta.filePath("grande-copia.db");
        std::string http;
        {
            ServidorEmTeste simples(banco, {"--demo", "--demo-grande", "3000"});
            QVERIFY2(simples.ok(), qPrintable(simples.saida()));
            QVERIFY(simples.entrar("gerente", "gerente"));
            const auto lista = simples.get("/se1/estoque?pLista=");
            QCOMPARE(lista.status, 200);
            http = lista.corpo;
            QVERIFY(executarSql(banco, "VACUUM INTO '" + copia.toStdString() + "'"));
        }
        QVERIFY(http.size() > 20 * 16384);
        ServidorEmTeste seguro(copia, {"--tls-cert", certificado, "--tls-key", chave});
        QVERIFY2(seguro.ok(), qPrintable(seguro.saida()));
        QVERIFY(seguro.entrar("gerente", "gerente"));
        // The first answer builds the list, the second is the kept one.
        for (int vez = 0; vez < 2; ++vez) {
            const auto lista = seguro.get("/se1/estoque?pLista=");
            QCOMPARE(lista.status, 200);
            QCOMPARE(lista.corpo.size(), http.size());
            QVERIFY(lista.corpo == http);
        }
    }

    // What a client may agree on: TLS 1.3, and TLS 1.2 with ECDHE and an AEAD cipher, with an EC and an
    // RSA certificate; CBC with SHA-1 or SHA-256, static RSA or DHE key exchange, TLS 1.0 and 1.1 never.
    void suites_data()
    {
        QTest::addColumn<QString>("tipoChave");
        QTest::addColumn<QStringList>("cliente");
        QTest::addColumn<bool>("aceita");
        const auto caso = [](const char* nome, const char* tipo, const char* versao, const char* suite,
                             bool aceita) {
            QStringList cliente{versao};
            if (*suite)
                cliente << "-cipher" << suite;
            QTest::newRow(nome) << tipo << cliente << aceita;
        };
        caso("EC TLS 1.3", "ec", "-tls1_3", "", true);
        caso("EC ECDHE-ECDSA-AES128-GCM-SHA256", "ec", "-tls1_2", "ECDHE-ECDSA-AES128-GCM-SHA256", true);
        caso("EC ECDHE-ECDSA-AES256-GCM-SHA384", "ec", "-tls1_2", "ECDHE-ECDSA-AES256-GCM-SHA384", true);
        caso("EC ECDHE-ECDSA-CHACHA20-POLY1305", "ec", "-tls1_2", "ECDHE-ECDSA-CHACHA20-POLY1305", true);
        caso("EC ECDHE-ECDSA-AES128-SHA", "ec", "-tls1_2", "ECDHE-ECDSA-AES128-SHA", false);
        caso("EC ECDHE-ECDSA-AES256-SHA", "ec", "-tls1_2", "ECDHE-ECDSA-AES256-SHA", false);
        caso("EC ECDHE-ECDSA-AES128-SHA256", "ec", "-tls1_2", "ECDHE-ECDSA-AES128-SHA256", false);
        caso("EC TLS 1.1", "ec", "-tls1_1", "DEFAULT@SECLEVEL=0", false);
        caso("EC TLS 1.0", "ec", "-tls1", "DEFAULT@SECLEVEL=0", false);
        caso("RSA TLS 1.3", "rsa", "-tls1_3", "", true);
        caso("RSA ECDHE-RSA-AES128-GCM-SHA256", "rsa", "-tls1_2", "ECDHE-RSA-AES128-GCM-SHA256", true);
        caso("RSA ECDHE-RSA-CHACHA20-POLY1305", "rsa", "-tls1_2", "ECDHE-RSA-CHACHA20-POLY1305", true);
        caso("RSA AES128-GCM-SHA256 (RSA estático)", "rsa", "-tls1_2", "AES128-GCM-SHA256", false);
        caso("RSA AES256-GCM-SHA384 (RSA estático)", "rsa", "-tls1_2", "AES256-GCM-SHA384", false);
        caso("RSA DHE-RSA-AES128-GCM-SHA256", "rsa", "-tls1_2", "DHE-RSA-AES128-GCM-SHA256", false);
        caso("RSA ECDHE-RSA-AES128-SHA", "rsa", "-tls1_2", "ECDHE-RSA-AES128-SHA", false);
        caso("RSA TLS 1.0", "rsa", "-tls1", "DEFAULT@SECLEVEL=0", false);
    }
    void suites()
    {
        QFETCH(QString, tipoChave);
        QFETCH(QStringList, cliente);
        QFETCH(bool, aceita);
        const QString cert = pasta.filePath(tipoChave + ".pem");
        const QString key = pasta.filePath(tipoChave + "-chave.pem");
        if (!QFile::exists(cert))
            QVERIFY(
                openssl({"req", "-x509", "-newkey", tipoChave == "ec" ? "ec" : "rsa:2048", "-pkeyopt",
                         tipoChave == "ec" ? "ec_paramgen_curve:P-256" : "rsa_keygen_pubexp:65537", "-nodes",
                         "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"}));
        BancosEmTeste bancos;
        ServidorEmTeste servidor(bancos.novo("suites"), {"--tls-cert", cert, "--tls-key", key});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        QProcess processo;
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start("openssl",
                       QStringList{"s_client", "-connect", "127.0.0.1:" + QString::number(servidor.porta())} +
                           cliente);
        processo.closeWriteChannel();
        QVERIFY(processo.waitForFinished(30000));
        const QString saida = QString::fromLocal8Bit(processo.readAll());
        // An agreed handshake names its cipher; a refused one ends with "Cipher is (NONE)" or none at all.
        const bool acordado =
            processo.exitCode() == 0 && saida.contains(QRegularExpression("Cipher is [A-Z]"));
        QVERIFY2(acordado == aceita, qPrintable(saida.left(2000)));
        if (aceita && cliente.size() > 2)
            QVERIFY2(saida.contains("Cipher is " + cliente.last()), qPrintable(saida.left(2000)));
    }

    // A key that is not the certificate's, or a file that is missing, stops the server at start.
    void certificadoRecusado()
    {
        const QString outraChave = pasta.filePath("outra.pem");
        QVERIFY(openssl(
            {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", outraChave}));
        for (const QStringList& tls :
             {QStringList{"--tls-cert", certificado, "--tls-key", outraChave},
              QStringList{"--tls-cert", pasta.filePath("nao.pem"), "--tls-key", chave},
              QStringList{"--tls-cert", certificado}}) {
            QProcess processo;
            processo.start(executavelServidor(),
                           QStringList{"--port", "0", "--db", pasta.filePath("recusa.db")} + tls);
            QVERIFY(processo.waitForFinished(60000));
            QVERIFY2(processo.exitCode() != 0, qPrintable(tls.join(' ')));
            QVERIFY(!processo.readAllStandardOutput().contains("escutando"));
        }
    }
};

QTEST_GUILESS_MAIN(TesteServidorTls)
#include "tst_servidor_tls.moc"
