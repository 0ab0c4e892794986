// The stock lists' logic (the list frame) against the loopback test server: the requests on the wire,
// the filter, sorting and page size across reloads, concurrent loads, failures and the title.
#include "apoio/apoio_teste.h"
#include "apoio/mensagens_registradas.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/material_data_source.h"
#include "page/mensagem_falha.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

namespace {
// Reads the first cell, the material code, of all rows from 0 to total() - 1 and not just those of
// the current page, in the order the source holds them after sorting. The source must not be null,
// so call it only after a load that succeeded.
QStringList materiaisNaOrdem(const TabelaDataSource* fonte)
{
    QStringList codigos;
    for (int posicao = 0; posicao < fonte->total(); ++posicao)
        codigos.append(fonte->getRow(posicao).toMap().value(u"celulas"_qs).toStringList().at(0));
    return codigos;
}

// Builds the answer the filter dialog would give to receberFiltro(). The column goes in as its
// position in campos(), written as text ("2" is DESC_COMPLETA), and is a QVariant so that a test
// can also pass null. The operator "cont" reappears as "$cont" in the request; the dates are fixed
// and do not appear in the expected targets.
QVariantMap filtroDoDialogo(const QVariant& campo, const QString& valor)
{
    return {{"campo", campo},
            {"valor", valor},
            {"dataInicial", "2024-02-05"},
            {"dataFinal", "2024-02-05"},
            {"operador", "cont"}};
}
} // namespace

// Each test scripts the server's replies first, then creates the screen, starts loads on it and
// waits with esperarCargas() before reading the rows. Replies queued with responder() are used up
// in order, one per request, while definirPadrao() sets one that serves repeated loads.
class TesteEstoqueLista : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    // The screens receive only the raw pointer, so this member has to keep the connection alive
    // for as long as a test uses them.
    std::shared_ptr<ConexaoServidor> conexao;

    // Returns the screen configured but idle: no request goes out until the test asks for one,
    // which leaves room to attach spies first. `almoxarifado` selects the other stock, with its
    // own request path and title.
    std::unique_ptr<EstoqueListaPageLogica> novaTela(bool almoxarifado = false)
    {
        auto tela = std::make_unique<EstoqueListaPageLogica>();
        tela->setConexao(conexao.get());
        tela->setAlmoxarifado(almoxarifado);
        return tela;
    }
    // Starts a load with `acao` and waits until no load is pending.
    static bool esperarCargas(EstoqueListaPageLogica& tela, int limiteMs = 5000)
    {
        // Only waits, running the event loop: the caller must have started the load already, since
        // with nothing pending this returns true at once. True does not mean the load succeeded,
        // because a failed one also stops counting as pending.
        return QTest::qWaitFor([&] { return !tela.carregando(); }, limiteMs);
    }

private slots:
    // Qt Test runs this before every test function and every data row, so queued replies and
    // counted requests do not carry over from one to the next.
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
    }

    void refrescarTelaPedeAListaInteira_data()
    {
        QTest::addColumn<bool>("almoxarifado");
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("produto acabado") << false << QByteArray("GET /se1/estoque?pLista= HTTP/1.1");
        QTest::newRow("almoxarifado") << true << QByteArray("GET /se1/estoque2?pLista2= HTTP/1.1");
    }
    void refrescarTelaPedeAListaInteira()
    {
        QFETCH(bool, almoxarifado);
        QFETCH(QByteArray, linha);
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))));
        auto tela = novaTela(almoxarifado);
        QSignalSpy fonte(tela.get(), &ListaPageLogica::fonteDadosChanged);
        QVERIFY(!tela->fonteDados());
        tela->refrescarTela();
        // The answer can arrive only through the event loop, which has not run yet, so the load
        // must still be pending here.
        QVERIFY(tela->carregando());
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(servidor->requisicoes().size(), 1);
        QCOMPARE(servidor->requisicoes()[0].linha, linha);
        // The source goes from null to loaded in a single change; a second signal would make the
        // view rebuild itself for nothing.
        QCOMPARE(fonte.size(), 1);
        QVERIFY(qobject_cast<MaterialDataSource*>(tela->fonteDados()));
        QCOMPARE(materiaisNaOrdem(tela->fonteDados()), (QStringList{"1", "2", "3"}));
        QVERIFY(tela->falhaCarga().isEmpty());
    }

    void filtroPelaPosicaoDaColuna_data()
    {
        // In the expected targets the separator "||" is written %7C%7C and the value is
        // percent-encoded: "REF 1&2" becomes REF%201%262. A bare "&" would start a new parameter
        // and cut the value short.
        QTest::addColumn<QVariant>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("nomeCampo");
        QTest::addColumn<QByteArray>("alvo");
        QTest::addColumn<QString>("aviso"); // what the list says of the filter on its rows
        // Confirming with an empty value still filters: the request goes out with nothing after
        // the last separator, and the notice shows empty quotes so that the text does not end in
        // the air.
        QTest::newRow("Enter logo ao abrir")
            << QVariant("2") << ""
            << "DESC_COMPLETA" << QByteArray("/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$cont%7C%7C")
            << "Filtro: Descrição contém “”";
        QTest::newRow("Cód.Extra") << QVariant("3") << "REF 1&2"
                                   << "COD_EXTRA"
                                   << QByteArray(
                                          "/se1/estoque?pLista=?filter=COD_EXTRA%7C%7C$cont%7C%7CREF%201%262")
                                   << "Filtro: Cód.Extra contém REF 1&2";
        QTest::newRow("Material") << QVariant("0") << "12"
                                  << "MATERIAL"
                                  << QByteArray("/se1/estoque?pLista=?filter=MATERIAL%7C%7C$cont%7C%7C12")
                                  << "Filtro: Material contém 12";
    }
    void filtroPelaPosicaoDaColuna()
    {
        QFETCH(QVariant, campo);
        QFETCH(QString, valor);
        QFETCH(QString, nomeCampo);
        QFETCH(QByteArray, alvo);
        QFETCH(QString, aviso);
        // An empty array is a successful load of no rows, so the source exists and its total is 0,
        // unlike after a failed first load, where it stays null.
        servidor->responder(RespostaRoteirizada::json("[]"));
        auto tela = novaTela();
        tela->receberFiltro(filtroDoDialogo(campo, valor));
        QCOMPARE(tela->textoFiltroAtivo(), QString()); // not before the filtered rows are in
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->textoFiltroAtivo(), aviso);
        QCOMPARE(tela->titulo(), u"Produto Acabado"_qs);
        QCOMPARE(servidor->requisicoes().size(), 1);
        QCOMPARE(servidor->requisicoes()[0].alvo(), alvo);
        QCOMPARE(tela->filtro()->campo, nomeCampo);
        QCOMPARE(tela->filtro()->valor, valor);
        QCOMPARE(tela->fonteDados()->total(), 0);
    }

    // The notice follows the rows on display: a failed filtered load keeps the whole list and says
    // nothing; clearing (a reload without a filter) takes the notice away with the filtered rows.
    void avisoDoFiltroSegueAsLinhas()
    {
        // The replies differ in row count so that the total tells which one is on display: 5 for
        // the whole list, still 5 after the refused filter, 2 once the filter works, and 5 again
        // after the reload.
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(5))));
        servidor->responder(RespostaRoteirizada::http(500, "text/plain", "falhou"));
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(2))));
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(5))));
        auto tela = novaTela();
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        // Has to be registered before the load that logs it. Qt Test also fails the test when an
        // announced message never comes, so this checks that the server's text reaches the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Mensagem: falhou"));
        tela->receberFiltro(filtroDoDialogo("2", "AÇO 3"));
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->fonteDados()->total(), 5);
        QCOMPARE(tela->textoFiltroAtivo(), QString());
        tela->receberFiltro(filtroDoDialogo("2", "AÇO 3"));
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->fonteDados()->total(), 2);
        QCOMPARE(tela->textoFiltroAtivo(), u"Filtro: Descrição contém AÇO 3"_qs);
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        // The plain reload must not repeat the last filter in its request.
        QCOMPARE(servidor->requisicoes().last().linha, QByteArray("GET /se1/estoque?pLista= HTTP/1.1"));
        QCOMPARE(tela->fonteDados()->total(), 5);
        QCOMPARE(tela->textoFiltroAtivo(), QString());
    }

    void dialogoDeixadoOuSemColunaNaoCarrega_data()
    {
        // A null answer leaves no filter behind. A map with an unusable column is still kept as
        // the filter, yet no load starts: "7" lies outside the four positions 0 to 3.
        QTest::addColumn<QVariant>("resposta");
        QTest::addColumn<bool>("filtroPresente");
        QTest::newRow("deixado sem confirmar") << QVariant::fromValue(nullptr) << false;
        QTest::newRow("sem coluna") << QVariant(filtroDoDialogo(QVariant::fromValue(nullptr), "x")) << true;
        QTest::newRow("coluna fora das colunas") << QVariant(filtroDoDialogo("7", "x")) << true;
    }
    void dialogoDeixadoOuSemColunaNaoCarrega()
    {
        QFETCH(QVariant, resposta);
        QFETCH(bool, filtroPresente);
        // Announced for this row alone: the other rows log no such warning, and waiting for it
        // there would fail them.
        if (filtroPresente && resposta.toMap().value("campo") == "7")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("filtro com coluna desconhecida"));
        auto tela = novaTela();
        tela->receberFiltro(resposta);
        QVERIFY(!tela->carregando());
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
        QCOMPARE(tela->filtro().has_value(), filtroPresente);
    }

    void atalhosDaLista()
    {
        auto tela = novaTela();
        QSignalSpy abrir(tela.get(), &ListaPageLogica::abrirFiltro);
        // None of these shortcuts may open the filter on a list; only Filtrar, tried next, does.
        for (auto tipo : {AtalhoTelaType::Inserir, AtalhoTelaType::Imprimir, AtalhoTelaType::Excluir,
                          AtalhoTelaType::Salvar})
            tela->tratarAcoesAtalhos(AtalhoTelaIntent(tipo));
        QCOMPARE(abrir.size(), 0);
        tela->tratarAcoesAtalhos(AtalhoTelaIntent(AtalhoTelaType::Filtrar));
        QCOMPARE(abrir.size(), 1);
        // The arguments are the dialog's title, the caption selected at first and all the
        // captions. The dialog answers with a caption's position, so "Descrição", third in the
        // list, comes back as "2", and the captions must stay in the same order as campos().
        QCOMPARE(abrir[0][0].toString(), u"Materiais - Filtro"_qs);
        QCOMPARE(abrir[0][1].toString(), u"Descrição"_qs);
        QCOMPARE(abrir[0][2].toStringList(), (QStringList{"Material", "Estoque", "Descrição", "Cód.Extra"}));
        // The server field behind each caption, in the same order.
        QCOMPARE(tela->campos(), (QStringList{"MATERIAL", "SALDO_CONTABIL", "DESC_COMPLETA", "COD_EXTRA"}));
        QCOMPARE(abrir[0][3].toBool(), false);
        QCOMPARE(servidor->requisicoes().size(), 0);
    }

    void setaDaOrdenacaoSobreviveARecarga()
    {
        // The values give a different order for each column, and none equals the server's 1, 2, 3.
        // By description a, b, c the rows are 3, 1, 2; by unit KG, M, UN they are 2, 3, 1.
        const QList<EstoqueModel> lista{ApoioLista::material(1, 5, 0, "b", "UN"),
                                        ApoioLista::material(2, 5, 0, "c", "KG"),
                                        ApoioLista::material(3, 5, 0, "a", "M")};
        servidor->definirPadrao(RespostaRoteirizada::json(ApoioLista::respostaJson(lista)));
        auto tela = novaTela();
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->indiceColunaOrdenada(), -1);

        // "Descrição" twice: ascending, then descending; then "Unidade": ascending.
        tela->ordenarPorColuna(4);
        // Sorting counts the table's columns, not the filter's positions: "Descrição" is 4 here
        // and 2 in the filter.
        QCOMPARE(materiaisNaOrdem(tela->fonteDados()), (QStringList{"3", "1", "2"}));
        tela->ordenarPorColuna(4);
        QCOMPARE(materiaisNaOrdem(tela->fonteDados()), (QStringList{"2", "1", "3"}));
        QCOMPARE(tela->ordemCrescente(), false);
        // Changing column starts again in ascending order, although the previous column was left
        // descending.
        tela->ordenarPorColuna(5);
        QCOMPARE(materiaisNaOrdem(tela->fonteDados()), (QStringList{"2", "3", "1"}));
        QCOMPARE(tela->indiceColunaOrdenada(), 5);
        QCOMPARE(tela->ordemCrescente(), true);

        // A reload shows the server's order and keeps the arrow.
        tela->puxarParaAtualizar();
        QVERIFY(tela->atualizandoPorArraste());
        QVERIFY(esperarCargas(*tela));
        QVERIFY(!tela->atualizandoPorArraste());
        // The rows are not sorted again: column 5 ascending would give 2, 3, 1.
        QCOMPARE(materiaisNaOrdem(tela->fonteDados()), (QStringList{"1", "2", "3"}));
        QCOMPARE(tela->indiceColunaOrdenada(), 5);
        QCOMPARE(tela->ordemCrescente(), true);
    }

    void tamanhoDaPaginaSobreviveARecargasEFiltros()
    {
        // Every request gets the same 45 rows, the filtered one too, so a change of page can only
        // come from the screen. At 20 per page the pages are 1–20, 21–40 and 41–45.
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(45))));
        auto tela = novaTela();
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        tela->setLinhasPorPagina(20);
        tela->fonteDados()->proximaPagina();
        QCOMPARE(tela->fonteDados()->textoIntervalo(), u"21–40 de 45"_qs);

        // A reload stays on the page; a filter starts on the first one; both keep 20 rows per page.
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->fonteDados()->textoIntervalo(), u"21–40 de 45"_qs);
        tela->receberFiltro(filtroDoDialogo("2", "MAT"));
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->fonteDados()->textoIntervalo(), u"1–20 de 45"_qs);
        QCOMPARE(tela->linhasPorPagina(), 20);
        // rowCount() covers the current page only, while total() covers the whole list.
        QCOMPARE(tela->fonteDados()->rowCount(), 20);
    }

    void ultimaCargaAConcluirVence()
    {
        // The first load is answered late, the second at once: the late one completes last and wins.
        servidor->responder(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(1))).depoisDe(500));
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(2))));
        auto tela = novaTela();
        QSignalSpy fonte(tela.get(), &ListaPageLogica::fonteDadosChanged);
        tela->refrescarTela();
        // The first request must have reached the server before the second leaves; otherwise the
        // delayed reply could go to the wrong one.
        QVERIFY(servidor->esperarRequisicoes(1));
        tela->refrescarTela();
        QTRY_COMPARE(fonte.size(), 1);
        QCOMPARE(tela->fonteDados()->total(), 2);
        // The second load is done but the first is still out, so the indicator has to stay until
        // both have ended.
        QVERIFY(tela->carregando());
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(fonte.size(), 2);
        QCOMPARE(tela->fonteDados()->total(), 1);
    }

    void cargaQueConcluiDepoisDeFecharEDescartada()
    {
        // The discarded load leaves only a debug message as its trace, so the category has to be
        // switched on; the empty rules at the end undo that.
        QLoggingCategory::setFilterRules(u"norvak.tela.debug=true"_qs);
        servidor->responder(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))).depoisDe(200));
        auto tela = novaTela();
        tela->refrescarTela();
        // Makes sure the request is under way before the screen is destroyed. The 200 ms delay
        // then lets the answer arrive when no screen is left to receive it.
        QVERIFY(servidor->esperarRequisicoes(1));
        MensagensRegistradas mensagens;
        tela.reset();
        const QString descartada = u"carga concluída depois que a tela fechou: descartada"_qs;
        QTest::ignoreMessage(QtDebugMsg, qPrintable(descartada));
        QTRY_VERIFY(mensagens.contem(descartada));
        QLoggingCategory::setFilterRules(QString());
    }

    void primeiraCargaQueFalhaMostraOQueFalhouETentaDeNovo_data()
    {
        // The 500 and the HTML page both count as a refused query. A body cut off midway is
        // reported as a lost connection, and "{}", valid JSON but an object where the list is an
        // array, as an unexpected format.
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("recusada (500)") << RespostaRoteirizada::http(500, "text/plain", "erro interno")
                                        << MensagemFalha::consultaRecusada();
        QTest::newRow("página HTML") << RespostaRoteirizada::http(200, "text/html", "<html></html>")
                                     << MensagemFalha::consultaRecusada();
        QTest::newRow("conexão cortada") << RespostaRoteirizada::truncada(200, "application/json", "[{")
                                         << MensagemFalha::consulta({MotivoFalha::SemConexao, {}});
        QTest::newRow("resposta ilegível") << RespostaRoteirizada::json("{}")
                                           << MensagemFalha::consulta({MotivoFalha::FormatoInesperado, {}});
    }
    void primeiraCargaQueFalhaMostraOQueFalhouETentaDeNovo()
    {
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(QString, mensagem);
        // The warning is announced only for the two refused replies, recognised by their raw
        // bytes; announcing it for the other rows would fail them if it did not come.
        if (resposta.bytes.startsWith("HTTP/1.1 500") || resposta.bytes.contains("text/html"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erro: .* - Exceção:  - Mensagem: "));
        servidor->responder(resposta);
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(2))));
        auto tela = novaTela();
        QSignalSpy aviso(tela.get(), &ListaPageLogica::avisarFalha);
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        // With no rows to keep, the failure stays in falhaCarga() for the screen to show in place
        // of the list, and avisarFalha is not sent.
        QVERIFY(!tela->fonteDados());
        QCOMPARE(tela->falhaCarga(), mensagem);
        QCOMPARE(aviso.size(), 0);
        // "Tentar novamente".
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        QCOMPARE(tela->fonteDados()->total(), 2);
        QVERIFY(tela->falhaCarga().isEmpty());
    }

    void semRespostaNoTempoNaoDeixaOIndicadorParaSempre()
    {
        servidor->responder(RespostaRoteirizada::nenhuma());
        auto tela = novaTela();
        tela->refrescarTela();
        // The wait is raised from the usual 5 s to 10 s so that the load's own time limit ends it,
        // and not the test's.
        QVERIFY(esperarCargas(*tela, 10000));
        QVERIFY(!tela->fonteDados());
        QCOMPARE(tela->falhaCarga(), MensagemFalha::consulta({MotivoFalha::TempoEsgotado, {}}));
    }

    void falhaPosteriorMantemAsLinhasEAvisa()
    {
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(4))));
        servidor->responder(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        auto tela = novaTela();
        QSignalSpy aviso(tela.get(), &ListaPageLogica::avisarFalha);
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        // Kept to compare the pointer afterwards: a failed reload must leave the very same source
        // in place, not a rebuilt one.
        TabelaDataSource* linhas = tela->fonteDados();
        tela->puxarParaAtualizar();
        QVERIFY(esperarCargas(*tela));
        QVERIFY(!tela->atualizandoPorArraste());
        QCOMPARE(tela->fonteDados(), linhas);
        QCOMPARE(linhas->total(), 4);
        // The reverse of a first load that fails: the rows stay on display, so the failure goes
        // out once as a signal and falhaCarga() remains empty.
        QCOMPARE(aviso.size(), 1);
        QCOMPARE(aviso[0][0].toString(), MensagemFalha::consulta({MotivoFalha::SemConexao, {}}));
        QVERIFY(tela->falhaCarga().isEmpty());
    }

    void linhaTocadaPedeOFormulario()
    {
        const auto lista = ApoioLista::materiais(3);
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(lista)));
        auto tela = novaTela();
        QSignalSpy abrir(tela.get(), &ListaPageLogica::abrirPersiste);
        tela->refrescarTela();
        QVERIFY(esperarCargas(*tela));
        // Positions start at 0, so 1 is the second material. The signal must carry the whole
        // model, equal to lista[1], since the form is filled from it.
        tela->fonteDados()->detalhar(1);
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].value<EstoqueModel>(), lista[1]);
    }

    void tituloPeloDireitoDeEstoque_data()
    {
        // Only the exact value "100" turns the title into a plain query; "1000" is there to catch
        // a comparison by prefix. An invalid QVariant stands for a session without the value.
        QTest::addColumn<QVariant>("modulo");
        QTest::addColumn<QString>("acabado");
        QTest::newRow("100") << QVariant("100") << "Consulta Estoque";
        QTest::newRow("110") << QVariant("110") << "Produto Acabado";
        QTest::newRow("1000") << QVariant("1000") << "Produto Acabado";
        QTest::newRow("ausente") << QVariant() << "Produto Acabado";
    }
    void tituloPeloDireitoDeEstoque()
    {
        QFETCH(QVariant, modulo);
        QFETCH(QString, acabado);
        auto tela = novaTela();
        auto almoxarifado = novaTela(true);
        QSignalSpy mudou(tela.get(), &ListaPageLogica::tituloChanged);
        // The session changes while both screens are already open, so the title has to follow it
        // live. One tituloChanged is expected on every row, whether or not the text ends up other
        // than "Produto Acabado", and the warehouse title ignores the value.
        Sessao::alterar([&](ValoresSessao& s) {
            s.moduloEstoque = modulo.isValid() ? std::optional<QString>(modulo.toString()) : std::nullopt;
        });
        QCOMPARE(mudou.size(), 1);
        QCOMPARE(tela->titulo(), acabado);
        QCOMPARE(almoxarifado->titulo(), u"Almoxarifado"_qs);
    }
};

NORVAK_TEST_MAIN(TesteEstoqueLista)
#include "tst_estoque_lista.moc"
