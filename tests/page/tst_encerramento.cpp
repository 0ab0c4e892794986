// Closing the client while postings wait for a server that never answers ends the process at once:
// the postings are abandoned, not awaited (the dispatch one on a socket of its own).
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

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
};

NORVAK_TEST_MAIN(TesteEncerramento)
#include "tst_encerramento.moc"
