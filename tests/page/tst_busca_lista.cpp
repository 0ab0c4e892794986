// The search of the loaded list: folding (case, accents, number separators), the narrowing of the
// row source (pager, pages, sort, taps), the index built a slice at a time, and the search kept
// across the loads of the list logic, on top of the server's filter, against the loopback server.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/material_data_source.h"
#include "page/lista/busca_linhas.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using ApoioLista::material;

namespace {
// The list answer with its charset said: the texts hold accents.
RespostaRoteirizada utf8(const QByteArray& json)
{
    return RespostaRoteirizada::http(200, "application/json; charset=utf-8", json);
}

QList<EstoqueModel> amostra()
{
    // Values overlap on purpose: 1234 occurs in the stock of material 10 and in the code of
    // another row, and "ação" occurs in two descriptions with different case.
    return {material(10, 1234.5, 2, u"AÇÃO DE LIMPEZA"_qs, u"UN"_qs, u"X-1"_qs),
            material(20, 3, 5, u"Parafuso sextavado"_qs, u"CX"_qs),
            material(30, 12.25, 0, u"ação corretiva"_qs, u"KG"_qs),
            material(1234, 0, 0, u"ARRUELA"_qs, u"UN"_qs, u"REF-1234"_qs),
            material(40, 98765.432, 1, u"PORCA"_qs, u"UN"_qs)};
}

QStringList codigos(const TabelaDataSource& fonte)
{
    QStringList lista;
    // Walks total(), so it reads the narrowed rows of every page, not just the page on display.
    for (int posicao = 0; posicao < fonte.total(); ++posicao)
        lista.append(fonte.textoExibido(posicao, 0));
    return lista;
}

bool esperarIndice(const TabelaDataSource& fonte)
{
    // Waiting runs the event loop, which lets the index advance; it returns at once when the index
    // is ready and false after five seconds.
    return QTest::qWaitFor([&] { return !fonte.preparandoBusca(); }, 5000);
}
} // namespace

// The slots go from folding alone, to a row source fed from memory, to the list logic fed over
// loopback, so a failure in an early slot may explain later ones. Each slot builds its own
// objects.
class TesteBuscaLista : public QObject {
    Q_OBJECT

private slots:
    void dobrarTiraAcentosECaixa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dobrado");
        QTest::newRow("acentos e cedilha") << u"AÇÃO Élan"_qs << u"acao elan"_qs;
        QTest::newRow("til e trema") << u"pão Müller"_qs << u"pao muller"_qs;
        // Folding keeps the separators, so matching a number typed without them has to happen
        // outside dobrar.
        QTest::newRow("números intactos") << u"1.234,500"_qs << u"1.234,500"_qs;
    }
    void dobrarTiraAcentosECaixa()
    {
        QFETCH(QString, texto);
        QFETCH(QString, dobrado);
        QCOMPARE(BuscaLinhas::dobrar(texto), dobrado);
    }

    void buscaEmTodasAsColunas_data()
    {
        // The expected codes are in load order, because a search filters rows without reordering
        // them.
        QTest::addColumn<QString>("termo");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("sem acento acha com acento") << u"acao"_qs << QStringList{"10", "30"};
        QTest::newRow("com acento acha sem caixa") << u"AÇÃO"_qs << QStringList{"10", "30"};
        // Code 1234 is shown without a separator, yet "1.234" must find it, so the term is also
        // compared with its separators removed.
        QTest::newRow("número como se vê") << u"1.234"_qs << QStringList{"10", "1234"};
        QTest::newRow("número sem separador") << u"1234"_qs << QStringList{"10", "1234"};
        QTest::newRow("decimais com vírgula") << u"765,43"_qs << QStringList{"40"};
        // Without separators the stock 98765.432 reads 98765432, which contains 8765432.
        QTest::newRow("decimais só dígitos") << u"8765432"_qs << QStringList{"40"};
        QTest::newRow("unidade") << u"cx"_qs << QStringList{"20"};
        QTest::newRow("código extra") << u"ref-12"_qs << QStringList{"1234"};
        // No cell holds these outer spaces, so the term has to be trimmed before matching.
        QTest::newRow("espaços em volta") << u"  porca "_qs << QStringList{"40"};
        QTest::newRow("nada") << u"inexistente"_qs << QStringList{};
        // Never across two cells: "UN" then "X-1" is not "unx".
        QTest::newRow("não atravessa células") << u"unx"_qs << QStringList{};
        QTest::newRow("vazio mostra tudo") << u""_qs << QStringList{"10", "20", "30", "1234", "40"};
    }
    void buscaEmTodasAsColunas()
    {
        QFETCH(QString, termo);
        QFETCH(QStringList, achados);
        MaterialDataSource fonte(amostra());
        // Attached before the search so that it also checks the model signals sent while rows are
        // removed.
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fonte.buscar(termo);
        QVERIFY(esperarIndice(fonte));
        QCOMPARE(codigos(fonte), achados);
        // totalCarregado keeps counting the loaded rows, whatever the search leaves visible.
        QCOMPARE(fonte.totalCarregado(), 5);
    }

    // Typing letter by letter narrows what the shorter term left; deleting widens again.
    void digitarEApagar()
    {
        MaterialDataSource fonte(amostra());
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // "acao c" matches across a space within one description and drops material 10. Going back
        // to "aca" must restore it, so a shorter term cannot be searched only in the rows already
        // narrowed.
        const QList<QPair<QString, QStringList>> passos{{u"a"_qs, {"10", "20", "30", "1234", "40"}},
                                                        {u"ac"_qs, {"10", "30"}},
                                                        {u"aca"_qs, {"10", "30"}},
                                                        {u"acao c"_qs, {"30"}},
                                                        {u"aca"_qs, {"10", "30"}},
                                                        {u""_qs, {"10", "20", "30", "1234", "40"}}};
        for (const auto& [termo, esperado] : passos) {
            fonte.buscar(termo);
            QVERIFY(esperarIndice(fonte));
            QCOMPARE(codigos(fonte), esperado);
        }
    }

    // The pager counts what remains; pages, taps and sorting work on the narrowed rows.
    void paginadorOrdenacaoEToque()
    {
        QList<EstoqueModel> lista;
        // Multiples of 3 become "Válvula", giving 20 of them and 40 "Tubo" rows.
        for (int i = 1; i <= 60; ++i)
            lista.append(material(i, i, 0, (i % 3 == 0 ? u"Válvula %1"_qs : u"Tubo %1"_qs).arg(i)));
        MaterialDataSource fonte(lista);
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Leaves the first page before searching; the search must return to it, as the "1–10"
        // below shows.
        fonte.definirPagina(30, 10);
        fonte.buscar(u"valvula"_qs);
        QVERIFY(esperarIndice(fonte));
        QCOMPARE(fonte.textoIntervalo(), u"1–10 de 20"_qs);
        QCOMPARE(fonte.rowCount(), 10);
        fonte.proximaPagina();
        QCOMPARE(fonte.textoIntervalo(), u"11–20 de 20"_qs);
        QVERIFY(!fonte.temProximaPagina());
        // Row 0 of the second page is the 11th match: 11 × 3 = 33.
        QCOMPARE(fonte.data(fonte.index(0, 4)).toString(), u"Válvula 33"_qs);

        QSignalSpy abrir(&fonte, &TabelaDataSource::abrirPersiste);
        // The tapped row counts within the page, so 0 must open material 33 and not the first
        // match, 3.
        fonte.detalhar(0);
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].value<EstoqueModel>().material, std::optional<qint64>(33));

        // Descending by code: the same 20 rows, the page kept.
        fonte.sort(0, Qt::DescendingOrder);
        QCOMPARE(fonte.total(), 20);
        QCOMPARE(fonte.textoIntervalo(), u"11–20 de 20"_qs);
        // textoExibido takes a position in the whole narrowed list, so 0 gives 60 even though the
        // pager is on the second page.
        QCOMPARE(fonte.textoExibido(0, 0), u"60"_qs);
        QCOMPARE(fonte.textoExibido(19, 0), u"3"_qs);
        fonte.buscar(u"tubo 5"_qs);
        // Of 50 to 59, the multiples of 3 (51, 54, 57) are "Válvula" and drop out, while 5 itself
        // matches. The descending order carries over to the new search.
        QCOMPARE(codigos(fonte), (QStringList{"59", "58", "56", "55", "53", "52", "50", "5"}));
        fonte.buscar(QString());
        QCOMPARE(fonte.total(), 60);
        QCOMPARE(fonte.textoExibido(0, 0), u"60"_qs);
    }

    // A term typed before the index is complete applies once it is; a sort meanwhile starts it over.
    void indiceEmFatias()
    {
        QList<EstoqueModel> lista;
        // Enough rows that the index is still unfinished when buscar returns, which the next
        // checks depend on.
        for (int i = 1; i <= 40000; ++i)
            lista.append(material(i, i, 0, u"ITEM %1"_qs.arg(i)));
        MaterialDataSource fonte(lista);
        QSignalSpy busca(&fonte, &TabelaDataSource::buscaChanged);
        fonte.buscar(u"item 3999"_qs);
        QVERIFY(fonte.preparandoBusca());
        QCOMPARE(fonte.total(), 40000); // nothing narrowed until the index is complete
        // Sorting moves rows while the index is partly built; entries made for the old order would
        // point to the wrong records.
        fonte.sort(0, Qt::DescendingOrder);
        QVERIFY(esperarIndice(fonte));
        // "item 3999" matches 3999 and 39990 to 39999, eleven rows, in the order of the sort made
        // during the wait.
        QCOMPARE(codigos(fonte), (QStringList{"39999", "39998", "39997", "39996", "39995", "39994", "39993",
                                              "39992", "39991", "39990", "3999"}));
        // A lower bound, so extra notifications from the restarted index do not fail the test.
        QVERIFY(busca.size() >= 2);
    }

    // The list logic keeps the search across loads, on top of the server's filter; the requests
    // never carry it.
    void buscaComFiltroDoServidor()
    {
        ServidorHttpTeste servidor;
        // Declared before the screen logic, which receives a raw pointer, so the connection
        // outlives it.
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        servidor.responder(utf8(ApoioLista::respostaJson(amostra())));
        EstoqueListaPageLogica tela;
        tela.setConexao(conexao.get());
        tela.refrescarTela();
        // This wait works only because the load is already marked as running when refrescarTela
        // returns; otherwise it would end at once.
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        tela.buscar(u"acao"_qs);
        QVERIFY(esperarIndice(*tela.fonteDados()));
        QCOMPARE(codigos(*tela.fonteDados()), (QStringList{"10", "30"}));

        // The server's filter answers only some rows; the search narrows those.
        servidor.responder(utf8(ApoioLista::respostaJson({amostra()[0], amostra()[3]})));
        tela.receberFiltro(QVariantMap{{"campo", "2"},
                                       {"valor", "A"},
                                       {"dataInicial", "2024-02-05"},
                                       {"dataFinal", "2024-02-05"},
                                       {"operador", "cont"}});
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        QVERIFY(esperarIndice(*tela.fonteDados()));
        QCOMPARE(tela.fonteDados()->totalCarregado(), 2);
        QCOMPARE(codigos(*tela.fonteDados()), (QStringList{"10"}));
        // The report names the server filter and then the search as typed.
        QCOMPARE(tela.textoFiltroRelatorio(), u"Filtro: Descrição contém A   ·   Busca: “acao”"_qs);
        tela.ordenar(0, false);
        tela.buscar(u"1234"_qs);
        // Material 10 matches through its stock of 1234.5; descending code order puts 1234 first.
        QCOMPARE(codigos(*tela.fonteDados()), (QStringList{"1234", "10"}));
        for (const auto& requisicao : servidor.requisicoes())
            QVERIFY2(!requisicao.linha.contains("acao") && !requisicao.corpo.contains("acao"),
                     requisicao.linha);
    }
};

NORVAK_TEST_MAIN(TesteBuscaLista)
#include "tst_busca_lista.moc"
