// The stock screens in the real application window, fed by the scriptable loopback server: the table,
// its captions, marking, sorting and pager; F11 and the filter dialog; pull-to-refresh; a tapped row's
// form, typed and saved with F12 and "Sim"; the leave question; failures shown on screen.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"

#include <QApplication>
#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <memory>

namespace {
const QByteArray alvoLista = "/se1/estoque?pLista=";
} // namespace

class TesteEstoqueTelas : public QObject, ApoioTelas {
    Q_OBJECT

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        QList<EstoqueModel> lista = ApoioLista::materiais(15);
        for (EstoqueModel& m : lista)
            m.minimo = 0;
        lista[1].estoque = 5;
        lista[1].minimo = 10; // below the minimum: marked
        servidor->definirPadrao(RespostaRoteirizada::json(ApoioLista::respostaJson(lista)));
    }
    void cleanup() { tela.reset(); }

    void tabelaLegendasMarcacaoOrdenacaoEPaginador()
    {
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage"),
                      QStringLiteral("100")));
        QCOMPARE(tituloDaTela(), QStringLiteral("Consulta Estoque"));
        QVERIFY(esperarLinhas());
        QCOMPARE(texto(QStringLiteral("tituloTabela")), QStringLiteral("Lista de Materiais"));
        QCOMPARE(texto(QStringLiteral("intervaloPagina")), QStringLiteral("1–10 de 15"));
        QCOMPARE(textoCelula(0, 0), QStringLiteral("1"));
        QCOMPARE(textoCelula(0, 1), QStringLiteral("1,500"));
        QVERIFY(tela->item(QStringLiteral("cabecalho:Cód.Extra")));

        // The row below its minimum has the marking colour; the others none.
        const QColor marcada = tela->telaAtual()->property("corMarcacao").value<QColor>();
        QCOMPARE(celula(1, 0)->property("color").value<QColor>(), marcada);
        QCOMPARE(celula(2, 0)->property("color").value<QColor>().alpha(), 0);

        // A caption tap sorts and shows the arrow; a second tap turns it.
        QVERIFY(tela->clicar(QStringLiteral("cabecalho:Descrição Material/Produto")));
        QTRY_COMPARE(logica()->property("indiceColunaOrdenada").toInt(), 4);
        QCOMPARE(textoCelula(1, 4),
                 QStringLiteral("MATERIAL 10")); // by code units: "MATERIAL 1" < "MATERIAL 10"
        QVERIFY(tela->item(QStringLiteral("setaOrdenacao"),
                           tela->item(QStringLiteral("cabecalho:Descrição Material/Produto")))
                    ->isVisible());
        QVERIFY(tela->clicar(QStringLiteral("cabecalho:Descrição Material/Produto")));
        QTRY_COMPARE(textoCelula(0, 4), QStringLiteral("MATERIAL 9"));

        QVERIFY(tela->clicar(QStringLiteral("proximaPagina")));
        QTRY_COMPARE(texto(QStringLiteral("intervaloPagina")), QStringLiteral("11–15 de 15"));
        QVERIFY(!tela->item(QStringLiteral("proximaPagina"))->isEnabled());
        QCOMPARE(tela->item(QStringLiteral("linhasPorPagina"))->property("count").toInt(), 1);
    }

    void respostaVaziaMostraCabecalhoEPaginadorComZero()
    {
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        QCOMPARE(texto(QStringLiteral("tituloTabela")), QStringLiteral("Lista de Materiais"));
        QTRY_VERIFY(tela->item(QStringLiteral("cabecalho:Descrição Material/Produto")));
        QVERIFY(tela->item(QStringLiteral("cabecalho:Descrição Material/Produto"))->isVisible());
        QCOMPARE(texto(QStringLiteral("intervaloPagina")), QStringLiteral("0–0 de 0"));
        QVERIFY(!celula(0, 0));
        QVERIFY(!tela->item(QStringLiteral("indicadorCarga"))->isVisible());
    }

    void f11AbreOFiltroEEnterFiltra()
    {
        QVERIFY(abrir(QStringLiteral("/estoquelista2"), QStringLiteral("EstoqueLista2Page")));
        QVERIFY(esperarLinhas());
        QObject* lista = tela->telaAtual();
        tecla(Qt::Key_F2);
        QCOMPARE(tela->telaAtual(), lista);
        // F8 offers the report's kinds; Esc closes the offer and the list stays.
        tecla(Qt::Key_F8);
        auto* menu = lista->findChild<QObject*>(QStringLiteral("menuRelatorio"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        tecla(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(tela->telaAtual(), lista);
        tecla(Qt::Key_F11);
        QVERIFY(tela->esperarTela(QStringLiteral("FiltroPage")));
        QCOMPARE(texto(QStringLiteral("campoColuna")).isEmpty(), true); // a DecoracaoCampo has no text
        QCOMPARE(tela->item(QStringLiteral("campoColuna"))->property("valor").toString(),
                 QStringLiteral("Descrição"));
        // The list's F11 does not fire under the dialog.
        const int profundidade = tela->pilha()->property("depth").toInt();
        tecla(Qt::Key_F11);
        QCOMPARE(tela->pilha()->property("depth").toInt(), profundidade);

        // The value field holds the cursor: typing and Enter confirm.
        ApoioTeclado::ativar(tela->window());
        QTRY_VERIFY(tela->item(QStringLiteral("entrada"), tela->item(QStringLiteral("campoValor")))
                        ->hasActiveFocus());
        tecla(Qt::Key_X);
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_Return);
        QVERIFY(tela->esperarTela(QStringLiteral("EstoqueLista2Page")));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        QCOMPARE(servidor->requisicoes().last().alvo(),
                 QByteArray("/se1/estoque2?pLista2=?filter=DESC_COMPLETA%7C%7C$cont%7C%7Cx"));

        // Leaving the dialog by its close button loads nothing.
        tecla(Qt::Key_F11);
        QVERIFY(tela->esperarTela(QStringLiteral("FiltroPage")));
        QVERIFY(tela->clicar(QStringLiteral("botaoFecharFiltro")));
        QVERIFY(tela->esperarTela(QStringLiteral("EstoqueLista2Page")));
        QTest::qWait(100);
        QCOMPARE(servidor->requisicoes().size(), antes + 1);
        QVERIFY(logica()->property("filtro").isNull());
    }

    void puxarParaBaixoRecarrega()
    {
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        servidor->responder(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))).depoisDe(300));
        QQuickItem* tabela = tela->item(QStringLiteral("linhasTabela"));
        const QPoint inicio = tabela->mapToScene(QPointF(tabela->width() / 2, 20)).toPoint();
        QTest::mousePress(tela->window(), Qt::LeftButton, {}, inicio);
        for (int passo = 1; passo <= 15; ++passo)
            QTest::mouseMove(tela->window(), inicio + QPoint(0, passo * 15), 16);
        QTest::mouseRelease(tela->window(), Qt::LeftButton, {}, inicio + QPoint(0, 225), 16);
        QTRY_VERIFY(logica()->property("atualizandoPorArraste").toBool());
        QVERIFY(tela->item(QStringLiteral("indicadorAtualizacao"))->isVisible());
        QTRY_COMPARE(texto(QStringLiteral("intervaloPagina")), QStringLiteral("1–3 de 3"));
        QTRY_VERIFY(!tela->item(QStringLiteral("indicadorAtualizacao"))->isVisible());
    }

    void linhaAbreOFormularioQueSalvaComF12ESim()
    {
        servidor->responderPara("/se1/estoque?pRegistro=", RespostaRoteirizada::json("[]"));
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(2, QStringLiteral("EstoquePersistePage")));
        QCOMPARE(tituloDaTela(), QStringLiteral("Manuteção Estoque"));
        QCOMPARE(tela->item(QStringLiteral("campoMaterial"))->property("texto").toString(),
                 QStringLiteral("3"));
        QCOMPARE(tela->item(QStringLiteral("campoEstoque"))->property("texto").toString(),
                 QStringLiteral("4,500"));

        // The cursor stands in the quantity: 5, 0, 0 shows 5,00.
        QQuickItem* quantidade = tela->item(QStringLiteral("campoQuantidade"));
        QVERIFY(esperarCursorEm(QStringLiteral("campoQuantidade")));
        for (Qt::Key k : {Qt::Key_5, Qt::Key_0, Qt::Key_0})
            tecla(k);
        QCOMPARE(quantidade->property("text").toString(), QStringLiteral("5,00"));
        QVERIFY(escolherMovimento(QStringLiteral("SAIDA MANUAL")));
        QTRY_COMPARE(tela->item(QStringLiteral("campoMovimento"))->property("valor").toString(),
                     QStringLiteral("SAIDA MANUAL"));

        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QVERIFY(responderCaixa(QStringLiteral("Sim")));
        QVERIFY(tela->esperarTela(QStringLiteral("EstoqueListaPage")));
        // The movement, then the list again without a filter.
        QVERIFY(servidor->esperarRequisicoes(antes + 2));
        const auto& pedidos = servidor->requisicoes();
        QCOMPARE(pedidos[antes].linha, QByteArray("PUT /se1/estoque?pRegistro=3 HTTP/1.1"));
        QVERIFY(pedidos[antes].corpo.contains(
            R"("operacaoMovto":"SAIDA MANUAL","lanctoEstoque":5.0,"observacaoMovto":"")"));
        QCOMPARE(pedidos[antes + 1].alvo(), alvoLista);
    }

    // The save question is the form's own box, opened again at each save: leaving it by Escape after
    // a "Sim" that the server refused posts nothing.
    void perguntaDeNovoDepoisDeRecusaEEscapeNaoEnvia()
    {
        servidor->responderPara("/se1/estoque?pRegistro=", RespostaRoteirizada::http(409, "text/plain", "saldo"));
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(2, QStringLiteral("EstoquePersistePage")));
        QVERIFY(esperarCursorEm(QStringLiteral("campoQuantidade")));
        tecla(Qt::Key_5);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Mensagem: saldo"_qs));
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QVERIFY(responderCaixa(QStringLiteral("Sim")));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        QTRY_COMPARE(caixa() ? caixa()->property("titulo").toString() : QString(), QStringLiteral("Erro no Sistema"));
        QVERIFY(responderCaixa(QStringLiteral("Não")));
        QTRY_VERIFY(!caixa());

        tecla(Qt::Key_F12);
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        tecla(Qt::Key_Escape);
        QTRY_VERIFY(!caixa());
        QTest::qWait(100);
        QCOMPARE(servidor->requisicoes().size(), antes + 1);
        QVERIFY(tela->esperarTela(QStringLiteral("EstoquePersistePage")));
    }

    void sairDepoisDeEditarPergunta()
    {
        QVERIFY(abrir(QStringLiteral("/estoquelista2"), QStringLiteral("EstoqueLista2Page")));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(0, QStringLiteral("EstoquePersiste2Page")));
        QObject* formulario = tela->telaAtual();
        QQuickItem* observacao =
            tela->item(QStringLiteral("entrada"), tela->item(QStringLiteral("campoObservacao")));
        ApoioTeclado::ativar(tela->window());
        observacao->forceActiveFocus();
        for (Qt::Key k : {Qt::Key_A, Qt::Key_B})
            tecla(k);
        QCOMPARE(observacao->property("text").toString(), QStringLiteral("AB"));

        // "Não" keeps the form with its entries; "Sim" closes it without a posting.
        QVERIFY(tela->clicar(QStringLiteral("botaoVoltar")));
        QVERIFY(responderCaixa(QStringLiteral("Não")));
        QTRY_VERIFY(!caixa());
        QCOMPARE(tela->telaAtual(), formulario);
        QCOMPARE(observacao->property("text").toString(), QStringLiteral("AB"));
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_Escape);
        QVERIFY(responderCaixa(QStringLiteral("Sim")));
        QVERIFY(tela->esperarTela(QStringLiteral("EstoqueLista2Page")));
        QVERIFY(servidor->esperarRequisicoes(antes + 1));
        QCOMPARE(servidor->requisicoes().last().metodo(), QByteArray("GET"));

        // Untouched, the form closes at once.
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(0, QStringLiteral("EstoquePersiste2Page")));
        QVERIFY(escolherMovimento(QStringLiteral("SAIDA MANUAL")));
        QVERIFY(tela->clicar(QStringLiteral("botaoVoltar")));
        QVERIFY(tela->esperarTela(QStringLiteral("EstoqueLista2Page")));
        QVERIFY(!caixa());
    }

    void lancamentoRecusadoMostraOErroEMantemOFormulario()
    {
        servidor->responderPara("/se1/estoque?pRegistro=",
                                RespostaRoteirizada::http(500, "text/plain", "falhou"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erro: .* - Mensagem: falhou"));
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(0, QStringLiteral("EstoquePersistePage")));
        QVERIFY(esperarCursorEm(QStringLiteral("campoQuantidade")));
        tecla(Qt::Key_1);
        QVERIFY(tela->clicar(QStringLiteral("botaoSalvar")));
        QVERIFY(responderCaixa(QStringLiteral("Sim")));
        QTRY_VERIFY(caixa() && caixa()->property("titulo").toString() == QStringLiteral("Erro no Sistema"));
        QVERIFY(caixa()
                    ->property("mensagem")
                    .toString()
                    .startsWith(QStringLiteral("O servidor recusou o lançamento.")));
        QCOMPARE(tela->nomeTelaAtual(), QStringLiteral("EstoquePersistePage"));
        QCOMPARE(tela->item(QStringLiteral("campoQuantidade"))->property("text").toString(),
                 QStringLiteral("0,01"));
    }

    void quantidadeZeroMostraAInformacao()
    {
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirFormulario(0, QStringLiteral("EstoquePersistePage")));
        const int antes = int(servidor->requisicoes().size());
        tecla(Qt::Key_F12);
        QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        QCOMPARE(caixa()->property("mensagem").toString(),
                 QStringLiteral("QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."));
        QVERIFY(responderCaixa(QStringLiteral("Não")));
        QTest::qWait(50);
        QCOMPARE(servidor->requisicoes().size(), antes);
        QCOMPARE(tela->nomeTelaAtual(), QStringLiteral("EstoquePersistePage"));
    }

    void primeiraCargaQueFalhaOfereceTentarDeNovo()
    {
        servidor->responder(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        QVERIFY(abrir(QStringLiteral("/estoquelista"), QStringLiteral("EstoqueListaPage")));
        QTRY_VERIFY(tela->item(QStringLiteral("botaoTentarNovamente"))->isVisible());
        QVERIFY(!tela->item(QStringLiteral("indicadorCarga"))->isVisible());
        QVERIFY(
            texto(QStringLiteral("textoFalhaCarga")).startsWith(QStringLiteral("Não foi possível conectar")));
        QVERIFY(tela->clicar(QStringLiteral("botaoTentarNovamente")));
        QVERIFY(esperarLinhas());
        QTRY_COMPARE(texto(QStringLiteral("intervaloPagina")), QStringLiteral("1–10 de 15"));
        QVERIFY(!tela->item(QStringLiteral("botaoTentarNovamente"))->isVisible());
    }
};

NORVAK_TEST_MAIN(TesteEstoqueTelas)
#include "tst_estoque_telas.moc"
