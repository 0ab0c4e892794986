// The outbox survives a crash: a client process keeps 10 000 postings and starts sending them to the
// reference server (with sessions), and is killed with SIGKILL in the middle. Started again (here, on
// the same folder and session), it sends the rest: every posting is booked exactly once, in the order
// it was kept, the one that was on its way at the kill included.
#include "apoio/apoio_teste.h"
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include "infra/sessao.h"
#include "service/conexao_servidor.h"
#include "service/fila_lancamentos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace norvak::teste;

class TesteFilaAposQueda : public QObject {
    Q_OBJECT

private slots:
    void dezMilGuardadosMortosEEnviadosUmaVezEmOrdem()
    {
        constexpr int total = 10000;
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(u"erp.db"_qs);
        ServidorEmTeste servidor(banco, {u"--demo"_qs});
        QVERIFY(servidor.ok());
        const auto login = servidor.get(alvoLogin("gerente", "gerente")).json();
        QVERIFY(login.is_object() && login.contains("sessao"));
        const QString usuario = QString::fromStdString(login["codigousuario"].get<std::string>());
        const QByteArray sessao = QByteArray::fromStdString(login["sessao"].get<std::string>());
        const std::int64_t material =
            contarSql(banco, "SELECT min(material) FROM material WHERE estoque = 1");
        QVERIFY(material > 0);
        const std::string marcados = "SELECT count(*) FROM movimento WHERE observacao LIKE 'F%'";

        QProcess cliente;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"NORVAK_TESTE_SESSAO"_qs, QString::fromLatin1(sessao));
        cliente.setProcessEnvironment(ambiente);
        cliente.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString filaDoCliente = pasta.filePath(u"fila"_qs);
        QVERIFY(QDir().mkpath(filaDoCliente));
        cliente.start(QString::fromLatin1(NORVAK_CLIENTE_FILA),
                      {filaDoCliente, QString::number(servidor.porta()), usuario, QString::number(material),
                       QString::number(total)});
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(cliente.waitForStarted());
        QByteArray saida; // kept whole: each look takes what has arrived
        QTRY_VERIFY_WITH_TIMEOUT((saida += cliente.readAllStandardOutput()).contains("guardados"), 600000);
        qInfo("%d lançamentos guardados em %lld ms", total, relogio.restart());
        // Killed while it sends, some hundreds in.
        QTRY_VERIFY_WITH_TIMEOUT(contarSql(banco, marcados) >= 300, 120000);
        ::kill(pid_t(cliente.processId()), SIGKILL);
        QVERIFY(cliente.waitForFinished());
        QCOMPARE(cliente.exitStatus(), QProcess::CrashExit);
        const std::int64_t antes = contarSql(banco, marcados);
        QVERIFY2(antes < total, "o cliente terminou de enviar antes de morrer: nada a conferir");

        Sessao::alterar([&](ValoresSessao& s) {
            s.ipServidor = u"127.0.0.1"_qs;
            s.portaServidor = QString::number(servidor.porta());
            s.codigoUsuario = usuario;
        });
        auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, QString::number(servidor.porta()));
        conexao->setToken(sessao);
        ConexaoServidor::abrirSessao(conexao);
        FilaLancamentos* fila = FilaLancamentos::instancia();
        QVERIFY(fila->abrir(filaDoCliente, conexao));
        // What waits is what the server had not booked, and at most the one that was on its way: booked,
        // but its answer never reached the killed client. It goes again with its key.
        const int aguardando = fila->aguardando();
        QVERIFY2(aguardando == total - antes || aguardando == total - antes + 1,
                 qPrintable(QString::number(aguardando)));
        QTRY_COMPARE_WITH_TIMEOUT(fila->aguardando(), 0, 600000);
        qInfo("%lld enviados antes da morte, o resto depois; todos em %lld ms", qint64(antes),
              relogio.elapsed());
        QCOMPARE(fila->separados(), 0);

        std::vector<std::string> esperadas;
        for (int i = 1; i <= total; ++i)
            esperadas.push_back(u"F%1"_qs.arg(i, 5, 10, QLatin1Char('0')).toStdString());
        QCOMPARE(textosSql(banco, "SELECT observacao FROM movimento WHERE observacao LIKE 'F%' ORDER BY id"),
                 esperadas);
        fila->fechar();
    }
};

NORVAK_TEST_MAIN(TesteFilaAposQueda)
#include "tst_fila_apos_queda.moc"
