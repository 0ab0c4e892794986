// The production list and the production movement form against the loopback test server: cells,
// marking and sort of the rows, the filter's field names, the balance check, the movement on the wire
// and refused postings.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "page/mensagem_falha.h"
#include "page/producao/material_producao_data_source.h"
#include "page/producao/producao_lista_page_logica.h"
#include "page/producao/producao_persiste_page_logica.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a row whose material, balance and status may be absent, with unit KG and extra code X-1
// fixed, so that rows differ only in what a test passes in.
ProducaoModel emProducao(std::optional<qint64> material, std::optional<double> producao,
                         std::optional<QString> status, const QString& descricao = u"BOBINA"_qs)
{
    ProducaoModel m;
    m.material = material;
    m.producao = producao;
    definirTexto(m, &ProducaoModel::status, status);
    // The description is wrapped as a present value even when empty, so passing QString() is not
    // the same as passing an absent text.
    definirTexto(m, &ProducaoModel::descricao, std::optional(descricao));
    definirTexto(m, &ProducaoModel::unidade, std::optional(u"KG"_qs));
    definirTexto(m, &ProducaoModel::codextra, std::optional(u"X-1"_qs));
    return m;
}
} // namespace

// Drives the list's data source, the list page and the movement form directly, without QML, and
// reads the outcome from their signals and from the requests the loopback server recorded.
class TesteProducao : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    // Pages receive only the bare pointer, so this member has to keep the connection alive for as
    // long as a test's local pages exist.
    std::shared_ptr<ConexaoServidor> conexao;

    // A form opened on material 77, status S, with the given balance; nullopt gives a record
    // without a balance, which is different from a form without a record.
    std::unique_ptr<ProducaoPersistePageLogica> novoFormulario(std::optional<double> producao) const
    {
        auto tela = std::make_unique<ProducaoPersistePageLogica>();
        tela->setConexao(conexao.get());
        tela->setRegistro(QVariant::fromValue(emProducao(77, producao, u"S"_qs)));
        tela->setTitulo(u"Manuteção Produção"_qs);
        return tela;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so recorded requests and
    // scripted replies start from nothing every time.
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        // The server has to exist first, because the connection is made for the port it is
        // listening on.
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
    }

    // Four rows cover a full record, one with everything optional absent, a lower-case status and
    // another status.
    void celulasLegendasEMarcacao()
    {
        MaterialProducaoDataSource fonte({emProducao(1234, 2.5, u"S"_qs),
                                          emProducao(std::nullopt, std::nullopt, std::nullopt, QString()),
                                          emProducao(3, 1, u"s"_qs), emProducao(4, 1, u"N"_qs)});
        QCOMPARE(ApoioLista::celulas(fonte, 0), (QStringList{"1234", "2,500", "S", "KG", "BOBINA", "X-1"}));
        // An absent material leaves its cell blank, while an absent quantity is shown as zero with
        // three decimals.
        QCOMPARE(ApoioLista::celulas(fonte, 1), (QStringList{"", "0,000", "", "KG", "", "X-1"}));
        // Material and quantity are right-aligned.
        for (int c = 0; c < fonte.columnCount(); ++c)
            QCOMPARE(fonte.data(fonte.index(0, c), TabelaDataSource::PapelNumerica).toBool(), c < 2);
        // Only exactly "S" is marked.
        const QList<bool> marcadas{true, false, false, false};
        for (int p = 0; p < 4; ++p)
            QCOMPARE(fonte.getRow(p).toMap().value(u"marcada"_qs).toBool(), marcadas[p]);
    }

    void ordenacao_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QStringList>("crescente"); // the materials, top to bottom
        // Numeric order: compared as text, 10 would come before 2.
        QTest::newRow("material, ausente primeiro") << 0 << QStringList{"", "2", "10", "30"};
        // The quantities behind these materials are absent (0), 1.5, 9 and 10; compared as text,
        // 10 would come before 9.
        QTest::newRow("qtde como número, ausente como 0") << 1 << QStringList{"", "30", "10", "2"};
        // Code units put N (78) before S (83) before s (115), so upper and lower case are distinct
        // keys and the absent status comes first.
        QTest::newRow("status por unidades: vazio, N, S, s") << 2 << QStringList{"", "30", "10", "2"};
    }
    // No two rows share a key in any tested column, so the descending order must be the exact
    // reverse of the ascending one.
    void ordenacao()
    {
        QFETCH(int, coluna);
        QFETCH(QStringList, crescente);
        MaterialProducaoDataSource fonte({emProducao(10, 9, u"S"_qs), emProducao(2, 10, u"s"_qs),
                                          emProducao(30, 1.5, u"N"_qs),
                                          emProducao(std::nullopt, std::nullopt, std::nullopt)});
        fonte.sort(coluna, Qt::AscendingOrder);
        // Column 0 is read whichever column was sorted, since the material identifies the row.
        QCOMPARE(::ApoioLista::coluna(fonte, 0), crescente);
        fonte.sort(coluna, Qt::DescendingOrder);
        std::reverse(crescente.begin(), crescente.end());
        QCOMPARE(::ApoioLista::coluna(fonte, 0), crescente);
    }

    void listaEFiltroPedemOServidor()
    {
        // Replies are used up in order: this row answers the refresh, the empty list answers the
        // filter.
        servidor->responder(RespostaRoteirizada::json(R"([{"MATERIAL":5,"SALDO_PROD":2.5,"STATUS":"S"}])"));
        servidor->responder(RespostaRoteirizada::json("[]"));
        ProducaoListaPageLogica tela;
        tela.setConexao(conexao.get());
        QCOMPARE(tela.titulo(), u"Consulta Produção"_qs);
        QSignalSpy abrir(&tela, &ListaPageLogica::abrirFiltro);
        tela.chamarFiltro();
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].toString(), u"Produção - Filtro"_qs);
        QCOMPARE(abrir[0][1].toString(), u"Descrição"_qs);
        QCOMPARE(abrir[0][2].toStringList(), (QStringList{"Material", "Descrição", "Cód.Extra", "Status"}));
        // Runs parallel to the labels above: the position chosen in the filter picks the server's
        // field at the same index.
        QCOMPARE(tela.campos(), (QStringList{"MATERIAL", "DESC_COMPLETA", "COD_EXTRA", "STATUS"}));
        QCOMPARE(abrir[0][3].toBool(), false);

        tela.refrescarTela();
        // Works only because loading has already begun when refrescarTela returns; otherwise the
        // condition would hold at once and the cells would be read too early.
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        QVERIFY(qobject_cast<MaterialProducaoDataSource*>(tela.fonteDados()));
        QCOMPARE(ApoioLista::celulas(*tela.fonteDados(), 0).mid(0, 3), (QStringList{"5", "2,500", "S"}));

        // "3" (Status) goes out as the server's field STATUS.
        tela.receberFiltro(QVariantMap{{"campo", "3"}, {"valor", "S"}, {"operador", "cont"}});
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        QCOMPARE(servidor->requisicoes().size(), 2);
        QCOMPARE(servidor->requisicoes()[0].linha, QByteArray("GET /se1/producao?pLista= HTTP/1.1"));
        // Decoded, the filter reads STATUS||$cont||S: field, operator and value separated by
        // double bars, all carried inside the pLista parameter.
        QCOMPARE(servidor->requisicoes()[1].alvo(),
                 QByteArray("/se1/producao?pLista=?filter=STATUS%7C%7C$cont%7C%7CS"));
        // The empty reply replaces the row loaded before instead of leaving it on screen.
        QCOMPARE(tela.fonteDados()->total(), 0);
    }

    // The data source opens nothing itself: it emits the whole record, which must arrive equal to
    // the one in the row.
    void linhaTocadaPedeOFormularioComORegistro()
    {
        MaterialProducaoDataSource fonte({emProducao(8, 1, u"S"_qs)});
        QSignalSpy abrir(&fonte, &TabelaDataSource::abrirPersiste);
        fonte.detalhar(0);
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].value<ProducaoModel>(), emProducao(8, 1, u"S"_qs));
    }

    void camposDoFormulario()
    {
        auto tela = novoFormulario(1234.5);
        QCOMPARE(tela->textoMaterial(), u"77"_qs);
        QCOMPARE(tela->textoUnidade(), u"KG"_qs);
        QCOMPARE(tela->textoProducao(), u"1.234,500"_qs);
        QCOMPARE(tela->textoDescricao(), u"BOBINA"_qs);
        QVERIFY(!tela->semProducao());
        QCOMPARE(tela->tiposMovimento(), (QStringList{"ENTRADA", "SAIDA", "PERDA"}));
        QCOMPARE(tela->tipoMovimento(), u"ENTRADA"_qs);
        // A zero balance and an absent one both count as having no production.
        QVERIFY(novoFormulario(0)->semProducao());
        QVERIFY(novoFormulario(std::nullopt)->semProducao());
        QCOMPARE(novoFormulario(std::nullopt)->textoProducao(), u"0,000"_qs);
        ProducaoPersistePageLogica semRegistro;
        semRegistro.setConexao(conexao.get());
        QVERIFY(!semRegistro.semProducao()); // "Em Produção" without a record
    }

    void conferenciaDoSaldo_data()
    {
        QTest::addColumn<double>("producao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<QString>("mensagem"); // empty: passes to the save question
        const QString acima = ProducaoPersistePageLogica::mensagemAcimaDaProducao;
        const QString zero = MovimentoPersisteLogica::mensagemQuantidadeZero;
        QTest::newRow("saída igual ao saldo") << 10.0 << "SAIDA" << 10.0 << "";
        QTest::newRow("saída acima do saldo") << 10.0 << "SAIDA" << 10.01 << acima;
        QTest::newRow("entrada nunca limitada") << 10.0 << "ENTRADA" << 25.0 << "";
        QTest::newRow("perda acima do saldo") << 10.0 << "PERDA" << 25.0 << acima;
        // The excess is only 0.006, yet it must be refused.
        QTest::newRow("1,24 acima de 1,234") << 1.234 << "SAIDA" << 1.24 << acima;
        QTest::newRow("saldo zero, perda") << 0.0 << "PERDA" << 0.01 << acima;
        QTest::newRow("saldo zero, entrada") << 0.0 << "ENTRADA" << 0.01 << "";
        QTest::newRow("zero, sem conferir saldo") << 0.0 << "SAIDA" << 0.0 << zero;
    }
    // salvar only checks and answers before returning, with exactly one of two signals: the save
    // question or the message. Nothing reaches the server until executarSalvamento.
    void conferenciaDoSaldo()
    {
        QFETCH(double, producao);
        QFETCH(QString, tipo);
        QFETCH(double, quantidade);
        QFETCH(QString, mensagem);
        auto tela = novoFormulario(producao);
        QSignalSpy informar(tela.get(), &PersistePageLogica::informar);
        QSignalSpy confirmar(tela.get(), &PersistePageLogica::confirmarSalvamento);
        tela->setTipoMovimento(tipo);
        tela->editarQuantidade(quantidade);
        tela->salvar();
        QCOMPARE(confirmar.size(), mensagem.isEmpty() ? 1 : 0);
        QCOMPARE(informar.size(), mensagem.isEmpty() ? 0 : 1);
        if (!mensagem.isEmpty())
            QCOMPARE(informar[0][0].toString(), mensagem);
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
    }

    // 2.5 is within the balance of 10, so salvar passes and executarSalvamento stands for the
    // user's "Sim".
    void perdaNoFio()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        auto tela = novoFormulario(10);
        QSignalSpy concluido(tela.get(), &PersistePageLogica::concluido);
        tela->setTipoMovimento(u"PERDA"_qs);
        tela->editarQuantidade(2.5);
        tela->editarObservacao(u"QUEBRA"_qs);
        tela->salvar();
        tela->executarSalvamento();
        QVERIFY(concluido.wait(5000));
        QCOMPARE(servidor->requisicoes().size(), 1);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.linha, QByteArray("PUT /se1/producao?pRegistro=77 HTTP/1.1"));
        QCOMPARE(pedido.contarCabecalhos("Idempotency-Key"), 0); // a server without sessions keeps no keys
        // The body is compared byte by byte, so field order counts too. The record's description,
        // unit, extra code, status and balance go out as null although the form shows them; only
        // the material identifies it.
        QCOMPARE(
            pedido.corpo,
            QByteArray(R"({"material":77,"producao":null,"descricao":null,"unidade":null,)"
                       R"("operacaoProducao":"PERDA","codextra":null,"status":null,"lanctoProducao":2.5,)"
                       R"("observacaoProducao":"QUEBRA","codusuario":"7"})"));
    }

    // After a refusal the form stays open with its quantity and is no longer saving, so the user
    // can try again.
    void lancamentoRecusadoMantemOFormulario()
    {
        servidor->responder(RespostaRoteirizada::http(500, "text/plain", "erro"));
        auto tela = novoFormulario(10);
        QSignalSpy erro(tela.get(), &PersistePageLogica::avisarErro);
        QSignalSpy concluido(tela.get(), &PersistePageLogica::concluido);
        tela->editarQuantidade(1);
        tela->salvar();
        tela->executarSalvamento();
        tela->executarSalvamento(); // a second "Sim" while under way posts nothing
        QVERIFY(erro.wait(5000));
        // The text shown is built without the server's own "erro" body.
        QCOMPARE(erro[0][0].toString(), MensagemFalha::lancamentoRecusado());
        QCOMPARE(concluido.size(), 0);
        QVERIFY(!tela->salvando());
        QCOMPARE(tela->quantidade(), 1.0);
        QCOMPARE(servidor->requisicoes().size(), 1);
    }
};

NORVAK_TEST_MAIN(TesteProducao)
#include "tst_producao.moc"
