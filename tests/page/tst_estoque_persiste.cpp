// The stock movement forms' logic (the form frame) against the loopback test server: the checks, the
// save question, the movement on the wire byte for byte, refusals, double postings and the leave
// question.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "infra/constantes.h"
#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/mensagem_falha.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {
// Every signal through which the form talks to its screen, counted.
struct Sinais {
    // The spies record only what is emitted after they are connected, so a test builds this after
    // the form is set up and before the first action it checks. Declared after the form, it is
    // also destroyed before it.
    explicit Sinais(EstoquePersistePageLogica* tela)
        : informar(tela, &PersistePageLogica::informar), corrigir(tela, &PersistePageLogica::corrigirErros),
          confirmar(tela, &PersistePageLogica::confirmarSalvamento),
          sair(tela, &PersistePageLogica::perguntarSaida), erro(tela, &PersistePageLogica::avisarErro),
          concluido(tela, &PersistePageLogica::concluido)
    {
    }
    // Each spy is a list of emissions: size() is how often the signal came, and [0][0] is the
    // first argument of the first one.
    QSignalSpy informar, corrigir, confirmar, sair, erro, concluido;
};

// Compared as bytes, so the key order, the explicit nulls, 5.0 with its decimal and the user code
// as a string are all part of the check. Of the record only the material number is sent: its
// balance of 150, description and unit stay null.
const QByteArray corpoSaida =
    R"({"material":1234,"estoque":null,"minimo":null,"maximo":null,"descricao":null,"unidade":null,)"
    R"("codextra":null,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":5.0,"observacaoMovto":"","codusuario":"7"})";
} // namespace

class TesteEstoquePersiste : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    // The forms get only a raw pointer to this connection, so it has to outlive them. Each form is
    // local to its test and gone before init replaces the connection.
    std::shared_ptr<ConexaoServidor> conexao;

    // Sets up a form on material 1234 with a balance of 150. The number comes back as
    // pRegistro=1234 on the wire and the balance as "150,000" on screen.
    std::unique_ptr<EstoquePersistePageLogica> novaTela() const
    {
        auto tela = std::make_unique<EstoquePersistePageLogica>();
        tela->setConexao(conexao.get());
        tela->setRegistro(
            QVariant::fromValue(ApoioLista::material(1234, 150, 10, u"PARAFUSO M6"_qs, u"CX"_qs)));
        tela->setTitulo(u"Manuteção Estoque"_qs);
        return tela;
    }

private slots:
    void init()
    {
        // The server comes first because the connection is pointed at its port. Qt Test runs init
        // before each data row too, so request counts start from zero every time.
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
    }

    void movimentoExatoNoFio_data()
    {
        QTest::addColumn<QString>("tipo"); // empty: the type is left as it opened
        QTest::addColumn<QString>("observacao");
        QTest::addColumn<QByteArray>("corpo");
        QTest::newRow("saída de 5,00") << "SAIDA MANUAL"
                                       << "" << corpoSaida;
        // Each variant is a copy of the exit body with one piece replaced, so a failing row points
        // at a single field.
        QByteArray entrada = corpoSaida;
        entrada.replace("SAIDA MANUAL", "ENTRADA MANUAL");
        // With the type left alone the body must say ENTRADA MANUAL, which pins the type the form
        // opens with.
        QTest::newRow("entrada sem mexer no tipo") << ""
                                                   << "" << entrada;
        QByteArray comObservacao = corpoSaida;
        comObservacao.replace(R"("observacaoMovto":"")", R"("observacaoMovto":"AÇÃO 1")");
        QTest::newRow("observação em UTF-8") << "SAIDA MANUAL"
                                             << "AÇÃO 1" << comObservacao;
    }
    void movimentoExatoNoFio()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, observacao);
        QFETCH(QByteArray, corpo);
        // The answer is queued before the form acts, so it is ready when the PUT arrives.
        servidor->responder(RespostaRoteirizada::json("[]"));
        auto tela = novaTela();
        Sinais sinais(tela.get());
        tela->editarQuantidade(5.0);
        if (!tipo.isEmpty())
            tela->setTipoMovimento(tipo);
        if (!observacao.isEmpty())
            tela->editarObservacao(observacao);
        // salvar only checks and asks; the sending is left to executarSalvamento, which stands for
        // the user's "Sim".
        tela->salvar();
        QCOMPARE(sinais.confirmar.size(), 1);

        tela->executarSalvamento();
        // The answer can be handled only once the event loop runs, inside the wait below, so the
        // form must still be saving here.
        QVERIFY(tela->salvando());
        QVERIFY(sinais.concluido.wait(5000));
        QVERIFY(!tela->salvando());
        // Only the one after "Sim": one sent by salvar would have reached the server first.
        QCOMPARE(servidor->requisicoes().size(), 1);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.linha, QByteArray("PUT /se1/estoque?pRegistro=1234 HTTP/1.1"));
        QCOMPARE(pedido.contarCabecalhos("Idempotency-Key"), 0); // a server without sessions keeps no keys
        QCOMPARE(pedido.cabecalho("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(pedido.corpo, corpo);
        // Sizes are never negative, so a sum of zero means neither signal came.
        QCOMPARE(sinais.erro.size() + sinais.informar.size(), 0);
    }

    void quantidadeZeroNaoEnvia()
    {
        auto tela = novaTela();
        Sinais sinais(tela.get());
        // An observation alone is not enough to save: the quantity is still as it opened, and the
        // refusal must leave the typed text in place.
        tela->editarObservacao(u"X"_qs);
        tela->salvar();
        QCOMPARE(sinais.informar.size(), 1);
        QCOMPARE(sinais.informar[0][0].toString(),
                 u"QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."_qs);
        QCOMPARE(sinais.confirmar.size(), 0);
        QCOMPARE(tela->textoObservacao(), u"X"_qs);
        QCOMPARE(tela->autoValidate(), false);
        // The quantity check comes first: invalid fields change nothing then.
        tela->salvar(false);
        QCOMPARE(sinais.informar.size(), 2);
        QCOMPARE(sinais.corrigir.size(), 0);
        QCOMPARE(tela->autoValidate(), false);
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
    }

    // The form is not told of a "Não": the answer is simply that executarSalvamento is not called.
    // The next salvar must therefore ask again, giving two questions and no request.
    void naoNaPerguntaNaoEnviaEPerguntaDeNovo()
    {
        auto tela = novaTela();
        Sinais sinais(tela.get());
        tela->editarQuantidade(5.0);
        tela->salvar();
        tela->salvar();
        QCOMPARE(sinais.confirmar.size(), 2);
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
        QCOMPARE(tela->quantidade(), 5.0);
    }

    void validacaoQueFalhaLigaAValidacaoAoVivo()
    {
        auto tela = novaTela();
        Sinais sinais(tela.get());
        // A quantity above zero is needed to get past the quantity check; otherwise the false
        // given to salvar, for invalid fields, would not be looked at.
        tela->editarQuantidade(1.0);
        tela->salvar(false);
        QCOMPARE(sinais.corrigir.size(), 1);
        QCOMPARE(sinais.confirmar.size(), 0);
        QVERIFY(tela->autoValidate());
        tela->salvar(true);
        QCOMPARE(sinais.confirmar.size(), 1);
        QVERIFY(tela->autoValidate()); // stays on
    }

    void perguntaAoSairSoDepoisDeEditar_data()
    {
        // Codes for the one edit made: 0 none, 1 the type, 2 the quantity, 3 the observation.
        QTest::addColumn<int>("edicao");
        QTest::addColumn<bool>("podeSair");
        QTest::newRow("nada digitado") << 0 << true;
        // Choosing a type does not count as a change, so the form may be left without a question.
        QTest::newRow("só o tipo") << 1 << true;
        QTest::newRow("quantidade") << 2 << false;
        QTest::newRow("observação") << 3 << false;
    }
    void perguntaAoSairSoDepoisDeEditar()
    {
        QFETCH(int, edicao);
        QFETCH(bool, podeSair);
        auto tela = novaTela();
        Sinais sinais(tela.get());
        if (edicao == 1)
            tela->setTipoMovimento(u"SAIDA MANUAL"_qs);
        if (edicao == 2)
            tela->editarQuantidade(0.01);
        if (edicao == 3)
            tela->editarObservacao(u"A"_qs);
        QCOMPARE(tela->formAlterado(), !podeSair);
        // True means the screen may close at once; false comes with one perguntarSaida. For the
        // quantity row, 0.01 makes formAlterado true, this returns false and the question is
        // counted once.
        QCOMPARE(tela->avisarUsuarioFormAlterado(), podeSair);
        QCOMPARE(sinais.sair.size(), podeSair ? 0 : 1);
    }

    void umaConfirmacaoNuncaLancaDuasVezes()
    {
        // The 300 ms delay keeps the first PUT open while the second salvar and executarSalvamento
        // are called.
        servidor->responder(RespostaRoteirizada::json("[]").depoisDe(300));
        auto tela = novaTela();
        Sinais sinais(tela.get());
        tela->editarQuantidade(2.5);
        tela->salvar();
        tela->executarSalvamento();
        QVERIFY(tela->salvando());
        // While it is under way: "Salvar" (or F12) and a second "Sim" do nothing.
        tela->salvar();
        tela->executarSalvamento();
        QCOMPARE(sinais.confirmar.size(), 1);
        QVERIFY(sinais.concluido.wait(5000));
        QCOMPARE(servidor->requisicoesAteAgora(), 1);
        QCOMPARE(sinais.concluido.size(), 1);
    }

    void lancamentoQueNaoEntraMantemOFormulario_data()
    {
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<QString>("mensagem"); // empty: the form closes
        QTest::newRow("recusado (500)")
            << RespostaRoteirizada::http(500, "text/plain", "Material não encontrado")
            << MensagemFalha::lancamentoRecusado();
        // A 200 status is not enough: an HTML page in place of JSON counts as a refusal.
        QTest::newRow("página HTML") << RespostaRoteirizada::http(200, "text/html; charset=utf-8", "<html/>")
                                     << MensagemFalha::lancamentoRecusado();
        // The answer breaks off midway, so the third field of the failure is left at its default;
        // servidorForaDoArNaoFechaOFormulario, where nothing went out, expects it as true.
        QTest::newRow("conexão cortada") << RespostaRoteirizada::truncada(200, "application/json", "[")
                                         << MensagemFalha::lancamento({MotivoFalha::SemConexao, {}});
        QTest::newRow("201 aceito") << RespostaRoteirizada::http(201, "application/json", "[]") << QString();
        // Taken by the server: only its answer is unreadable, so the movement is in.
        QTest::newRow("aceito, resposta ilegível") << RespostaRoteirizada::json("{}") << QString();
    }
    void lancamentoQueNaoEntraMantemOFormulario()
    {
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(QString, mensagem);
        // Qt Test fails a test whose announced message never comes, so the warning is announced
        // only for the rows that end as a refusal.
        if (mensagem == MensagemFalha::lancamentoRecusado())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erro: .* - Mensagem: "));
        servidor->responder(resposta);
        auto tela = novaTela();
        Sinais sinais(tela.get());
        tela->editarQuantidade(7.0);
        tela->editarObservacao(u"OBS"_qs);
        tela->salvar();
        tela->executarSalvamento();
        // Some rows end in avisarErro and others in concluido, so the test polls the saving state
        // instead of waiting for one signal.
        QTRY_VERIFY(!tela->salvando());
        if (mensagem.isEmpty()) {
            QCOMPARE(sinais.concluido.size(), 1);
            QCOMPARE(sinais.erro.size(), 0);
            return;
        }
        QCOMPARE(sinais.concluido.size(), 0);
        QCOMPARE(sinais.erro.size(), 1);
        QCOMPARE(sinais.erro[0][0].toString(), mensagem);
        QCOMPARE(tela->quantidade(), 7.0);
        QCOMPARE(tela->textoObservacao(), u"OBS"_qs);
        QVERIFY(tela->formAlterado());
        // The user may try again.
        servidor->responder(RespostaRoteirizada::json("[]"));
        // The retry goes through question and sending again, which also shows that the failure
        // released the block on a second save.
        tela->salvar();
        tela->executarSalvamento();
        QVERIFY(sinais.concluido.wait(5000));
    }

    void servidorForaDoArNaoFechaOFormulario()
    {
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        // Read before close, since serverPort gives 0 once the socket no longer listens. Closing
        // then leaves a port where connections are refused.
        const QString porta = QString::number(livre.serverPort());
        livre.close();
        conexao = ApoioLista::apontarPara(porta);
        auto tela = novaTela();
        Sinais sinais(tela.get());
        tela->editarQuantidade(1.0);
        tela->executarSalvamento();
        // wait sees only emissions made while it runs, so this relies on the error arriving after
        // executarSalvamento has returned.
        QVERIFY(sinais.erro.wait(5000));
        // Nothing went out: the movement was not registered.
        QCOMPARE(sinais.erro[0][0].toString(),
                 MensagemFalha::lancamento({MotivoFalha::SemConexao, {}, true}));
        QCOMPARE(sinais.concluido.size(), 0);
    }

    void camposSomenteLeitura()
    {
        auto tela = novaTela();
        QCOMPARE(tela->titulo(), u"Manuteção Estoque"_qs);
        QCOMPARE(tela->textoMaterial(), u"1234"_qs);
        QCOMPARE(tela->textoUnidade(), u"CX"_qs);
        // The comma is the decimal mark: this is 150 with three decimals, not 150 thousand.
        QCOMPARE(tela->textoEstoque(), u"150,000"_qs);
        QCOMPARE(tela->textoDescricao(), u"PARAFUSO M6"_qs);
        QCOMPARE(tela->tiposMovimento(), (QStringList{"ENTRADA MANUAL", "SAIDA MANUAL"}));
        QCOMPARE(tela->tipoMovimento(), u"ENTRADA MANUAL"_qs);

        // Opened by route name: no record, empty fields, and the movement goes out without a material.
        EstoquePersistePageLogica semRegistro;
        semRegistro.setConexao(conexao.get());
        QCOMPARE(semRegistro.textoMaterial(), QString());
        QCOMPARE(semRegistro.textoEstoque(), QString());
        // The material must be absent, not zero, when no record was set.
        QVERIFY(!semRegistro.montarMovimento().material);
        QCOMPARE(semRegistro.montarMovimento().observacaoMovto, QString());
    }

    // The balance reads as in the stock list beside it: a decimal comma and thousands points.
    void saldoComoNaLista_data()
    {
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("fração") << 358.308 << "358,308";
        // Shows both marks at once: 1234.5 gets a point after the thousands and is padded to three
        // decimals.
        QTest::newRow("milhar") << 1234.5 << "1.234,500";
        QTest::newRow("negativo") << -2.25 << "-2,250";
        QTest::newRow("zero") << 0.0 << "0,000";
    }
    void saldoComoNaLista()
    {
        QFETCH(double, saldo);
        QFETCH(QString, texto);
        // Built directly because novaTela fixes the balance at 150.
        EstoquePersistePageLogica tela;
        tela.setConexao(conexao.get());
        tela.setRegistro(QVariant::fromValue(ApoioLista::material(1, saldo, 0, u"X"_qs, u"UN"_qs)));
        QCOMPARE(tela.textoEstoque(), texto);
        // The fixed text pins the format itself; this second comparison ties the form to the
        // shared formatter, so neither can change alone.
        QCOMPARE(tela.textoEstoque(), Constantes::formatoDecimalQuantidade3().formatar(saldo));
    }
};

NORVAK_TEST_MAIN(TesteEstoquePersiste)
#include "tst_estoque_persiste.moc"
