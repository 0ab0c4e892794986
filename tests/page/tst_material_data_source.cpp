// The stock lists' row source: cells, marking, sorting, the page window and the pager's texts,
// checked by QAbstractItemModelTester at every change; and the header of all three row sources.
#include "apoio/apoio_teste.h"
#include "apoio_lista.h"

#include "page/estoque/material_data_source.h"
#include "page/expedicao/results_data_source.h"
#include "page/producao/material_producao_data_source.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using ApoioLista::material;

namespace {
QStringList linhasDaPagina(const TabelaDataSource& fonte, int indice)
{
    QStringList textos;
    for (int linha = 0; linha < fonte.rowCount(); ++linha)
        textos.append(fonte.data(fonte.index(linha, indice)).toString());
    return textos;
}
} // namespace

class TesteMaterialDataSource : public QObject {
    Q_OBJECT

private slots:
    void celulasLegendasEAlinhamento()
    {
        MaterialDataSource fonte({material(1234, 1234.5, 1234, u"PARAFUSO"_qs, u"CX"_qs, u"REF-1"_qs),
                                  material(std::nullopt, 0, 0, QString(), QString())});
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(fonte.columnCount(), 7);
        QCOMPARE(fonte.rowCount(), 2);
        QCOMPARE(ApoioLista::celulas(fonte, 0),
                 (QStringList{"1234", "1.234,500", "1.234", "12.340", "PARAFUSO", "CX", "REF-1"}));
        QCOMPARE(ApoioLista::celulas(fonte, 1), (QStringList{"", "0,000", "0", "0", "", "", ""}));

        // The numbers (material, balance, minimum, maximum) are right-aligned.
        for (int c = 0; c < 7; ++c)
            QCOMPARE(fonte.data(fonte.index(0, c), TabelaDataSource::PapelNumerica).toBool(), c < 4);
        // Rows can be tapped, never selected.
        QVERIFY(!(fonte.flags(fonte.index(0, 0)) & Qt::ItemIsSelectable));
    }

    // Each row source's header, cells and QML descriptions say what its column definitions say.
    void cabecalhoComoADefinicao_data()
    {
        QTest::addColumn<int>("fonte");
        QTest::newRow("estoque") << 0;
        QTest::newRow("produção") << 1;
        QTest::newRow("expedição") << 2;
    }
    void cabecalhoComoADefinicao()
    {
        QFETCH(int, fonte);
        std::unique_ptr<TabelaDataSource> tabela;
        QList<DescricaoColuna> descricoes;
        if (fonte == 0) {
            tabela = std::make_unique<MaterialDataSource>(QList<EstoqueModel>{material(1, 2, 0, u"X"_qs)});
            descricoes = MaterialDataSource::definicao().descricoes;
        } else if (fonte == 1) {
            tabela = std::make_unique<MaterialProducaoDataSource>(QList<ProducaoModel>{ProducaoModel{}});
            descricoes = MaterialProducaoDataSource::definicao().descricoes;
        } else {
            tabela = std::make_unique<ResultsDataSource>(QList<DespacharPedidoModel>{DespacharPedidoModel{}});
            descricoes = ResultsDataSource::definicao().descricoes;
        }
        QVERIFY(!descricoes.isEmpty());
        QCOMPARE(tabela->columnCount(), descricoes.size());
        const QVariantList qml = tabela->descricoesQml();
        QCOMPARE(qml.size(), descricoes.size());
        for (int c = 0; c < descricoes.size(); ++c) {
            const DescricaoColuna& d = descricoes[c];
            QVERIFY(!d.legenda.isEmpty());
            QCOMPARE(tabela->headerData(c, Qt::Horizontal).toString(), d.legenda);
            // No tooltip at all where the definition has none.
            QCOMPARE(tabela->headerData(c, Qt::Horizontal, Qt::ToolTipRole),
                     d.dica.isEmpty() ? QVariant() : QVariant(d.dica));
            QCOMPARE(tabela->data(tabela->index(0, c), TabelaDataSource::PapelNumerica).toBool(), d.numerica);
            const auto alinhamento =
                tabela->data(tabela->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
            QCOMPARE(bool(alinhamento & Qt::AlignRight), d.numerica);
            const QVariantMap m = qml[c].toMap();
            QCOMPARE(m.value(u"legenda"_qs).toString(), d.legenda);
            QCOMPARE(m.value(u"dica"_qs).toString(), d.dica);
            QCOMPARE(m.value(u"numerica"_qs).toBool(), d.numerica);
            QCOMPARE(m.value(u"largura"_qs).toInt(), d.largura);
            QCOMPARE(m.value(u"expandir"_qs).toBool(), d.expandir);
        }
    }

    void marcacaoAbaixoDoMinimo_data()
    {
        QTest::addColumn<double>("estoque");
        QTest::addColumn<qint64>("minimo");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("5 de 10") << 5.0 << qint64(10) << true;
        QTest::newRow("10 de 10") << 10.0 << qint64(10) << false;
        QTest::newRow("-1 de 0") << -1.0 << qint64(0) << true;
        QTest::newRow("9,999 de 10") << 9.999 << qint64(10) << true;
        QTest::newRow("NaN nunca") << std::nan("") << qint64(10) << false;
    }
    void marcacaoAbaixoDoMinimo()
    {
        QFETCH(double, estoque);
        QFETCH(qint64, minimo);
        QFETCH(bool, marcada);
        MaterialDataSource fonte({material(1, estoque, minimo, u"X"_qs)});
        QCOMPARE(fonte.data(fonte.index(0, 4), TabelaDataSource::PapelMarcada).toBool(), marcada);
        QCOMPARE(fonte.getRow(0).toMap().value(u"marcada"_qs).toBool(), marcada);
    }

    void ordenacaoPorColuna_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QStringList>("crescente"); // the materials, top to bottom
        // Texts by UTF-16 code units: upper case before lower case, accented letters after all others.
        QTest::newRow("descrição") << 4 << QStringList{"1", "3", "2", ""};
        // An absent material code comes first.
        QTest::newRow("material") << 0 << QStringList{"", "1", "2", "3"};
        QTest::newRow("estoque (números, não textos)") << 1 << QStringList{"", "1", "3", "2"};
        QTest::newRow("unidade") << 5 << QStringList{"2", "", "3", "1"};
    }
    void ordenacaoPorColuna()
    {
        QFETCH(int, coluna);
        QFETCH(QStringList, crescente);
        MaterialDataSource fonte({material(3, 10, 0, u"abacate"_qs, u"m"_qs),
                                  material(1, 2.5, 0, u"Zebra"_qs, u"un"_qs),
                                  material(std::nullopt, -1, 0, u"Ábaco"_qs, u"KG"_qs),
                                  material(2, 100, 0, u"banana"_qs, u"CX"_qs)});
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fonte.sort(coluna, Qt::AscendingOrder);
        QCOMPARE(ApoioLista::coluna(fonte, 0), crescente);
        fonte.sort(coluna, Qt::DescendingOrder);
        std::reverse(crescente.begin(), crescente.end());
        QCOMPARE(ApoioLista::coluna(fonte, 0), crescente);
        QCOMPARE(fonte.lista().size(), 4);
    }

    // Texts sort by their UTF-8 bytes exactly as by UTF-16 code units: the two differ only where a
    // character above U+FFFF (a surrogate pair) meets one of U+E000–U+FFFF. Each text is compared
    // with every other, both ways, and the whole column is sorted through the row source.
    void ordenacaoDeTextosComoUtf16()
    {
        const QStringList textos{u""_qs,    u"A"_qs,  u"AB"_qs,  u"Zebra"_qs, u"abacate"_qs, u"ÁGUA"_qs,
                                 u"ÇA"_qs,  u"ÿ"_qs,  u"ࠀ"_qs,   u"퟿"_qs,   u""_qs,       u" x"_qs,
                                 u"﻿"_qs, u"�"_qs,  u"￿"_qs, u"𐀀"_qs,     u"📦"_qs,       u"􏿿"_qs,
                                 u"x📦"_qs,  u"x�"_qs, u"xy"_qs, u"x𐀀y"_qs};
        for (const QString& a : textos)
            for (const QString& b : textos) {
                const QByteArray ua = a.toUtf8();
                const QByteArray ub = b.toUtf8();
                QVERIFY2(
                    OrdenacaoRegistros::menorComoUtf16(std::string_view(ua.constData(), size_t(ua.size())),
                                                       std::string_view(ub.constData(), size_t(ub.size()))) ==
                        (QString::compare(a, b, Qt::CaseSensitive) < 0),
                    qPrintable(a + u" / "_qs + b));
            }
        QList<EstoqueModel> lista;
        for (qsizetype i = textos.size() - 1; i >= 0; --i)
            lista.append(material(i, 1, 0, textos[i]));
        MaterialDataSource fonte(lista);
        fonte.definirPagina(0, 100);
        fonte.sort(4, Qt::AscendingOrder);
        QStringList esperado = textos;
        std::sort(esperado.begin(), esperado.end());
        QCOMPARE(ApoioLista::coluna(fonte, 4), esperado);
    }

    void ordenarMantemAPaginaEAvisaATabela()
    {
        QList<EstoqueModel> lista;
        for (int i = 0; i < 25; ++i)
            lista.append(material(i + 1, i, 0, u"D%1"_qs.arg(25 - i, 2, 10, QLatin1Char('0'))));
        MaterialDataSource fonte(lista);
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fonte.proximaPagina();
        QCOMPARE(linhasDaPagina(fonte, 0).first(), u"11"_qs);
        QSignalSpy mudou(&fonte, &QAbstractItemModel::dataChanged);
        fonte.sort(4, Qt::AscendingOrder);
        QCOMPARE(mudou.size(), 1);
        QCOMPARE(fonte.primeiraLinha(), 10);
        QCOMPARE(fonte.rowCount(), 10);
        // D01 .. D25 ascending: the second page holds D11 .. D20, materials 15 down to 6.
        QCOMPARE(linhasDaPagina(fonte, 4).first(), u"D11"_qs);
        QCOMPARE(linhasDaPagina(fonte, 0).first(), u"15"_qs);
    }

    void tamanhosDePaginaOferecidos_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("atual");
        QTest::addColumn<QList<int>>("opcoes");
        QTest::newRow("7 registros") << 7 << 10 << QList<int>{10};
        QTest::newRow("15 registros") << 15 << 10 << QList<int>{10};
        QTest::newRow("120 registros") << 120 << 10 << QList<int>{10, 20, 50, 100};
        QTest::newRow("50 registros") << 50 << 10 << QList<int>{10, 20, 50};
        QTest::newRow("15 com 20 por página") << 15 << 20 << QList<int>{10, 20};
        QTest::newRow("nenhum registro") << 0 << 10 << QList<int>{10};
    }
    void tamanhosDePaginaOferecidos()
    {
        QFETCH(int, total);
        QFETCH(int, atual);
        QFETCH(QList<int>, opcoes);
        QCOMPARE(TabelaDataSource::opcoesPara(total, atual), opcoes);
        MaterialDataSource fonte(ApoioLista::materiais(total));
        fonte.definirPagina(0, atual);
        QVariantList esperadas;
        for (int n : opcoes)
            esperadas.append(n);
        QCOMPARE(fonte.opcoesLinhasPorPagina(), esperadas);
    }

    void paginasETextosDoPaginador()
    {
        MaterialDataSource fonte(ApoioLista::materiais(25));
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy pagina(&fonte, &TabelaDataSource::paginaChanged);
        QCOMPARE(fonte.rowCount(), 10);
        QCOMPARE(fonte.textoIntervalo(), u"1–10 de 25"_qs);
        QVERIFY(!fonte.temPaginaAnterior());
        fonte.paginaAnterior(); // nothing before the first page
        QCOMPARE(pagina.size(), 0);

        fonte.proximaPagina();
        fonte.proximaPagina();
        QCOMPARE(fonte.textoIntervalo(), u"21–25 de 25"_qs);
        QCOMPARE(fonte.rowCount(), 5);
        QCOMPARE(linhasDaPagina(fonte, 0), (QStringList{"21", "22", "23", "24", "25"}));
        QVERIFY(!fonte.temProximaPagina());
        fonte.proximaPagina();
        QCOMPARE(pagina.size(), 2);

        // A larger page keeps the first row on display: 21 lies on the second page of 20.
        fonte.definirPagina(fonte.primeiraLinha(), 20);
        QCOMPARE(fonte.primeiraLinha(), 20);
        QCOMPARE(fonte.textoIntervalo(), u"21–25 de 25"_qs);
        fonte.paginaAnterior();
        QCOMPARE(fonte.rowCount(), 20);
        QCOMPARE(fonte.textoIntervalo(), u"1–20 de 25"_qs);
        // A first row beyond the records goes to the last page.
        fonte.definirPagina(400, 10);
        QCOMPARE(fonte.textoIntervalo(), u"21–25 de 25"_qs);
    }

    void totaisGrandesEVazio()
    {
        MaterialDataSource vazia({});
        QCOMPARE(vazia.rowCount(), 0);
        QCOMPARE(vazia.columnCount(), 7);
        QCOMPARE(vazia.textoIntervalo(), u"0–0 de 0"_qs);
        QVERIFY(!vazia.temProximaPagina());
        QCOMPARE(vazia.headerData(4, Qt::Horizontal).toString(), u"Descrição Material/Produto"_qs);

        // Rows exist only for the page on display, however many records there are.
        MaterialDataSource grande(ApoioLista::materiais(12345));
        QAbstractItemModelTester testador(&grande, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(grande.rowCount(), 10);
        QCOMPARE(grande.total(), 12345);
        QCOMPARE(grande.textoIntervalo(), u"1–10 de 12.345"_qs);
        QVERIFY(grande.getRow(12344).isValid());
        QVERIFY(grande.getRow(12345).isNull());
        QVERIFY(grande.getRow(-1).isNull());
    }

    void toqueNaLinhaEntregaORegistroDaPagina()
    {
        const QList<EstoqueModel> lista = ApoioLista::materiais(15);
        MaterialDataSource fonte(lista);
        QSignalSpy abrir(&fonte, &TabelaDataSource::abrirPersiste);
        fonte.proximaPagina();
        fonte.detalhar(2);
        fonte.detalhar(5); // the second page has 5 rows: 0..4
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir.at(0).at(0).value<EstoqueModel>(), lista[12]);
    }
};

NORVAK_TEST_MAIN(TesteMaterialDataSource)
#include "tst_material_data_source.moc"
