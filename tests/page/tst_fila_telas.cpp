// The outbox on screen, in the real application window fed by the loopback test server: a form whose
// server is away offers "Guardar para enviar depois", and the list then says "1 lançamento aguardando
// envio"; the main menu shows the line and opens the outbox; there a refused posting shows the
// server's reason, "Descartar" asks and removes it, and "Abrir no formulário" fills the posting's
// form, whose saving takes the refused one's place.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"

#include "model/escrita_registro.h"
#include "model/producao_model.h"
#include "page/fila/formulario_guardado.h"
#include "service/envio_lancamento.h"
#include "service/fila_lancamentos.h"
#include "service/producao_service.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// A production loss kept from the production form of material 77, with the list row it was opened for.
LancamentoGuardado perdaGuardada(const QString& observacao)
{
    // The row and the movement must name the same material, 77: the movement becomes the posting
    // to send, while the row is only kept as text beside it for refilling the form.
    ProducaoModel linha;
    linha.material = 77;
    linha.producao = 10;
    definirTexto(linha, &ProducaoModel::descricao, std::optional(u"CHAPA AÇO 2MM"_qs));
    definirTexto(linha, &ProducaoModel::unidade, std::optional(u"KG"_qs));
    MovimentoProducao m;
    m.material = 77;
    m.operacaoProducao = u"PERDA"_qs;
    m.lanctoProducao = 12.5;
    m.observacaoProducao = observacao;
    m.codusuario = u"7"_qs;
    LancamentoGuardado l;
    l.lancamento = ProducaoService::lancamento(m);
    // Each call makes a new key, so two postings kept in one test differ even where their other
    // fields agree.
    l.chave = QUuid::createUuid();
    l.resumo = u"Material 77 · CHAPA AÇO 2MM · PERDA 12,50"_qs;
    // Route, title and row text are what "Abrir no formulário" has to work with; the last test
    // checks that this route leads to ProducaoPersistePage under this same title.
    l.formulario = FormularioGuardado::montar(u"/producaopersiste"_qs, u"Manuteção Produção"_qs,
                                              EscritaRegistro::texto(std::optional(linha)));
    return l;
}
} // namespace

// ApoioTelas supplies the server, the window and the helpers that click and wait. Each test opens
// a page first and then the queue, on a folder of its own, so nothing kept by one test reaches the
// next.
class TesteFilaTelas : public QObject, ApoioTelas {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta;
    // One instance serves the whole process and outlives each test, which is why cleanup has to
    // close it.
    FilaLancamentos* fila = FilaLancamentos::instancia();

    QString textoEm(const QString& nome, QObject* dentroDe) const
    {
        // A missing item yields "<sem nome>" with the name asked for, so a comparison fails with a
        // readable text instead of dereferencing null.
        QQuickItem* item = tela->item(nome, dentroDe);
        return item ? item->property("text").toString() : u"<sem %1>"_qs.arg(nome);
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))));
        pasta = std::make_unique<QTemporaryDir>();
        // An hour is far longer than a test runs, so timed probing stays out of the way and
        // sending can be started with enviarAgora. The setting is shared, so cleanup puts the
        // default back.
        FilaLancamentos::sondagem() = {std::chrono::hours(1), std::chrono::hours(1)};
    }
    void cleanup()
    {
        // The window goes first, then the queue it shows. The folder still exists at this point,
        // because init replaces it only before the next test.
        tela.reset();
        fila->fechar();
        FilaLancamentos::sondagem() = {};
    }

    void formularioGuardaEAListaMostraALinha()
    {
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(fila->abrir(pasta->path(), ConexaoServidor::daSessao()));
        QVERIFY(esperarLinhas());
        QVERIFY(!tela->item(u"linhaFilaLancamentos"_qs)->isVisible());
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs));
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        // Digits enter from the right as hundredths, so a single 5 reads 0,05.
        tecla(Qt::Key_5);
        // A key this fast might be a scanner's: the form holds it until no end key follows.
        QTRY_COMPARE(tela->item(u"campoQuantidade"_qs)->property("text").toString(), u"0,05"_qs);
        // Closed only once the list and the form are up, so that it is the save that finds no
        // server.
        servidor->fecharPorta();
        QMetaObject::invokeMethod(logica(), "executarSalvamento");
        // The box may not exist yet, hence the null test before its property is read.
        QVERIFY(QTest::qWaitFor([&] { return caixa() && caixa()->property("opened").toBool(); }));
        QVERIFY(
            caixa()
                ->property("mensagem")
                .toString()
                .endsWith(
                    u"Guardado, ele será enviado como um novo lançamento quando o servidor responder."_qs));
        QVERIFY(responderCaixa(u"Guardar para enviar depois"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueListaPage"_qs));
        QCOMPARE(fila->aguardando(), 1);
        QTRY_VERIFY(tela->item(u"linhaFilaLancamentos"_qs)->isVisible());
        QCOMPARE(texto(u"textoAguardando"_qs), u"1 lançamento aguardando envio"_qs);
    }

    void menuMostraALinhaEAbreAFila()
    {
        QVERIFY(abrir(u"/menu"_qs, u"MenuPage"_qs));
        QVERIFY(fila->abrir(pasta->path(), ConexaoServidor::daSessao()));
        // With the port open the postings could be sent and leave the count; closed, both stay
        // waiting.
        servidor->fecharPorta();
        QVERIFY(fila->guardar(perdaGuardada(u"A"_qs)));
        QVERIFY(fila->guardar(perdaGuardada(u"B"_qs)));
        QTRY_VERIFY(tela->item(u"linhaFilaLancamentos"_qs)->isVisible());
        QCOMPARE(texto(u"textoAguardando"_qs), u"2 lançamentos aguardando envio"_qs);
        QVERIFY(!tela->item(u"textoSeparados"_qs)->isVisible());
        QVERIFY(tela->clicar(u"linhaFilaLancamentos"_qs));
        QVERIFY(tela->esperarTela(u"FilaLancamentosPage"_qs));
        QCOMPARE(texto(u"resumoFila"_qs), u"2 lançamentos aguardando envio"_qs);
        QTRY_COMPARE(tela->item(u"listaFila"_qs)->property("count").toInt(), 2);
    }

    void recusadoDescartadoOuCorrigidoNoFormulario()
    {
        QVERIFY(abrir(u"/menu"_qs, u"MenuPage"_qs));
        auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, servidor->portaTexto());
        conexao->setToken("tok");
        ConexaoServidor::abrirSessao(conexao);
        QVERIFY(fila->abrir(pasta->path(), conexao));
        servidor->fecharPorta();
        QVERIFY(fila->guardar(perdaGuardada(u"PRIMEIRA"_qs)));
        QVERIFY(fila->guardar(perdaGuardada(u"SEGUNDA"_qs)));
        // The text under "erro" must come back word for word in the row's state below.
        const auto recusa = RespostaRoteirizada::http(
            409, "application/json; charset=utf-8", R"({"erro":"Quantidade maior que o saldo em produção"})");
        // One scripted refusal for each of the two postings, queued before the port reopens so
        // that neither meets the default answer.
        servidor->responder(recusa);
        servidor->responder(recusa);
        // Each ignoreMessage covers a single message, and one that never arrives fails the test:
        // two refusals with two warnings each need four.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QVERIFY(servidor->reabrirPorta());
        fila->enviarAgora();
        QTRY_COMPARE(fila->separados(), 2);
        QTRY_COMPARE(texto(u"textoSeparados"_qs), u"2 lançamentos recusados pelo servidor"_qs);

        QVERIFY(tela->clicar(u"linhaFilaLancamentos"_qs));
        QVERIFY(tela->esperarTela(u"FilaLancamentosPage"_qs));
        // This copy keeps both order numbers, so guardados[1] still names SEGUNDA after PRIMEIRA
        // is removed from the queue.
        const auto guardados = fila->listar(10);
        QTRY_VERIFY(tela->item(u"lancamento:%1"_qs.arg(guardados[1].ordem)));
        QQuickItem* primeiro = tela->item(u"lancamento:%1"_qs.arg(guardados[0].ordem));
        QCOMPARE(textoEm(u"estado"_qs, primeiro),
                 u"Recusado pelo servidor: Quantidade maior que o saldo em produção"_qs);

        // Discarded after the question.
        QVERIFY(tela->clicar(u"botaoDescartar"_qs, primeiro));
        QVERIFY(responderCaixa(u"Sim"_qs));
        QTRY_COMPARE(fila->separados(), 1);
        QVERIFY(!fila->ler(guardados[0].ordem));

        // Opened in its form, filled; corrected and saved, it takes the refused one's place.
        QTRY_VERIFY(tela->item(u"lancamento:%1"_qs.arg(guardados[1].ordem)));
        // Both rows have used the same button names, so the search is confined to the row wanted.
        QVERIFY(tela->clicar(u"botaoAbrirNoFormulario"_qs,
                             tela->item(u"lancamento:%1"_qs.arg(guardados[1].ordem))));
        QVERIFY(tela->esperarTela(u"ProducaoPersistePage"_qs));
        QCOMPARE(tituloDaTela(), u"Manuteção Produção"_qs);
        QCOMPARE(logica()->property("textoMaterial").toString(), u"77"_qs);
        QCOMPARE(tela->item(u"campoQuantidade"_qs)->property("text").toString(), u"12,50"_qs);
        QCOMPARE(tela->item(u"campoObservacao"_qs)->property("text").toString(), u"SEGUNDA"_qs);
        QCOMPARE(logica()->property("tipoMovimento").toString(), u"PERDA"_qs);
        QMetaObject::invokeMethod(logica(), "editarQuantidade", Q_ARG(double, 2.0));
        // The refusals are used up by now; the default answer becomes a success before the save
        // asks for it.
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QMetaObject::invokeMethod(logica(), "executarSalvamento");
        QVERIFY(tela->esperarTela(u"FilaLancamentosPage"_qs));
        // Falling from 1 to 0 shows that the save replaced the refused posting instead of adding
        // another beside it.
        QTRY_COMPARE(fila->separados(), 0);
        QTRY_VERIFY(tela->item(u"filaVazia"_qs)->isVisible());
        // The kept quantity was 12.5, so 2.0 in the last request's body proves that the corrected
        // value was sent.
        QVERIFY(servidor->requisicoes().constLast().corpo.contains(R"("lanctoProducao":2.0)"));
    }
};

NORVAK_TEST_MAIN(TesteFilaTelas)
#include "tst_fila_telas.moc"
