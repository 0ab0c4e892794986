// The texts of a list share a few large blocks; each must still behave as a QString of its own.
#include "apoio/apoio_teste.h"

#include "model/model_estoque.h"
#include "model/textos_em_bloco.h"
#include "service/leitura_json.h"

#include <QApplication>
#include <QTest>

namespace {
QString lido(TextosEmBloco& textos, const QByteArray& utf8)
{
    return textos.obter(std::string_view(utf8.constData(), size_t(utf8.size())));
}
} // namespace

class TesteTextosEmBloco : public QObject {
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
        QTest::newRow("marca de ordem no início") << QByteArray("\xEF\xBB\xBF" "abc") << u"\uFEFFabc"_qs;
        QTest::newRow("longo, fora do bloco") << QByteArray(20000, 'x') + "é" << QString(20000, u'x') + u"é"_qs;
        QTest::newRow("longo com marca de ordem") << "\xEF\xBB\xBF" + QByteArray(20000, 'x')
                                                  << u"\uFEFF"_qs + QString(20000, u'x');
    }
    void conteudo()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, esperado);
        TextosEmBloco textos;
        lido(textos, "antes");
        const QString texto = lido(textos, utf8);
        QCOMPARE(texto, esperado);
        // Code that takes utf16() as a C string relies on the zero behind the characters.
        QCOMPARE(texto.utf16()[texto.size()], u'\0');
    }

    // Thousands of texts across many blocks; changing one leaves its neighbours alone, and a text
    // kept after its list and its blocks' owner are gone is still whole and can be changed.
    void vidaDosTextos()
    {
        QList<QString> lista;
        QList<QString> esperados;
        QString sobrevivente;
        {
            TextosEmBloco textos;
            for (int i = 0; i < 20000; ++i) {
                const QByteArray utf8 = "DESCRIÇÃO " + QByteArray::number(i) + " VÁLVULA";
                lista.append(lido(textos, utf8));
                esperados.append(QString::fromUtf8(utf8));
            }
            lista[100].append(u" ALTERADA"_qs);
            lista[101].prepend(u">"_qs);
            lista[102].replace(u'V', u'W');
            QCOMPARE(lista[99], esperados[99]);
            QCOMPARE(lista[100], esperados[100] + u" ALTERADA"_qs);
            QCOMPARE(lista[101], u">"_qs + esperados[101]);
            QCOMPARE(lista[103], esperados[103]);
            sobrevivente = lista[19999];
        }
        QList<QString> alterados = esperados;
        alterados[100] += u" ALTERADA"_qs;
        alterados[101].prepend(u'>');
        alterados[102].replace(u'V', u'W');
        QCOMPARE(lista, alterados);
        lista.clear();
        QVERIFY(sobrevivente.isDetached());
        sobrevivente.append(QString(500, u'z'));
        sobrevivente.prepend(u"início "_qs);
        QCOMPARE(sobrevivente, u"início "_qs + esperados[19999] + QString(500, u'z'));
    }

    // Records read from an answer keep their texts after the answer's bytes are gone.
    void registrosDeUmaResposta()
    {
        QList<EstoqueModel> registros;
        {
            QByteArray resposta = "[";
            for (int i = 0; i < 3000; ++i)
                resposta += QByteArray(i ? "," : "") + "{\"MATERIAL\":" + QByteArray::number(i) +
                            ",\"SALDO_CONTABIL\":1,\"SALDO_MIN\":0,\"SALDO_MAX\":0,\"DESC_COMPLETA\":\"ABRAÇADEIRA " +
                            QByteArray::number(i) + "\\\"\",\"UNIDADE\":\"PÇ\",\"COD_EXTRA\":\"\"}";
            auto lista = decodificarLista<EstoqueModel>(resposta + "]");
            QVERIFY(lista.temValor());
            registros = std::move(lista).valor();
        }
        QCOMPARE(registros.size(), 3000);
        for (int i : {0, 1500, 2999}) {
            QCOMPARE(registros[i].descricao, u"ABRAÇADEIRA %1\""_qs.arg(i));
            QCOMPARE(registros[i].unidade, u"PÇ"_qs);
            QCOMPARE(registros[i].codextra, u""_qs);
        }
    }
};

NORVAK_TEST_MAIN(TesteTextosEmBloco)
#include "tst_textos_em_bloco.moc"
