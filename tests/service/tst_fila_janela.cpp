// The outbox sends several kept postings at once to a server with sessions, keeping the order in which
// they were kept for each thing they change. Against the scriptable server, whose answers are held back:
// the first window goes out whole, one posting per material, and a later posting on a material still on
// its way waits for its answer. Against the reference server: postings on two materials interleaved
// are booked in their order on each material, one refused in the middle of a window is set aside alone,
// and the server killed in the middle of a window and started again books every posting exactly once.
#include "apoio/apoio_teste.h"
#include "apoio/entrada_guardada.h"
#include "apoio/servidor_http_teste.h"
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include "infra/sessao.h"
#include "service/fila_lancamentos.h"
#include "service/service_base.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace norvak::teste;

namespace {
LancamentoGuardado lancamento(qint64 material, const QString& observacao)
{
    return ApoioTeste::entradaGuardada(material, observacao, u"1"_qs);
}

QByteArray alvoEstoque(qint64 material)
{
    return "/se1/estoque?pRegistro=" + QByteArray::number(material);
}

// The session's connection to that port with that session, as a login leaves it.
std::shared_ptr<ConexaoServidor> entrarNaPorta(const QString& porta, const QByteArray& sessao,
                                               const QString& usuario = u"1"_qs)
{
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
        s.codigoUsuario = usuario;
    });
    auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
    conexao->setToken(sessao);
    ConexaoServidor::abrirSessao(conexao);
    return conexao;
}

// A material's postings as the server's database booked them, in order.
std::vector<std::string> naOrdemDoServidor(const QString& banco, qint64 material, const std::string& marca)
{
    return textosSql(banco, "SELECT observacao FROM movimento WHERE material = " + std::to_string(material) +
                                " AND observacao LIKE '" + marca + "%' ORDER BY id");
}
} // namespace

class TesteFilaJanela : public QObject {
    Q_OBJECT
    FilaLancamentos* fila = FilaLancamentos::instancia();
    QTemporaryDir pasta;

private slots:
    void cleanup()
    {
        fila->fechar();
        ServiceBase::redefinirParaTeste();
        // The next test's outbox starts empty.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
    }

    void janelaUmPorMaterialEOSeguinteEsperaAResposta()
    {
        ServidorHttpTeste servidor;
        servidor.definirPadrao(RespostaRoteirizada::json("[]").retida());
        const auto conexao = entrarNaPorta(servidor.portaTexto(), "tok");
        servidor.fecharPorta();
        QVERIFY(fila->abrir(pasta.path(), conexao));
        // Material 1 three times, among six others.
        const QList<qint64> materiais{1, 1, 2, 3, 4, 1, 5, 6, 7};
        for (int i = 0; i < materiais.size(); ++i)
            QVERIFY(fila->guardar(lancamento(materiais[i], u"J%1"_qs.arg(i))));
        QVERIFY(servidor.reabrirPorta());
        fila->enviarAgora();

        // The first window: six at once, one per material, those behind material 1's first one waiting.
        QVERIFY(servidor.esperarRequisicoes(6));
        QCOMPARE(servidor.requisicoesAteAgora(), 6);
        QList<QByteArray> primeiros;
        for (const auto& r : servidor.requisicoes())
            primeiros.append(r.alvo());
        QCOMPARE(primeiros.count(alvoEstoque(1)), 1);
        QCOMPARE(QSet<QByteArray>(primeiros.begin(), primeiros.end()),
                 (QSet<QByteArray>{alvoEstoque(1), alvoEstoque(2), alvoEstoque(3), alvoEstoque(4),
                                   alvoEstoque(5), alvoEstoque(6)}));
        QCOMPARE(fila->aguardando(), int(materiais.size()));

        // Each answer lets the next go: material 1's postings one after another, in their order.
        QTRY_VERIFY((servidor.soltarRetidas(), fila->aguardando() == 0));
        QCOMPARE(servidor.requisicoes().size(), materiais.size());
        QList<QByteArray> doMaterial1;
        for (const auto& r : servidor.requisicoes())
            if (r.alvo() == alvoEstoque(1))
                doMaterial1.append(r.corpo);
        QCOMPARE(doMaterial1.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(doMaterial1[i].contains(u"J%1"_qs.arg(QList<int>{0, 1, 5}[i]).toUtf8()));
        QCOMPARE(fila->separados(), 0);
        QVERIFY(!fila->enviando());
    }

    // Two materials interleaved, and one posting the server refuses (a material it does not know) in the
    // middle: that one alone is set aside with the server's reason; every other one is booked once, in
    // the order it was kept on its material.
    void doisMateriaisEmOrdemEUmaRecusaNoMeio()
    {
        QTemporaryDir dados;
        const QString banco = dados.filePath(u"erp.db"_qs);
        ServidorEmTeste servidor(banco, {u"--demo"_qs});
        QVERIFY(servidor.ok());
        QVERIFY(servidor.entrar("gerente", "gerente"));
        const auto conexao =
            entrarNaPorta(QString::number(servidor.porta()), QByteArray::fromStdString(servidor.sessao()));
        QVERIFY(fila->abrir(pasta.path(), conexao));
        constexpr int porMaterial = 150;
        std::vector<std::string> esperadas1001, esperadas2001;
        for (int i = 0; i < porMaterial; ++i) {
            const QString a = u"K%1A"_qs.arg(i, 3, 10, QLatin1Char('0'));
            const QString b = u"K%1B"_qs.arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(fila->guardar(lancamento(1001, a)));
            esperadas1001.push_back(a.toStdString());
            if (i == porMaterial / 2)
                QVERIFY(fila->guardar(lancamento(99999999, u"KRECUSADO"_qs)));
            QVERIFY(fila->guardar(lancamento(2001, b)));
            esperadas2001.push_back(b.toStdString());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        fila->enviarAgora();
        QTRY_VERIFY_WITH_TIMEOUT(fila->aguardando() == 0 && !fila->enviando(), 120000);

        QCOMPARE(fila->separados(), 1);
        const auto separados = fila->listar(0);
        QCOMPARE(separados.size(), 1);
        QCOMPARE(separados[0].resumo, u"KRECUSADO"_qs);
        QCOMPARE(separados[0].estado, LancamentoGuardado::Estado::Recusado);
        QCOMPARE(separados[0].motivo, u"Material não encontrado"_qs);
        QCOMPARE(naOrdemDoServidor(banco, 1001, "K"), esperadas1001);
        QCOMPARE(naOrdemDoServidor(banco, 2001, "K"), esperadas2001);
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao LIKE 'K%'"),
                 2 * porMaterial);
    }

    // The server killed while windows are on their way, then started again: postings booked whose
    // answer was lost go again with their keys and get the kept answer; each posting is booked once,
    // in its order on its material.
    void servidorMortoNoMeioDaJanela()
    {
        QTemporaryDir dados;
        const QString banco = dados.filePath(u"erp.db"_qs);
        auto servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{u"--demo"_qs});
        QVERIFY(servidor->ok());
        QVERIFY(servidor->entrar("gerente", "gerente"));
        const QByteArray sessao = QByteArray::fromStdString(servidor->sessao());
        const auto conexao = entrarNaPorta(QString::number(servidor->porta()), sessao);
        QVERIFY(fila->abrir(pasta.path(), conexao));
        constexpr int total = 2000;
        const QList<qint64> materiais{1001, 1002, 1003, 2001, 2002, 2003, 2004, 2005};
        QHash<qint64, std::vector<std::string>> esperadas;
        for (int i = 0; i < total; ++i) {
            const qint64 material = materiais[(i * 7 + i / 3) % materiais.size()];
            const QString marca = u"Q%1"_qs.arg(i, 4, 10, QLatin1Char('0'));
            QVERIFY(fila->guardar(lancamento(material, marca)));
            esperadas[material].push_back(marca.toStdString());
        }
        const std::string marcados = "SELECT count(*) FROM movimento WHERE observacao LIKE 'Q%'";
        fila->enviarAgora();
        QTRY_VERIFY_WITH_TIMEOUT(contarSql(banco, marcados) >= 100, 120000);
        servidor->matar();
        // Those on their way come back without an answer; nothing more goes.
        QTRY_VERIFY_WITH_TIMEOUT(!fila->enviando(), 120000);
        const std::int64_t antes = contarSql(banco, marcados);
        QVERIFY2(antes < total, "tudo enviado antes da queda: nada a conferir");
        QVERIFY(fila->aguardando() >= total - antes);
        QCOMPARE(fila->separados(), 0);

        servidor = std::make_unique<ServidorEmTeste>(banco);
        QVERIFY(servidor->ok());
        // The session survives the restart; the server is on another port now, as after a new login.
        const auto novaConexao = entrarNaPorta(QString::number(servidor->porta()), sessao);
        QVERIFY(fila->abrir(pasta.path(), novaConexao));
        QTRY_VERIFY_WITH_TIMEOUT(fila->aguardando() == 0 && !fila->enviando(), 300000);
        QCOMPARE(fila->separados(), 0);
        QCOMPARE(contarSql(banco, marcados), total);
        QCOMPARE(
            contarSql(banco, "SELECT count(DISTINCT observacao) FROM movimento WHERE observacao LIKE 'Q%'"),
            total);
        for (const qint64 material : materiais)
            QCOMPARE(naOrdemDoServidor(banco, material, "Q"), esperadas[material]);
    }
};

NORVAK_TEST_MAIN(TesteFilaJanela)
#include "tst_fila_janela.moc"
