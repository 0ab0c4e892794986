// How the client ends, as its own process. Closing it while postings wait for a server that never
// answers ends it at once: the postings are abandoned, not awaited (the dispatch one on a socket of its
// own). "Sair" and closing the window end the session on a server with sessions first (the reference
// server refuses the old token afterwards), and leave a server that does not answer behind after 1 s;
// to a server without sessions nothing is sent. The exit status is 0 every time.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_ponta_a_ponta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {
// The client with a session open (token empty: without one) on the server at `porta`, ended by
// `comando` ("sair" or "fechar"); false when it did not end by itself with status 0.
bool encerrarCliente(const QString& porta, const QByteArray& token, const QByteArray& comando)
{
    QProcess cliente;
    cliente.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!token.isEmpty())
        ambiente.insert(u"NORVAK_TESTE_SESSAO"_qs, QString::fromLatin1(token));
    cliente.setProcessEnvironment(ambiente);
    cliente.start(QString::fromUtf8(NORVAK_CLIENTE_SESSAO), {porta});
    if (!cliente.waitForStarted())
        return false;
    QElapsedTimer relogio;
    relogio.start();
    cliente.write(comando + '\n');
    // The bound leaves room for a loaded machine; the time itself is printed.
    const bool terminou = cliente.waitForFinished(10000);
    qInfo() << "o cliente terminou" << relogio.elapsed() << "ms depois do pedido" << comando;
    if (!terminou)
        cliente.kill();
    return terminou && cliente.exitStatus() == QProcess::NormalExit && cliente.exitCode() == 0;
}
} // namespace

class TesteEncerramento : public QObject {
    Q_OBJECT
private slots:
    void fecharComLancamentosPendentes()
    {
        ServidorHttpTeste servidor;
        servidor.definirPadrao(RespostaRoteirizada::nenhuma());
        QProcess cliente;
        cliente.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        cliente.start(QString::fromUtf8(NORVAK_CLIENTE_PENDENTE), {servidor.portaTexto()});
        QVERIFY(cliente.waitForStarted());
        QVERIFY2(servidor.esperarRequisicoes(2, 60000), "os dois lançamentos não chegaram ao servidor");

        QElapsedTimer relogio;
        relogio.start();
        cliente.write("fechar\n");
        // Far below the postings' limit (30 s), which is what a waiting close would take; the bound
        // leaves room for a loaded machine, the time itself is printed.
        const bool terminou = cliente.waitForFinished(5000);
        qInfo() << "o cliente terminou" << relogio.elapsed() << "ms depois do pedido de fechar";
        if (!terminou)
            cliente.kill();
        QVERIFY(terminou);
        QCOMPARE(cliente.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cliente.exitCode(), 0);
        QVERIFY(!cliente.readAllStandardError().contains("concluído"));
    }

    // "Sair" on the main menu: the reference server hears the end of the session, and its token is
    // refused from then on.
    void sairEncerraASessaoNoServidor()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        QVERIFY(demo.servidor.entrar("gerente", "gerente"));
        QCOMPARE(demo.servidor.get("/se1/estoque?pLista=").status, 200);
        QVERIFY(encerrarCliente(QString::number(demo.servidor.porta()),
                                QByteArray::fromStdString(demo.servidor.sessao()), "sair"));
        QCOMPARE(demo.servidor.get("/se1/estoque?pLista=").status, 401);
    }

    // Closing the window with a server that never answers: the end of the session goes out, and the
    // client leaves without its answer.
    void fecharComServidorMudoSaiAssimMesmo()
    {
        ServidorHttpTeste servidor;
        servidor.definirPadrao(RespostaRoteirizada::nenhuma());
        QVERIFY(encerrarCliente(servidor.portaTexto(), "c2Vzc2Fv", "fechar"));
        QVERIFY(servidor.esperarRequisicoes(1));
        QCOMPARE(servidor.requisicoes()[0].linha, QByteArray("GET /se1/sair HTTP/1.1"));
        QCOMPARE(servidor.requisicoes()[0].cabecalho("Authorization"),
                 std::optional<QByteArray>("Bearer c2Vzc2Fv"));
    }

    // A server without sessions hears nothing from the client's end, by "Sair" or by the window.
    void semSessaoNadaVaiAoServidor_data()
    {
        QTest::addColumn<QByteArray>("comando");
        QTest::newRow("Sair") << QByteArray("sair");
        QTest::newRow("janela fechada") << QByteArray("fechar");
    }
    void semSessaoNadaVaiAoServidor()
    {
        QFETCH(QByteArray, comando);
        ServidorHttpTeste servidor;
        servidor.definirPadrao(RespostaRoteirizada::json("{}"));
        QVERIFY(encerrarCliente(servidor.portaTexto(), {}, comando));
        QCOMPARE(servidor.requisicoesAteAgora(), 0);
    }
};

NORVAK_TEST_MAIN(TesteEncerramento)
#include "tst_encerramento.moc"
