// The JSON text that the records and the filter write, byte for byte.
#include "apoio/apoio_teste.h"

#include "model/despacho_pedido.h"
#include "model/escrita_json.h"
#include "model/filtro.h"
#include "model/movimento_estoque.h"
#include "model/movimento_producao.h"
#include "service/decodificacao_json.h"

#include <QApplication>
#include <QTest>

// Builds each record or filter in memory, encodes it and compares the whole text with a literal,
// so key order, null against empty text and number format are all pinned at once. The stock,
// production and filter cases set fields directly, while the dispatch cases first decode a
// server-style list and convert its first item. The slots share no state and can run in any order.
class TesteEscritaRegistros : public QObject {
    Q_OBJECT
private slots:
    void movimentoDeEstoque()
    {
        MovimentoEstoque movimento;
        movimento.material = 1234;
        movimento.operacaoMovto = u"SAIDA MANUAL"_qs;
        // A whole number in a real field keeps its decimal part: 5 is written as 5.0, whereas
        // material stays 1234.
        movimento.lanctoEstoque = 5;
        movimento.observacaoMovto = u"AÇÃO \"URGENTE\""_qs;
        movimento.codusuario = u"7"_qs;
        QCOMPARE(
            objetoEncodeJson(movimento),
            QByteArray(R"({"material":1234,"estoque":null,"minimo":null,"maximo":null,"descricao":null,)"
                       R"("unidade":null,"codextra":null,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":5.0,)"
                       "\"observacaoMovto\":\"AÇÃO \\\"URGENTE\\\"\",\"codusuario\":\"7\"}"));
    }

    void movimentoSemMaterial()
    {
        // Defaults differ by field: an untouched operacaoMovto or observacaoMovto gives "", but
        // codusuario and the descriptive fields give null.
        QCOMPARE(objetoEncodeJson(MovimentoEstoque{}),
                 QByteArray(R"({"material":0,"estoque":null,"minimo":null,"maximo":null,"descricao":null,)"
                            R"("unidade":null,"codextra":null,"operacaoMovto":"","lanctoEstoque":0.0,)"
                            R"("observacaoMovto":"","codusuario":null})"));
    }

    void movimentoDeProducao()
    {
        MovimentoProducao movimento;
        movimento.material = 55;
        movimento.operacaoProducao = u"PERDA"_qs;
        movimento.lanctoProducao = 0.125;
        movimento.observacaoProducao = u"QUEBRA NA PRENSA"_qs;
        movimento.codusuario = u"12"_qs;
        QCOMPARE(
            objetoEncodeJson(movimento),
            QByteArray(R"({"material":55,"producao":null,"descricao":null,"unidade":null,)"
                       R"("operacaoProducao":"PERDA","codextra":null,"status":null,"lanctoProducao":0.125,)"
                       R"("observacaoProducao":"QUEBRA NA PRENSA","codusuario":"12"})"));
    }

    void despachoComDatas()
    {
        // The order's time of day does not survive: 14:00:00 is written as T00:00:00. The absent
        // company name becomes null, and the integer 1500 becomes 1500.0.
        const auto lido = decodificarLista<DespacharPedidoModel>(
            R"([{"PEDIDO":88,"DT_PEDIDO":"2023-12-05T14:00:00","CLIENTE":3,"VLR_TOTAL":1500,"OBSERVACAO":"Ç"}])");
        QVERIFY(lido.temValor());
        // first() needs a non-empty list, hence the check before it. The dispatch date and note
        // are not part of the order, so they are set afterwards.
        DespachoPedido despacho = DespachoPedido::doPedido(lido.valor().first());
        despacho.dataDespacho = QDate(2024, 1, 9);
        despacho.observacaoDespacho = u"ENTREGUE À TRANSPORTADORA"_qs;
        QCOMPARE(
            objetoEncodeJson(despacho),
            QByteArray(R"({"pedido":88,"dataPedido":"2023-12-05T00:00:00","cliente":3,"razaoSocial":null,)"
                       R"("valorTotal":1500.0,"observacao":"Ç","dataDespacho":"2024-01-09T00:00:00",)"
                       R"("observacaoDespacho":"ENTREGUE À TRANSPORTADORA"})"));
    }

    void despachoVazio()
    {
        // With nearly every key absent, pedido falls back to 0 while cliente and both dates become
        // null.
        const auto lido = decodificarLista<DespacharPedidoModel>(R"([{"VLR_TOTAL":0}])");
        QVERIFY(lido.temValor());
        QCOMPARE(
            objetoEncodeJson(DespachoPedido::doPedido(lido.valor().first())),
            QByteArray(R"({"pedido":0,"dataPedido":null,"cliente":null,"razaoSocial":null,"valorTotal":0.0,)"
                       R"("observacao":null,"dataDespacho":null,"observacaoDespacho":""})"));
    }

    void filtro()
    {
        Filtro filtro;
        QCOMPARE(QByteArray::fromStdString(filtro.toJson().dump()),
                 QByteArray(R"({"campo":null,"valor":null,"dataInicial":null,"dataFinal":null})"));
        filtro.campo = u"DESC_COMPLETA"_qs;
        filtro.valor = u"AÇO"_qs;
        // The operator is set but must not appear in the expected text, which has the same four
        // keys as the empty filter.
        filtro.operador = u"cont"_qs;
        QCOMPARE(
            objetoEncodeJson(filtro),
            QByteArray(R"({"campo":"DESC_COMPLETA","valor":"AÇO","dataInicial":null,"dataFinal":null})"));
    }
};

NORVAK_TEST_MAIN(TesteEscritaRegistros)
#include "tst_escrita_registros.moc"
