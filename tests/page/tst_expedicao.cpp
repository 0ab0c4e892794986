// The dispatch list and the dispatch form against the loopback test server: cells and the sort by
// decimal text, the filter's captions and field names, the record sent byte for byte, the required
// dispatch date and the leave question.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "page/expedicao/despachar_pedido_lista_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "page/expedicao/results_data_source.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
// Every argument defaults to absent, so a test fills in only the fields it looks at. An absent
// value and a zero are different inputs: pedido(std::nullopt, {}, {}, 0) has no number, date or
// customer, but does have a total of 0.
DespacharPedidoModel pedido(std::optional<qint64> numero, std::optional<QDate> data = {},
                            std::optional<qint64> cliente = {}, std::optional<double> valor = {},
                            std::optional<QString> razao = {})
{
    DespacharPedidoModel p;
    p.pedido = numero;
    p.dataPedido = data;
    p.cliente = cliente;
    p.valorTotal = valor;
    definirTexto(p, &DespacharPedidoModel::razaoSocial, razao);
    return p;
}
} // namespace

// QtTest calls init() before each test function and each data row, so the scripted answers and the
// recorded requests never carry over from one case to the next. Screens and forms receive only the
// raw pointer conexao.get(); they are locals of the test, so they are gone before init() replaces
// the connection.
class TesteExpedicao : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    std::shared_ptr<ConexaoServidor> conexao;

    // Builds a form ready to save, with the connection, the record and the title set. It scripts
    // no answer, so a test that really sends must call servidor->responder() first.
    std::unique_ptr<DespacharPedidoPersistePageLogica>
    novoFormulario(const DespacharPedidoModel& registro) const
    {
        auto tela = std::make_unique<DespacharPedidoPersistePageLogica>();
        tela->setConexao(conexao.get());
        tela->setRegistro(QVariant::fromValue(registro));
        tela->setTitulo(u"Despachar -Saída-"_qs);
        return tela;
    }

private slots:
    void init()
    {
        // The server comes first because the connection is built from the port it listens on.
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
    }

    void celulasDatasEDinheiro()
    {
        // The second order has only a total, and that total is 0: it must show as "0,00", while
        // the absent fields give empty cells.
        ResultsDataSource fonte(
            {pedido(42, QDate(2024, 3, 5), 9, 1234.5, u"ACME"_qs), pedido(std::nullopt, {}, {}, 0)});
        QCOMPARE(ApoioLista::celulas(fonte, 0), (QStringList{"42", "05/03/2024", "9", "ACME", "1.234,50"}));
        QCOMPARE(ApoioLista::celulas(fonte, 1), (QStringList{"", "", "", "", "0,00"}));
        const QList<bool> numericas{true, false, true, false, true};
        QCOMPARE(fonte.columnCount(), numericas.size());
        for (int c = 0; c < numericas.size(); ++c) {
            QCOMPARE(fonte.data(fonte.index(0, c), TabelaDataSource::PapelNumerica).toBool(), numericas[c]);
            QVERIFY(!fonte.getRow(0).toMap().value(u"marcada"_qs).toBool());
        }
    }

    void ordenacao_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QStringList>("crescente"); // the orders, top to bottom
        // Whatever column is sorted, the expected list holds order numbers. As text "100" < "20" <
        // "3", because the first characters decide.
        QTest::newRow("pedido por texto decimal") << 0 << QStringList{"100", "20", "3"};
        // Customers sort as "100", "20", "3", and these belong to orders 3, 20 and 100.
        QTest::newRow("cliente por texto decimal") << 2 << QStringList{"3", "20", "100"};
        // Sorting the displayed text would fail here: "01/02/2024", "10/01/2024", "31/12/2023"
        // gives 100, 3, 20, the exact reverse of the chronological order.
        QTest::newRow("data cronológica") << 1 << QStringList{"20", "3", "100"};
        // By number 7.5 < 50 < 900. As text "50,00" would come before "7,50" and put order 3
        // first.
        QTest::newRow("valor numérico") << 4 << QStringList{"100", "3", "20"};
    }
    void ordenacao()
    {
        QFETCH(int, coluna);
        QFETCH(QStringList, crescente);
        // Customers 100 of order 3, 20 of 20, 3 of 100, so both text sorts can be told apart.
        ResultsDataSource fonte({pedido(3, QDate(2024, 1, 10), 100, 50),
                                 pedido(20, QDate(2023, 12, 31), 20, 900),
                                 pedido(100, QDate(2024, 2, 1), 3, 7.5)});
        fonte.sort(coluna, Qt::AscendingOrder);
        QCOMPARE(::ApoioLista::coluna(fonte, 0), crescente);
        fonte.sort(coluna, Qt::DescendingOrder);
        // No two rows share a key in any column, so descending order must be the exact reverse of
        // ascending, with no ties to settle.
        std::reverse(crescente.begin(), crescente.end());
        QCOMPARE(::ApoioLista::coluna(fonte, 0), crescente);
    }

    void listaEFiltroPedemOServidor()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        DespacharPedidoListaPageLogica tela;
        tela.setConexao(conexao.get());
        QCOMPARE(tela.titulo(), u" Despachar/Expedir Pedido "_qs);
        QSignalSpy abrir(&tela, &ListaPageLogica::abrirFiltro);
        tela.chamarFiltro();
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].toString(), u"Despachar - Filtro"_qs);
        QCOMPARE(abrir[0][1].toString(), u"Pedido"_qs);
        QCOMPARE(abrir[0][2].toStringList(),
                 (QStringList{"Pedido", "Dt.Pedido", "Cliente", "Razão Social", "Valor", "Observação"}));
        // Captions and field names run in parallel: the filter sends back a position counted from
        // 0, and that position picks the name put in the query. Changing the order of one list
        // alone would filter by the wrong field.
        QCOMPARE(tela.campos(),
                 (QStringList{"PEDIDO", "DT_PEDIDO", "CLIENTE", "RAZAO_SOCIAL", "VLR_TOTAL", "OBSERVACAO"}));
        QCOMPARE(abrir[0][3].toBool(), true);
        // "5" (Observação) goes out as OBSERVACAO, although no column shows the remark.
        tela.receberFiltro(QVariantMap{{"campo", "5"},
                                       {"valor", "URGENTE"},
                                       {"operador", "cont"},
                                       {"dataInicial", "2024-02-05"},
                                       {"dataFinal", "2024-02-06"}});
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        // A total of one request also shows that opening the filter sent nothing by itself.
        QCOMPARE(servidor->requisicoes().size(), 1);
        // %7C is the encoded "|", so the condition reads OBSERVACAO||$cont||URGENTE. Only the
        // start of the target is compared; what follows, such as the dates, is not checked here.
        QVERIFY(servidor->requisicoes()[0].alvo().startsWith(
            "/se1/despacharpedido?pLista=?filter=OBSERVACAO%7C%7C$cont%7C%7CURGENTE"));
        QVERIFY(qobject_cast<ResultsDataSource*>(tela.fonteDados()));
    }

    void camposDoFormulario()
    {
        DespacharPedidoModel p = pedido(42, QDate(2024, 3, 5), 9, 1234.5, u"ACME"_qs);
        auto tela = novoFormulario(p);
        QCOMPARE(tela->textoPedido(), u"42"_qs);
        QCOMPARE(tela->textoDataPedido(), u"05/03/2024"_qs);
        QCOMPARE(tela->textoValor(), u"1.234,50"_qs);
        QCOMPARE(tela->textoCliente(), u"9"_qs);
        QCOMPARE(tela->textoRazaoSocial(), u"ACME"_qs);
        // An absent remark shows "Não há", but a remark that is present and empty, set below,
        // shows as empty text.
        QCOMPARE(tela->textoObservacaoPedido(), u"Não há"_qs);
        definirTexto(p, &DespacharPedidoModel::observacao, std::optional(QString()));
        QCOMPARE(novoFormulario(p)->textoObservacaoPedido(), QString());
        QCOMPARE(novoFormulario(pedido(1))->textoCliente(), QString());
        QCOMPARE(tela->dataSaida()->date(), QDate::currentDate());
    }

    void salvarLogoEnviaHojeEObservacaoVazia()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        DespacharPedidoModel p = pedido(42, QDate(2024, 3, 5), 9, 1234.5, u"ACME"_qs);
        definirTexto(p, &DespacharPedidoModel::observacao, std::optional(u"FRÁGIL"_qs));
        auto tela = novoFormulario(p);
        QSignalSpy confirmar(tela.get(), &PersistePageLogica::confirmarSalvamento);
        QSignalSpy concluido(tela.get(), &PersistePageLogica::concluido);
        // Saving takes two steps: salvar() validates and asks for confirmation, and
        // executarSalvamento() then sends the PUT. The test plays the part of the user who
        // confirms.
        tela->salvar();
        QCOMPARE(confirmar.size(), 1);
        tela->executarSalvamento();
        QVERIFY(concluido.wait(5000));
        QCOMPARE(servidor->requisicoes().size(), 1);
        const RequisicaoRecebida& envio = servidor->requisicoes()[0];
        QCOMPARE(envio.linha, QByteArray("PUT /se1/despacharpedido?pRegistro=42 HTTP/1.1"));
        QCOMPARE(envio.contarCabecalhos("Idempotency-Key"), 0); // a server without sessions keeps no keys
        QCOMPARE(envio.cabecalho("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(envio.contarCabecalhos("Connection"), 0);
        const QByteArray hoje = QDate::currentDate().toString(u"yyyy-MM-dd"_qs).toUtf8();
        // The comparison is byte for byte, so key order, spacing and number format all count. The
        // record's own fields come first and the two dispatch fields last; the remark nobody typed
        // goes out as "" and not as null.
        const QByteArray esperado =
            "{\"pedido\":42,\"dataPedido\":\"2024-03-05T00:00:00\",\"cliente\":9,"
            "\"razaoSocial\":\"ACME\",\"valorTotal\":1234.5,\"observacao\":\"FRÁGIL\","
            "\"dataDespacho\":\"" +
            hoje + "T00:00:00\",\"observacaoDespacho\":\"\"}";
        QCOMPARE(envio.corpo, esperado);
    }

    void dataEscolhidaVaiComoDia()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        auto tela = novoFormulario(pedido(7));
        QSignalSpy concluido(tela.get(), &PersistePageLogica::concluido);
        // The 15:30 must not reach the server: the body carries the chosen day at T00:00:00.
        tela->escolherDataSaida(QDateTime(QDate(2025, 12, 31), QTime(15, 30)));
        tela->editarObservacao(u"VIA TRANSPORTADORA"_qs);
        tela->salvar();
        tela->executarSalvamento();
        QVERIFY(concluido.wait(5000));
        const QByteArray corpo = servidor->requisicoes()[0].corpo;
        const QByteArray esperado = "\"dataDespacho\":\"2025-12-31T00:00:00\","
                                    "\"observacaoDespacho\":\"VIA TRANSPORTADORA\"}";
        QVERIFY2(corpo.endsWith(esperado), corpo.constData());
    }

    void dataEsvaziadaERecusada()
    {
        auto tela = novoFormulario(pedido(7));
        QSignalSpy corrigir(tela.get(), &PersistePageLogica::corrigirErros);
        QSignalSpy confirmar(tela.get(), &PersistePageLogica::confirmarSalvamento);
        // An invalid QVariant is how the date gets cleared. Clearing it does not mark the form as
        // altered, yet it blocks salvar(), which emits corrigirErros instead of
        // confirmarSalvamento and turns on automatic validation.
        tela->escolherDataSaida(QVariant());
        QVERIFY(!tela->dataSaida());
        QVERIFY(!tela->formAlterado());
        tela->salvar();
        QCOMPARE(corrigir.size(), 1);
        QCOMPARE(confirmar.size(), 0);
        QVERIFY(tela->autoValidate());
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
        // A day picked again lets it through.
        tela->escolherDataSaida(QDateTime::currentDateTime());
        tela->salvar();
        QCOMPARE(confirmar.size(), 1);
    }

    // avisarUsuarioFormAlterado() returns true when the form may close at once; otherwise it emits
    // perguntarSaida and returns false. A new date alone does not count as a change, but a typed
    // remark does. The single signal at the end covers both calls, so the first one asked nothing.
    void sairDepoisDeMudarSoADataNaoPergunta()
    {
        auto tela = novoFormulario(pedido(7));
        QSignalSpy sair(tela.get(), &PersistePageLogica::perguntarSaida);
        tela->escolherDataSaida(QDateTime(QDate(2024, 1, 2), QTime()));
        QVERIFY(tela->avisarUsuarioFormAlterado());
        tela->editarObservacao(u"A"_qs);
        QVERIFY(!tela->avisarUsuarioFormAlterado());
        QCOMPARE(sair.size(), 1);
    }
};

NORVAK_TEST_MAIN(TesteExpedicao)
#include "tst_expedicao.moc"
