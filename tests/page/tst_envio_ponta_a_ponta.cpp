// A stock movement through the real form's logic to the reference server with sessions, through a
// proxy that cuts the connection once the server has booked the movement and started to answer: the
// form tries again with the same key, closes as registered, and the server booked the movement once.
#include "apoio/apoio_teste.h"
#include "apoio/proxy_corte.h"
#include "apoio_lista.h"
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include "page/estoque/estoque_persiste_page_logica.h"
#include "service/envio_lancamento.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace norvak::teste;

class TesteEnvioPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    // The pauses are shared by the whole process, so they go back to their defaults here and not
    // at the end of the test, where a failed check would return before reaching the reset.
    void cleanup() { EnvioLancamento::pausas() = {}; }

    void respostaCortadaRegistraUmaVez()
    {
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(u"erp.db"_qs);
        ServidorEmTeste servidor(banco, {u"--demo"_qs});
        QVERIFY(servidor.ok());
        const auto login = servidor.get(alvoLogin("gerente", "gerente")).json();
        QVERIFY(login.is_object() && login.contains("sessao"));
        // Picks the lowest material number of stock 1 from the server's own database, so the test
        // does not rest on how the demo data is numbered.
        const std::int64_t material =
            contarSql(banco, "SELECT min(material) FROM material WHERE estoque = 1");
        const std::string sqlSaldo =
            "SELECT saldo_milli FROM material WHERE material = " + std::to_string(material);
        const std::int64_t antes = contarSql(banco, sqlSaldo);

        // The login above went straight to the server. From here on the client knows only the
        // proxy's port, so the posting has to cross the cut.
        ProxyCorte proxy(quint16(servidor.porta()), 1);
        const QString porta = QString::number(proxy.porta());
        ApoioLista::apontarPara(porta);
        Sessao::alterar([&](ValoresSessao& s) {
            s.codigoUsuario = QString::fromStdString(login["codigousuario"].get<std::string>());
        });
        auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
        conexao->setToken(QByteArray::fromStdString(login["sessao"].get<std::string>()));
        ConexaoServidor::abrirSessao(conexao);
        // Set before the save starts, so that the wait ahead of the new attempt takes little of
        // the test's time.
        EnvioLancamento::pausas().primeira = std::chrono::milliseconds(50);

        EstoquePersistePageLogica tela;
        tela.setConexao(conexao.get());
        // The database keeps thousandths and the form takes units: 12500 there is 12.5 here.
        tela.setRegistro(
            QVariant::fromValue(ApoioLista::material(material, double(antes) / 1000, 0, u"X"_qs)));
        tela.editarQuantidade(5);
        tela.editarObservacao(u"CORTADA"_qs);
        // Both spies must exist before the save, or a signal sent early would be missed.
        QSignalSpy concluido(&tela, &PersistePageLogica::concluido);
        QSignalSpy erro(&tela, &PersistePageLogica::avisarErro);
        tela.executarSalvamento();
        QVERIFY(concluido.wait(30000));
        QCOMPARE(erro.size(), 0);
        QCOMPARE(proxy.cortadas(), 1);
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = 'CORTADA'"),
                 std::int64_t(1));
        // Five units are 5000 thousandths; a movement booked twice would show as 10000 more.
        QCOMPARE(contarSql(banco, sqlSaldo), antes + 5000);
    }
};

NORVAK_TEST_MAIN(TesteEnvioPontaAPonta)
#include "tst_envio_ponta_a_ponta.moc"
