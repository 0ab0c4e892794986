// Production and dispatch end to end against the reference server with its demo data, logged in as
// "gerente" with a session: an exit from production lowers the material's quantity in the list that
// comes back, and a dispatched order leaves the list of orders waiting for dispatch.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"

#include "page/expedicao/despachar_pedido_lista_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "page/expedicao/results_data_source.h"
#include "page/producao/material_producao_data_source.h"
#include "page/producao/producao_lista_page_logica.h"
#include "page/producao/producao_persiste_page_logica.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Drives the list and form logic classes directly, with no window, against a demo server that the
// fixture owns. Logging in yields the session's connection, which every list and form here
// receives as a raw pointer. Both tests load a list, copy one record out of it, save a form built
// from that record, then load the same list again and compare. The saves change the server's data
// for the rest of the run, so expected values come from what was read just before, not from fixed
// numbers.
class TesteProducaoExpedicaoPontaAPonta : public QObject {
    Q_OBJECT

    ApoioPontaAPonta::ServidorDemo demo;

    // Returns false when loading is still under way after 10 seconds or when it ends without a
    // data source, so a caller that got true can use fonteDados().
    static bool carregar(ListaPageLogica& tela)
    {
        tela.refrescarTela();
        return QTest::qWaitFor([&] { return !tela.carregando(); }, 10000) && tela.fonteDados();
    }
    // Confirms the save question and waits for the form to close.
    static bool salvarESim(PersistePageLogica& form)
    {
        // Both spies are attached before salvar(), since the question is counted right after that
        // call with no turn of the event loop.
        QSignalSpy confirmar(&form, &PersistePageLogica::confirmarSalvamento);
        QSignalSpy concluido(&form, &PersistePageLogica::concluido);
        form.salvar();
        // Without exactly one question the save is not run, so a form that refuses its input shows
        // up as false here.
        if (confirmar.size() != 1)
            return false;
        form.executarSalvamento();
        return concluido.wait(10000);
    }

    // Keeps the connection alive while the screens, locals of each test, hold the bare pointer
    // from get().
    std::shared_ptr<ConexaoServidor> conexao;

private slots:
    void initTestCase()
    {
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        ApoioPontaAPonta::apontarPara(demo.servidor);
        const QString falha = ApoioPontaAPonta::entrarSemTela(demo.servidor, u"gerente"_qs);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // The connection the login made, which the screens get.
        conexao = ConexaoServidor::daSessao();
        QVERIFY(conexao->temSessao());
    }
    // The server accepted every request's token: none met an ended session.
    void cleanup() { QVERIFY(!Sessao::aguardandoLogin()); }

    void saidaDeProducaoMudaAQuantidade()
    {
        ProducaoListaPageLogica lista;
        lista.setConexao(conexao.get());
        QVERIFY(carregar(lista));
        auto* fonte = qobject_cast<MaterialProducaoDataSource*>(lista.fonteDados());
        QVERIFY(fonte);
        // At least 1 in production is needed, so that an exit of 1 leaves zero or more.
        const auto escolhido =
            std::find_if(fonte->lista().begin(), fonte->lista().end(),
                         [](const ProducaoModel& m) { return m.material && m.producao.value_or(0) >= 1; });
        QVERIFY2(escolhido != fonte->lista().end(), "a demonstração não tem material com produção");
        // A copy, because the iterator points into a list that the reload below may replace.
        const ProducaoModel antes = *escolhido;

        ProducaoPersistePageLogica form;

        form.setConexao(conexao.get());
        form.setRegistro(QVariant::fromValue(antes));
        form.setTipoMovimento(u"SAIDA"_qs);
        form.editarQuantidade(1);
        QVERIFY(salvarESim(form));

        QVERIFY(carregar(lista));
        // Fetched again, since the pointer from before the reload may no longer be the list's
        // source.
        fonte = qobject_cast<MaterialProducaoDataSource*>(lista.fonteDados());
        const auto depois =
            std::find_if(fonte->lista().begin(), fonte->lista().end(),
                         [&](const ProducaoModel& m) { return m.material == antes.material; });
        QVERIFY(depois != fonte->lista().end());
        // With 5 in production before, the reloaded row must show 4.
        QCOMPARE(depois->producao.value_or(0), antes.producao.value_or(0) - 1);
    }

    void despachoTiraOPedidoDaLista()
    {
        DespacharPedidoListaPageLogica lista;
        lista.setConexao(conexao.get());
        QVERIFY(carregar(lista));
        auto* fonte = qobject_cast<ResultsDataSource*>(lista.fonteDados());
        // A total above zero is what makes front() valid on the next line.
        QVERIFY(fonte && fonte->total() > 0);
        const DespacharPedidoModel escolhido = fonte->lista().front();
        const int total = fonte->total();

        DespacharPedidoPersistePageLogica form;

        form.setConexao(conexao.get());
        form.setRegistro(QVariant::fromValue(escolhido));
        form.editarObservacao(u"SAIU"_qs);
        QVERIFY(salvarESim(form));

        QVERIFY(carregar(lista));
        fonte = qobject_cast<ResultsDataSource*>(lista.fonteDados());
        QCOMPARE(fonte->total(), total - 1);
        // The total alone would also fit another order having left; this shows that the chosen one
        // did.
        for (const DespacharPedidoModel& p : fonte->lista())
            QVERIFY(p.pedido != escolhido.pedido);
    }
};

NORVAK_TEST_MAIN(TesteProducaoExpedicaoPontaAPonta)
#include "tst_producao_expedicao_ponta_a_ponta.moc"
