// The stock screens in the real application window, fed by the scriptable loopback server: the table,
// its captions, marking, sorting and pager; F11 and the filter dialog; pull-to-refresh; a tapped row's
// form, typed and saved with F12 and "Sim", or closed to a user without the right to post; the leave
// question; failures shown on screen.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"

#include "service/gravacao_lista.h"

#include <QApplication>
#include <QColor>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace {
// Request target of the unfiltered stock list. It is compared for equality, so any filter text
// after the "=" would fail the test that uses it.
const QByteArray alvoLista = "/se1/estoque?pLista=";
} // namespace

class TesteEstoqueTelas : public QObject, ApoioTelas {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, so the request list starts empty and no answer
    // scripted by one case reaches another.
    void init()
    {
        // The window of the previous case is already gone here, because cleanup() drops it first;
        // it never outlives the server it talks to.
        servidor = std::make_unique<ServidorHttpTeste>();
        QList<EstoqueModel> lista = ApoioLista::materiais(15);
        // With a minimum of 0 no row counts as short of stock, which leaves the one changed below
        // as the single marked row.
        for (EstoqueModel& m : lista)
            m.minimo = 0;
        // Index 1 is the second row, material 2: a stock of 5 against a minimum of 10.
        lista[1].estoque = 5;
        lista[1].minimo = 10; // below the minimum: marked
        // The default answers whatever request has no scripted answer of its own, so reloads
        // during a case get these same 15 rows.
        servidor->definirPadrao(RespostaRoteirizada::json(ApoioLista::respostaJson(lista)));
    }
    void cleanup() { tela.reset(); }

    // Follows one list of 15 rows from the first page to the last. The steps build on each other:
    // the sort is checked on page one before the pager moves on.
    void tabelaLegendasMarcacaoOrdenacaoEPaginador()
    {
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs, u"100"_qs));
        QCOMPARE(tituloDaTela(), u"Consulta Estoque"_qs);
        QVERIFY(esperarLinhas());
        QCOMPARE(texto(u"tituloTabela"_qs), u"Lista de Materiais"_qs);
        // Ten rows fit a page, so 15 rows show 1 to 10 first and leave 11 to 15 for the second
        // page.
        QCOMPARE(texto(u"intervaloPagina"_qs), u"1–10 de 15"_qs);
        QCOMPARE(textoCelula(0, 0), u"1"_qs);
        QCOMPARE(textoCelula(0, 1), u"1,500"_qs);
        QVERIFY(tela->item(u"cabecalho:Cód.Extra"_qs));

        // The row below its minimum has the marking colour; the others none.
        const QColor marcada = tela->telaAtual()->property("corMarcacao").value<QColor>();
        // The expected colour is read from the screen itself, so a change of the marking colour
        // does not break the test.
        QCOMPARE(celula(1, 0)->property("color").value<QColor>(), marcada);
        // An unmarked cell is fully transparent rather than painted in a background colour, hence
        // the check on alpha alone.
        QCOMPARE(celula(2, 0)->property("color").value<QColor>().alpha(), 0);

        // A caption tap sorts and shows the arrow; a second tap turns it.
        QVERIFY(tela->clicar(u"cabecalho:Descrição Material/Produto"_qs));
        QTRY_COMPARE(logica()->property("indiceColunaOrdenada").toInt(), 4);
        // A numeric order would put "MATERIAL 2" in this second row, so the cell tells the two
        // orders apart.
        QCOMPARE(textoCelula(1, 4),
                 u"MATERIAL 10"_qs); // by code units: "MATERIAL 1" < "MATERIAL 10"
        // The arrow is looked up inside its own caption, which proves that it stands on the sorted
        // column and not on another one.
        QVERIFY(tela->item(u"setaOrdenacao"_qs, tela->item(u"cabecalho:Descrição Material/Produto"_qs))
                    ->isVisible());
        QVERIFY(tela->clicar(u"cabecalho:Descrição Material/Produto"_qs));
        // Descending by text, "MATERIAL 9" comes before "MATERIAL 15", since "9" is greater than
        // "1" at the first character that differs.
        QTRY_COMPARE(textoCelula(0, 4), u"MATERIAL 9"_qs);

        QVERIFY(tela->clicar(u"proximaPagina"_qs));
        QTRY_COMPARE(texto(u"intervaloPagina"_qs), u"11–15 de 15"_qs);
        // Rows 11 to 15 end the list, so there is no page to go on to.
        QVERIFY(!tela->item(u"proximaPagina"_qs)->isEnabled());
        QCOMPARE(tela->item(u"linhasPorPagina"_qs)->property("count").toInt(), 1);
    }

    void respostaVaziaMostraCabecalhoEPaginadorComZero()
    {
        // Replaces the 15 rows set by init(). It has to come before the screen opens, because
        // opening starts the first load.
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        // This wait succeeds with no row at all: it stands for the end of the load, not for the
        // presence of a cell.
        QVERIFY(esperarLinhas());
        QCOMPARE(texto(u"tituloTabela"_qs), u"Lista de Materiais"_qs);
        QTRY_VERIFY(tela->item(u"cabecalho:Descrição Material/Produto"_qs));
        QVERIFY(tela->item(u"cabecalho:Descrição Material/Produto"_qs)->isVisible());
        QCOMPARE(texto(u"intervaloPagina"_qs), u"0–0 de 0"_qs);
        // celula() gives null where the table has no such cell, which is how an empty table is
        // recognised.
        QVERIFY(!celula(0, 0));
        QVERIFY(!tela->item(u"indicadorCarga"_qs)->isVisible());
    }

    // Walks through the list's function keys, then through the filter twice: confirmed with Enter,
    // which loads once, and closed by its button, which does not load.
    void f11AbreOFiltroEEnterFiltra()
    {
        QVERIFY(abrir(u"/estoquelista2"_qs, u"EstoqueLista2Page"_qs));
        QVERIFY(esperarLinhas());
        QObject* lista = tela->telaAtual();
        // F2 has no effect on this screen: the same instance stays current.
        tecla(Qt::Key_F2);
        QCOMPARE(tela->telaAtual(), lista);
        // F8 offers the report's kinds; Esc closes the offer and the list stays.
        tecla(Qt::Key_F8);
        auto* menu = lista->findChild<QObject*>(u"menuRelatorio"_qs);
        QVERIFY(menu);
        // Escape is sent only after the menu has fully opened, so that the menu takes the key and
        // not the list beneath it.
        QTRY_VERIFY(menu->property("opened").toBool());
        tecla(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(tela->telaAtual(), lista);
        tecla(Qt::Key_F11);
        QVERIFY(tela->esperarTela(u"FiltroPage"_qs));
        QCOMPARE(texto(u"campoColuna"_qs).isEmpty(), true); // a DecoracaoCampo has no text
        QCOMPARE(tela->item(u"campoColuna"_qs)->property("valor").toString(), u"Descrição"_qs);
        // The list's F11 does not fire under the dialog.
        const int profundidade = tela->pilha()->property("depth").toInt();
        tecla(Qt::Key_F11);
        // The depth of the page stack would grow by one if the key opened a second dialog over the
        // first.
        QCOMPARE(tela->pilha()->property("depth").toInt(), profundidade);

        // The value field holds the cursor: typing and Enter confirm.
        ApoioTeclado::ativar(tela->window());
        // An item gets active focus only in an active window, so the window is activated before
        // this check and before the typing.
        QTRY_VERIFY(tela->item(u"entrada"_qs, tela->item(u"campoValor"_qs))->hasActiveFocus());
        tecla(Qt::Key_X);
        // Counted just before Enter, so the requests of the first load do not matter and exactly
        // one more is expected.
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_Return);
        QVERIFY(tela->esperarTela(u"EstoqueLista2Page"_qs));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        // %7C is an encoded "|", so the filter reads DESC_COMPLETA||$cont||x: the field, the
        // operator and the typed value. The "$" goes out unencoded.
        QCOMPARE(servidor->requisicoes().last().alvo(),
                 QByteArray("/se1/estoque2?pLista2=?filter=DESC_COMPLETA%7C%7C$cont%7C%7Cx"));

        // Leaving the dialog by its close button loads nothing.
        tecla(Qt::Key_F11);
        QVERIFY(tela->esperarTela(u"FiltroPage"_qs));
        QVERIFY(tela->clicar(u"botaoFecharFiltro"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueLista2Page"_qs));
        // The count still stands at the one load made by Enter.
        QCOMPARE(servidor->requisicoesAteAgora(), antes + 1);
        QVERIFY(logica()->property("filtro").isNull());
    }

    void puxarParaBaixoRecarrega()
    {
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        // Scripted after the first load, which would otherwise take this answer. The 300 ms delay
        // keeps the reload running long enough for its indicator to be seen.
        servidor->responder(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))).depoisDe(300));
        QQuickItem* tabela = tela->item(u"linhasTabela"_qs);
        // Mouse events take window coordinates, so the point in the middle of the table, 20 pixels
        // below its top, is mapped to the scene.
        const QPoint inicio = tabela->mapToScene(QPointF(tabela->width() / 2, 20)).toPoint();
        QTest::mousePress(tela->window(), Qt::LeftButton, {}, inicio);
        // Fifteen moves of 15 pixels, 16 ms apart, add up to 225 pixels. The table sees a gradual
        // drag, and the release comes at that same last point.
        for (int passo = 1; passo <= 15; ++passo)
            QTest::mouseMove(tela->window(), inicio + QPoint(0, passo * 15), 16);
        QTest::mouseRelease(tela->window(), Qt::LeftButton, {}, inicio + QPoint(0, 225), 16);
        QTRY_VERIFY(logica()->property("atualizandoPorArraste").toBool());
        QVERIFY(tela->item(u"indicadorAtualizacao"_qs)->isVisible());
        // Three rows instead of 15 prove that the new answer replaced the old list.
        QTRY_COMPARE(texto(u"intervaloPagina"_qs), u"1–3 de 3"_qs);
        QTRY_VERIFY(!tela->item(u"indicadorAtualizacao"_qs)->isVisible());
    }

    void linhaAbreOFormularioQueSalvaComF12ESim()
    {
        // Only targets that begin this way get the empty answer. The list asks with pLista and
        // goes on receiving the default rows.
        servidor->responderPara("/se1/estoque?pRegistro=", RespostaRoteirizada::json("[]"));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        // Row index 2 is the third row, so the form opens on material 3, the number the PUT must
        // carry below.
        QVERIFY(abrirPersiste(2, u"EstoquePersistePage"_qs));
        QCOMPARE(tituloDaTela(), u"Manuteção Estoque"_qs);
        QCOMPARE(tela->item(u"campoMaterial"_qs)->property("texto").toString(), u"3"_qs);
        QCOMPARE(tela->item(u"campoEstoque"_qs)->property("texto").toString(), u"4,500"_qs);

        // The cursor stands in the quantity: 5, 0, 0 shows 5,00.
        QQuickItem* quantidade = tela->item(u"campoQuantidade"_qs);
        // Digits typed before the cursor is in place would not reach the quantity.
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        // Digits enter from the right as hundredths: 5 gives 0,05, then 0,50, then 5,00.
        for (Qt::Key k : {Qt::Key_5, Qt::Key_0, Qt::Key_0})
            tecla(k);
        // Keys this fast might be a scanner's: the form holds them until no end key follows.
        QTRY_COMPARE(quantidade->property("text").toString(), u"5,00"_qs);
        QVERIFY(escolherMovimento(u"SAIDA MANUAL"_qs));
        QTRY_COMPARE(tela->item(u"campoMovimento"_qs)->property("valor").toString(), u"SAIDA MANUAL"_qs);

        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        // F12 only opens the question; the posting starts with this answer.
        QVERIFY(responderCaixa(u"Sim"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueListaPage"_qs));
        // The movement, then the list again without a filter.
        QVERIFY(servidor->esperarRequisicoes(antes + 2));
        const auto& pedidos = servidor->requisicoes();
        // The request at index "antes" is the first one after F12, so the posting is known to
        // precede the reload.
        QCOMPARE(pedidos[antes].linha, QByteArray("PUT /se1/estoque?pRegistro=3 HTTP/1.1"));
        // The quantity shown as 5,00 travels as the number 5.0, and a remark left blank is sent as
        // an empty text instead of being left out.
        QVERIFY(pedidos[antes].corpo.contains(
            R"("operacaoMovto":"SAIDA MANUAL","lanctoEstoque":5.0,"observacaoMovto":"")"));
        QCOMPARE(pedidos[antes + 1].alvo(), alvoLista);
    }

    // The save question is the form's own box, opened again at each save: leaving it by Escape after
    // a "Sim" that the server refused posts nothing.
    void perguntaDeNovoDepoisDeRecusaEEscapeNaoEnvia()
    {
        // Every posting is refused with 409, while the list still loads from the default answer.
        servidor->responderPara("/se1/estoque?pRegistro=",
                                RespostaRoteirizada::http(409, "text/plain", "saldo"));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(2, u"EstoquePersistePage"_qs));
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        tecla(Qt::Key_5);
        // Announced before the posting, because Qt Test must know the expected warning in advance;
        // the test also fails if that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Mensagem: saldo"_qs));
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QVERIFY(responderCaixa(u"Sim"_qs));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        // Between the question closing and the error opening there may be no box, so a missing one
        // counts as an empty title and the comparison is tried again.
        QTRY_COMPARE(caixa() ? caixa()->property("titulo").toString() : QString(), u"Erro no Sistema"_qs);
        QVERIFY(responderCaixa(u"Não"_qs));
        QTRY_VERIFY(!caixa());

        tecla(Qt::Key_F12);
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        tecla(Qt::Key_Escape);
        QTRY_VERIFY(!caixa());
        // The one request is the refused PUT; neither the second F12 nor the Escape added another.
        QCOMPARE(servidor->requisicoesAteAgora(), antes + 1);
        QVERIFY(tela->esperarTela(u"EstoquePersistePage"_qs));
    }

    void sairDepoisDeEditarPergunta()
    {
        QVERIFY(abrir(u"/estoquelista2"_qs, u"EstoqueLista2Page"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"EstoquePersiste2Page"_qs));
        // Kept to prove later that "Não" returns to this very form and not to a new one of the
        // same name.
        QObject* formulario = tela->telaAtual();
        QQuickItem* observacao = tela->item(u"entrada"_qs, tela->item(u"campoObservacao"_qs));
        ApoioTeclado::ativar(tela->window());
        // Focus is moved by hand, since the cursor is not relied on to start in the remark.
        observacao->forceActiveFocus();
        for (Qt::Key k : {Qt::Key_A, Qt::Key_B})
            tecla(k);
        // Keys this fast might be a scanner's: the form holds them until no end key follows.
        QTRY_COMPARE(observacao->property("text").toString(), u"AB"_qs);

        // "Não" keeps the form with its entries; "Sim" closes it without a posting.
        QVERIFY(tela->clicar(u"botaoVoltar"_qs));
        QVERIFY(responderCaixa(u"Não"_qs));
        QTRY_VERIFY(!caixa());
        QCOMPARE(tela->telaAtual(), formulario);
        QCOMPARE(observacao->property("text").toString(), u"AB"_qs);
        // Counted before leaving, so that the single request expected next is the list's reload.
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_Escape);
        QVERIFY(responderCaixa(u"Sim"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueLista2Page"_qs));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        // A saved form would have sent a PUT; a GET as the last request shows that the list was
        // only read again.
        QCOMPARE(servidor->requisicoes().last().metodo(), QByteArray("GET"));

        // Untouched, the form closes at once.
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"EstoquePersiste2Page"_qs));
        // Choosing a movement does not count as an edit: the form still closes without asking.
        QVERIFY(escolherMovimento(u"SAIDA MANUAL"_qs));
        QVERIFY(tela->clicar(u"botaoVoltar"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueLista2Page"_qs));
        QVERIFY(!caixa());
    }

    void lancamentoRecusadoMostraOErroEMantemOFormulario()
    {
        servidor->responderPara("/se1/estoque?pRegistro=",
                                RespostaRoteirizada::http(500, "text/plain", "falhou"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erro: .* - Mensagem: falhou"));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs));
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        // A single 1 means 0,01, which is above zero and therefore gets past the quantity check to
        // the question.
        tecla(Qt::Key_1);
        QVERIFY(tela->clicar(u"botaoSalvar"_qs));
        QVERIFY(responderCaixa(u"Sim"_qs));
        // The question is itself a box, so the title is tested as well, or the wait could end on
        // the wrong one.
        QTRY_VERIFY(caixa() && caixa()->property("titulo").toString() == u"Erro no Sistema"_qs);
        QVERIFY(caixa()->property("mensagem").toString().startsWith(u"O servidor recusou o lançamento."_qs));
        QCOMPARE(tela->nomeTelaAtual(), u"EstoquePersistePage"_qs);
        // The typed quantity survives the refusal, so the user can try again without retyping it.
        QCOMPARE(tela->item(u"campoQuantidade"_qs)->property("text").toString(), u"0,01"_qs);
    }

    // The quantity is left untouched at zero, so F12 brings up the information in place of the
    // save question and nothing is sent.
    void quantidadeZeroMostraAInformacao()
    {
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs));
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        QCOMPARE(caixa()->property("mensagem").toString(),
                 u"QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."_qs);
        QVERIFY(responderCaixa(u"Não"_qs));
        QCOMPARE(servidor->requisicoesAteAgora(), antes);
        QCOMPARE(tela->nomeTelaAtual(), u"EstoquePersistePage"_qs);
    }

    // A user who may not post on the list's rows still opens a row's form: its save is greyed out and
    // the foot says why from the start; F12 tells the same and nothing is sent.
    void formularioSemDireitoMostraPorQue_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("estoque");
        QTest::addColumn<QString>("motivo"); // empty: it saves
        QTest::newRow("consulta estoque")
            << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"EstoquePersistePage"_qs << u"100"_qs
            << u"Seu usuário só consulta o estoque: não pode lançar movimentos."_qs;
        QTest::newRow("almoxarifado com 110")
            << u"/estoquelista2"_qs << u"EstoqueLista2Page"_qs << u"EstoquePersiste2Page"_qs << u"110"_qs
            << u"Seu usuário não tem direito de lançar no almoxarifado."_qs;
        QTest::newRow("almoxarifado com 101") << u"/estoquelista2"_qs << u"EstoqueLista2Page"_qs
                                              << u"EstoquePersiste2Page"_qs << u"101"_qs << QString();
    }
    void formularioSemDireitoMostraPorQue()
    {
        QFETCH(QString, rota);
        QFETCH(QString, lista);
        QFETCH(QString, formulario);
        QFETCH(QString, estoque);
        QFETCH(QString, motivo);
        QVERIFY(abrir(rota, lista, estoque));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, formulario));
        QCOMPARE(tela->item(u"campoMaterial"_qs)->property("texto").toString(), u"1"_qs);
        QQuickItem* aviso = tela->item(u"avisoSemDireito"_qs);
        QTRY_COMPARE(tela->item(u"botaoSalvar"_qs)->isEnabled(), motivo.isEmpty());
        QCOMPARE(aviso->isVisible(), !motivo.isEmpty());
        QCOMPARE(aviso->property("text").toString(), motivo);
        if (motivo.isEmpty())
            return;
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        QCOMPARE(caixa()->property("titulo").toString(), u"Informação do Sistema"_qs);
        QCOMPARE(caixa()->property("mensagem").toString(), motivo);
        QVERIFY(responderCaixa(u"Não"_qs));
        QCOMPARE(servidor->requisicoesAteAgora(), antes);
        QCOMPARE(tela->nomeTelaAtual(), formulario);
    }

    // Away from the server the list shows the rows it kept, marked with the time they were sent, and a
    // form opened from them says its balance is an estimate.
    void semConexaoMostraAListaGuardadaMarcada()
    {
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(!tela->item(u"faixaSemConexao"_qs)->isVisible());
        // The received list is stored on a thread pool. Without this wait the second load could
        // look for it before it has been written.
        GravacaoLista::threads().waitForDone(); // the answer is kept
        // The list again, and the server cuts the connection: its first load finds no server.
        servidor->responder(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        QQuickItem* primeira = tela->telaAtual();
        QMetaObject::invokeMethod(tela->window(), "navegar", Q_ARG(QVariant, u"/estoquelista"_qs));
        QVERIFY(tela->esperarTela(u"EstoqueListaPage"_qs));
        // Both screens have the same page name, so only the pointer shows that a new one was
        // opened and loaded.
        QVERIFY(tela->telaAtual() != primeira);
        QVERIFY(esperarLinhas());
        QTRY_VERIFY(tela->item(u"faixaSemConexao"_qs)->isVisible());
        // The time varies from run to run, so only its form is checked; the anchors rule out any
        // other text around it.
        QVERIFY(QRegularExpression(
                    u"^Dados de \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d: sem conexão com o servidor$"_qs)
                    .match(texto(u"textoSemConexao"_qs))
                    .hasMatch());
        QTRY_COMPARE(texto(u"intervaloPagina"_qs), u"1–10 de 15"_qs);
        QCOMPARE(textoCelula(0, 4), u"MATERIAL 1"_qs);
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs));
        QVERIFY(texto(u"saldoAposLancamento"_qs).startsWith(u"Saldo estimado após o lançamento: "_qs));
    }

    void primeiraCargaQueFalhaOfereceTentarDeNovo()
    {
        // Used up by the first load; the retry then falls back to the default answer and its 15
        // rows.
        servidor->responder(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        QVERIFY(abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QTRY_VERIFY(tela->item(u"botaoTentarNovamente"_qs)->isVisible());
        QVERIFY(!tela->item(u"indicadorCarga"_qs)->isVisible());
        QVERIFY(texto(u"textoFalhaCarga"_qs).startsWith(u"Não foi possível conectar"_qs));
        QVERIFY(tela->clicar(u"botaoTentarNovamente"_qs));
        QVERIFY(esperarLinhas());
        QTRY_COMPARE(texto(u"intervaloPagina"_qs), u"1–10 de 15"_qs);
        QVERIFY(!tela->item(u"botaoTentarNovamente"_qs)->isVisible());
    }
};

NORVAK_TEST_MAIN(TesteEstoqueTelas)
#include "tst_estoque_telas.moc"
