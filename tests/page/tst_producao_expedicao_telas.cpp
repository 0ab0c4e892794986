// The production and dispatch screens in the real application window, fed by the scriptable loopback
// server: rows in production marked, a tapped row's form refusing an exit above the balance before
// anything is sent; orders sorted by their number's text, a tapped order saved at once with today's
// date, and the emptied date refused on screen.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QTest>

namespace {
// Material 11 has status "S" and a balance with three decimals, just under the 1,24 typed later;
// material 12, with "N", is the unmarked counterpart.
const QByteArray listaProducao =
    R"([{"MATERIAL":11,"SALDO_PROD":1.234,"STATUS":"S","DESC_COMPLETA":"BOBINA","UNIDADE":"KG"},)"
    R"({"MATERIAL":12,"SALDO_PROD":3,"STATUS":"N","DESC_COMPLETA":"CHAPA","UNIDADE":"KG"}])";
// Order numbers of different lengths, so that text order and numeric order disagree. The dates
// come with a time, without one, and as null.
const QByteArray listaPedidos =
    R"([{"PEDIDO":100,"DT_PEDIDO":"2024-03-05T10:00:00","CLIENTE":9,"VLR_TOTAL":1234.5},)"
    R"({"PEDIDO":3,"DT_PEDIDO":"2024-03-06","CLIENTE":8,"VLR_TOTAL":10},)"
    R"({"PEDIDO":20,"DT_PEDIDO":null,"CLIENTE":7,"VLR_TOTAL":0}])";
} // namespace

// Each test gets its own server and its own window: the server is made first, abrir brings up the
// screen that asks it for rows, and cleanup drops the window while that server still exists.
// Answers are tied to the start of the requested address rather than queued, so a reload gets the
// same list again.
class TesteProducaoExpedicaoTelas : public QObject, ApoioTelas {
    Q_OBJECT

private slots:
    void init() { servidor = std::make_unique<ServidorHttpTeste>(); }
    void cleanup() { tela.reset(); }

    void producaoMarcaEmProducaoERecusaSaidaAcimaDoSaldo()
    {
        servidor->responderPara("/se1/producao?pLista=", RespostaRoteirizada::json(listaProducao));
        QVERIFY(abrir(u"/producaolista"_qs, u"ProducaoListaPage"_qs));
        QVERIFY(esperarLinhas());
        QCOMPARE(textoCelula(0, 1), u"1,234"_qs);
        // The marking colour is read from the page, so a change of theme does not break the test.
        // An unmarked cell is recognised by being fully transparent.
        const QColor marcada = tela->telaAtual()->property("corMarcacao").value<QColor>();
        QCOMPARE(celula(0, 0)->property("color").value<QColor>(), marcada);
        QCOMPARE(celula(1, 0)->property("color").value<QColor>().alpha(), 0);

        QVERIFY(abrirPersiste(0, u"ProducaoPersistePage"_qs));
        QCOMPARE(tela->item(u"campoMaterial"_qs)->property("texto").toString(), u"11"_qs);
        // The keys go to whatever holds the focus, so the quantity field must have the cursor
        // first.
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        // The field takes digits from the right with two decimals: 1, 2, 4 becomes 1,24 without a
        // comma being typed.
        for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_4})
            tecla(k);
        // Keys this fast might be a scanner's: the form holds them until no end key follows.
        QTRY_COMPARE(tela->item(u"campoQuantidade"_qs)->property("text").toString(), u"1,24"_qs);
        // Needed for the refusal: an entry has no upper limit, while an exit of 1.24 exceeds the
        // balance of 1.234.
        QVERIFY(escolherMovimento(u"SAIDA"_qs));
        // Counted after the list has loaded, so the later comparison covers just what saving would
        // have sent.
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        // The box may not exist yet while this is polled, hence the null check before its property
        // is read.
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        QCOMPARE(caixa()->property("titulo").toString(), u"Informação do Sistema"_qs);
        QCOMPARE(
            caixa()->property("mensagem").toString(),

            u"QTDE LANÇAMENTO\n\n Deve ser informado valor menor ou igual\n\n a que está na PRODUÇÃO."_qs);
        QVERIFY(responderCaixa(u"Não"_qs));
        QCOMPARE(servidor->requisicoesAteAgora(), antes);
        QCOMPARE(tela->nomeTelaAtual(), u"ProducaoPersistePage"_qs);
    }

    void pedidoOrdenadoPeloTextoESalvoComADataDeHoje()
    {
        servidor->responderPara("/se1/despacharpedido?pLista=", RespostaRoteirizada::json(listaPedidos));
        // The posting needs an answer of its own; an empty list counts as accepted.
        servidor->responderPara("/se1/despacharpedido?pRegistro=", RespostaRoteirizada::json("[]"));
        QVERIFY(abrir(u"/despacharpedidolista"_qs, u"DespacharPedidoListaPage"_qs));
        QVERIFY(esperarLinhas());
        QCOMPARE(textoCelula(0, 1), u"05/03/2024"_qs);
        QCOMPARE(textoCelula(0, 4), u"1.234,50"_qs);
        // By the number's decimal text: "100" < "20" < "3".
        QVERIFY(tela->clicar(u"cabecalho:Pedido"_qs));
        QTRY_COMPARE(textoCelula(0, 0), u"100"_qs);
        QCOMPARE(textoCelula(1, 0), u"20"_qs);
        QCOMPARE(textoCelula(2, 0), u"3"_qs);

        // Position 2 as displayed. In the server's answer that position holds order 20, so getting
        // order 3 shows that the form follows the sorted view.
        QVERIFY(abrirPersiste(2, u"DespacharPedidoPersistePage"_qs, 0));
        QCOMPARE(tela->item(u"campoPedido"_qs)->property("texto").toString(), u"3"_qs);
        // Nobody typed this date: the form arrives filled in, which is what lets the order be
        // saved at once.
        QCOMPARE(tela->item(u"dataSaida"_qs)->property("texto").toString(),
                 QDate::currentDate().toString(u"dd/MM/yyyy"_qs));
        // Doubles as an index: the requests recorded from here on are the posting at this position
        // and the list's reload right after it.
        const int antes = int(servidor->requisicoes().size());
        QVERIFY(tela->clicar(u"botaoSalvar"_qs));
        QVERIFY(responderCaixa(u"Sim"_qs));
        QVERIFY(tela->esperarTela(u"DespacharPedidoListaPage"_qs));
        QVERIFY(servidor->esperarRequisicoes(antes + 2));
        const RequisicaoRecebida& envio = servidor->requisicoes()[antes];
        QCOMPARE(envio.linha, QByteArray("PUT /se1/despacharpedido?pRegistro=3 HTTP/1.1"));
        QCOMPARE(envio.contarCabecalhos("Connection"), 0);
        // The screen shows day/month/year, but the wire carries the ISO date with the time fixed
        // at midnight.
        QVERIFY(envio.corpo.contains("\"dataDespacho\":\"" +
                                     QDate::currentDate().toString(u"yyyy-MM-dd"_qs).toUtf8() +
                                     "T00:00:00\""));
        QCOMPARE(servidor->requisicoes()[antes + 1].metodo(), QByteArray("GET"));
    }

    void dataDeSaidaEsvaziadaERecusadaNaTela()
    {
        servidor->responderPara("/se1/despacharpedido?pLista=", RespostaRoteirizada::json(listaPedidos));
        QVERIFY(abrir(u"/despacharpedidolista"_qs, u"DespacharPedidoListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"DespacharPedidoPersistePage"_qs, 0));
        // A double tap empties the date.
        QQuickItem* data = tela->item(u"dataSaida"_qs);
        // Mouse events take window coordinates, so the centre of the item is mapped from its own
        // coordinates to the scene.
        const QPoint centro = data->mapToScene(QPointF(data->width() / 2, data->height() / 2)).toPoint();
        QTest::mouseDClick(tela->window(), Qt::LeftButton, {}, centro);
        QTRY_COMPARE(data->property("texto").toString(), QString());
        // Taken after the list and the form are open, so that equality below means the refused
        // save sent nothing.
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        // The message sits on the field around the date, a different item from the one showing the
        // date's text.
        QTRY_COMPARE(tela->item(u"campoDataSaida"_qs)->property("textoErro").toString(),
                     u"Obrigatório informar esse campo."_qs);
        QCOMPARE(servidor->requisicoesAteAgora(), antes);
        QCOMPARE(tela->nomeTelaAtual(), u"DespacharPedidoPersistePage"_qs);
    }
};

NORVAK_TEST_MAIN(TesteProducaoExpedicaoTelas)
#include "tst_producao_expedicao_telas.moc"
