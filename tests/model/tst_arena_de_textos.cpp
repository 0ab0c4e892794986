// The texts of a list live in one arena per answer; each still comes back as the QString the server
// meant, and lives as long as a record that points into it.
#include "apoio/apoio_teste.h"

#include "model/estoque_model.h"
#include "service/decodificacao_json.h"

#include <QApplication>
#include <QTest>

class TesteArenaDeTextos : public QObject {
    Q_OBJECT
private slots:
    void conteudo_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << QByteArray("") << QString();
        QTest::newRow("ascii") << QByteArray("PARAFUSO M8X30") << u"PARAFUSO M8X30"_qs;
        QTest::newRow("acentos") << QByteArray("CONEXÃO 90° Ø12 AÇO") << u"CONEXÃO 90° Ø12 AÇO"_qs;
        QTest::newRow("fora do BMP") << QByteArray("caixa \xF0\x9F\x93\xA6 ok") << u"caixa \U0001F4E6 ok"_qs;
        // U+FEFF at the start is part of the server's text, not a mark to drop.
        QTest::newRow("marca de ordem no início") << QByteArray("\xEF\xBB\xBF"
                                                                "abc")
                                                  << u"\uFEFFabc"_qs;
        QTest::newRow("longo") << QByteArray(20000, 'x') + "é" << QString(20000, u'x') + u"é"_qs;
    }
    void conteudo()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, esperado);
        ArenaDeTextos arena;
        const TextoNaArena antes = arena.guardar("antes");
        const TextoNaArena texto = arena.guardar(std::string_view(utf8.constData(), size_t(utf8.size())));
        QCOMPARE(arena.textoDe(texto), esperado);
        QCOMPARE(arena.textoDe(antes), u"antes"_qs);
        QCOMPARE(arena.textoDe(TextoNaArena{}), QString());
        QVERIFY(!TextoNaArena{}.presente());
    }

    // Every record of an answer shares one arena, the answer's bytes may go; a record kept after its
    // list (as a form keeps the row it was opened with) still has its texts; and a text set on a copy
    // leaves the list's records alone.
    void registrosDeUmaResposta()
    {
        QList<EstoqueModel> registros;
        {
            QByteArray resposta = "[";
            for (int i = 0; i < 3000; ++i)
                resposta +=
                    QByteArray(i ? "," : "") + "{\"MATERIAL\":" + QByteArray::number(i) +
                    ",\"SALDO_CONTABIL\":1,\"SALDO_MIN\":0,\"SALDO_MAX\":0,\"DESC_COMPLETA\":\"ABRAÇADEIRA " +
                    QByteArray::number(i) + "\\\"\",\"UNIDADE\":\"PÇ\",\"COD_EXTRA\":\"\"}";
            auto lista = decodificarLista<EstoqueModel>(resposta + "]");
            QVERIFY(lista.temValor());
            registros = std::move(lista).valor();
        }
        QCOMPARE(registros.size(), 3000);
        for (int i : {0, 1500, 2999}) {
            const EstoqueModel& r = registros[i];
            QCOMPARE(r.texto(r.descricao), u"ABRAÇADEIRA %1\""_qs.arg(i));
            QCOMPARE(r.texto(r.unidade), u"PÇ"_qs);
            QCOMPARE(r.texto(r.codextra), u""_qs);
            QVERIFY(r.codextra.presente());
            QCOMPARE(r.textos.data(), registros[0].textos.data());
        }
        EstoqueModel guardado = registros[1500];
        EstoqueModel alterado = registros[1501];
        registros.clear();
        QCOMPARE(guardado.texto(guardado.descricao), u"ABRAÇADEIRA 1500\""_qs);
        definirTexto(alterado, &EstoqueModel::unidade, std::optional(u"KG"_qs));
        QCOMPARE(alterado.texto(alterado.unidade), u"KG"_qs);
        QCOMPARE(alterado.texto(alterado.descricao), u"ABRAÇADEIRA 1501\""_qs);
        QCOMPARE(guardado.texto(guardado.unidade), u"PÇ"_qs);
        QVERIFY(alterado.textos.data() != guardado.textos.data());
    }
};

NORVAK_TEST_MAIN(TesteArenaDeTextos)
#include "tst_arena_de_textos.moc"
