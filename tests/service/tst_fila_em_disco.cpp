// The outbox's file: postings kept in order with everything they need to go later, marked, listed and
// removed, on a real SQLite file that survives being closed and opened again.
#include "apoio/apoio_teste.h"

#include "service/fila_em_disco.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Estado = LancamentoGuardado::Estado;

LancamentoGuardado lancamento(int n)
{
    LancamentoGuardado l;
    l.guardadoEm = QDateTime(QDate(2024, 2, 5), QTime(10, 31, 12, n));
    l.lancamento = {n % 2 ? Lancamento::Tipo::Estoque : Lancamento::Tipo::Despacho,
                    u"/estoque?pRegistro=%1"_qs.arg(n),
                    "{\"observacaoMovto\":\"AÇÃO " + QByteArray::number(n) + "\"}"};
    l.chave = QUuid::createUuid();
    l.resumo = u"Material %1 · AÇO · SAIDA MANUAL 1,00"_qs.arg(n);
    l.formulario = R"({"rota":"/estoquepersiste"})";
    return l;
}

void conferirIgual(const LancamentoGuardado& lido, const LancamentoGuardado& guardado)
{
    QCOMPARE(lido.guardadoEm, guardado.guardadoEm);
    QCOMPARE(lido.lancamento, guardado.lancamento);
    QCOMPARE(lido.chave, guardado.chave);
    QCOMPARE(lido.resumo, guardado.resumo);
    QCOMPARE(lido.formulario, guardado.formulario);
}

QList<qint64> ordens(const QList<LancamentoGuardado>& lista)
{
    QList<qint64> saida;
    for (const auto& l : lista)
        saida.append(l.ordem);
    return saida;
}
} // namespace

class TesteFilaEmDisco : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta;

private slots:
    void init() { pasta = std::make_unique<QTemporaryDir>(); }

    void guardaLeEEntregaEmOrdem()
    {
        FilaEmDisco fila(pasta->path());
        QVERIFY(fila.aberta());
        QList<LancamentoGuardado> guardados;
        for (int n = 1; n <= 3; ++n) {
            guardados.append(lancamento(n));
            const auto ordem = fila.guardar(guardados.last());
            QVERIFY(ordem);
            guardados.last().ordem = *ordem;
        }
        QVERIFY(guardados[0].ordem < guardados[1].ordem && guardados[1].ordem < guardados[2].ordem);
        QCOMPARE(fila.contar(Estado::Aguardando), 3);
        const auto primeiro = fila.proximo();
        QVERIFY(primeiro);
        QCOMPARE(primeiro->ordem, guardados[0].ordem);
        QCOMPARE(primeiro->estado, Estado::Aguardando);
        for (const auto& g : guardados)
            conferirIgual(*fila.ler(g.ordem), g);
        QVERIFY(!fila.ler(guardados[2].ordem + 1));
    }

    // A posting set aside leaves the line; the list shows it first among the waiting ones, in order.
    void marcaListaERemove()
    {
        FilaEmDisco fila(pasta->path());
        QList<qint64> o;
        for (int n = 1; n <= 4; ++n)
            o.append(*fila.guardar(lancamento(n)));
        QVERIFY(fila.marcar(o[1], Estado::Recusado, u"Quantidade maior que o saldo em produção"_qs));
        QVERIFY(fila.marcar(o[0], Estado::Enviando));
        QCOMPARE(fila.proximo()->ordem, o[2]);
        QCOMPARE(fila.ler(o[1])->motivo, u"Quantidade maior que o saldo em produção"_qs);
        QCOMPARE(fila.contar(Estado::Recusado), 1);
        QCOMPARE(fila.contar(Estado::Enviando), 1);
        QCOMPARE(fila.contar(Estado::Aguardando), 2);
        QCOMPARE(ordens(fila.listar(2)), (QList<qint64>{o[0], o[1], o[2]}));
        QCOMPARE(ordens(fila.listar(10)), o);

        QVERIFY(fila.remover(o[2], false));
        QVERIFY(fila.remover(o[1]));
        QCOMPARE(ordens(fila.listar(10)), (QList<qint64>{o[0], o[3]}));
        QCOMPARE(fila.proximo()->ordem, o[3]);
    }

    // Closed and opened again (a restart): everything is there, the line goes on numbering after the
    // last one ever kept, and a posting that was on its way to a server without keys is set aside.
    void sobreviveAoFechamento()
    {
        LancamentoGuardado guardado = lancamento(1);
        qint64 ultima = 0;
        {
            FilaEmDisco fila(pasta->path());
            guardado.ordem = *fila.guardar(guardado);
            ultima = *fila.guardar(lancamento(2));
            QVERIFY(fila.marcar(guardado.ordem, Estado::Enviando));
            QVERIFY(fila.remover(ultima));
        }
        FilaEmDisco fila(pasta->path());
        QVERIFY(fila.aberta());
        const auto lido = fila.ler(guardado.ordem);
        QVERIFY(lido);
        conferirIgual(*lido, guardado);
        QCOMPARE(lido->estado, Estado::Incerto);
        QVERIFY(lido->motivo.startsWith(u"O envio foi interrompido"_qs));
        QVERIFY(!fila.proximo());
        QVERIFY(*fila.guardar(lancamento(3)) > ultima);
    }

    // The file's journal is the write-ahead log, as the keeping's durability counts on.
    void arquivoEmWal()
    {
        FilaEmDisco fila(pasta->path());
        QVERIFY(fila.guardar(lancamento(1)));
        QVERIFY(QFile::exists(fila.arquivo() + u"-wal"_qs));
        {
            QSqlDatabase outro = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"olhar"_qs);
            outro.setDatabaseName(fila.arquivo());
            QVERIFY(outro.open());
            QSqlQuery modo(outro);
            QVERIFY(modo.exec(u"PRAGMA journal_mode"_qs) && modo.next());
            QCOMPARE(modo.value(0).toString(), u"wal"_qs);
        }
        QSqlDatabase::removeDatabase(u"olhar"_qs);
    }

    // A file that cannot be opened: nothing kept, and the log says why.
    void arquivoQueNaoAbre()
    {
        QVERIFY(QDir(pasta->path()).mkdir(u"fila_lancamentos.sqlite"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^fila de lançamentos"_qs));
        FilaEmDisco fila(pasta->path());
        QVERIFY(!fila.aberta());
        QVERIFY(!fila.guardar(lancamento(1)));
        QVERIFY(!fila.proximo());
        QCOMPARE(fila.contar(Estado::Aguardando), 0);
    }
};

NORVAK_TEST_MAIN(TesteFilaEmDisco)
#include "tst_fila_em_disco.moc"
