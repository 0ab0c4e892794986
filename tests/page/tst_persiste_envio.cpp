// A form's posting and the outbox, against the loopback test server. With a session the key made at
// "Sim" goes with every attempt and with a new "Sim" of the same movement, while another movement gets
// another key; the form says that it is trying again; when the server stays silent the form offers to
// keep the posting. Without a session a posting is kept only when it never left. A kept posting opened
// again fills its form, and leaves the outbox once the corrected one is registered.
#include "apoio/apoio_teste.h"
#include "apoio/mensagens_registradas.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "page/fila/formulario_guardado.h"
#include "page/mensagem_falha.h"
#include "page/producao/producao_persiste_page_logica.h"
#include "service/despachar_pedido_service.h"
#include "service/envio_lancamento.h"
#include "service/fila_lancamentos.h"
#include "service/producao_service.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
std::unique_ptr<EstoquePersistePageLogica> novaTela(ConexaoServidor* conexao)
{
    auto tela = std::make_unique<EstoquePersistePageLogica>();
    tela->setConexao(conexao);
    tela->setRegistro(QVariant::fromValue(ApoioLista::material(1234, 150, 10, u"PARAFUSO M6"_qs, u"CX"_qs)));
    tela->setTitulo(u"Manuteção Estoque"_qs);
    tela->setProperty("rota", u"/estoquepersiste"_qs);
    return tela;
}

LancamentoGuardado perdaGuardada()
{
    MovimentoProducao m;
    m.material = 77;
    m.operacaoProducao = u"PERDA"_qs;
    m.lanctoProducao = 2.5;
    m.observacaoProducao = u"QUEBRA"_qs;
    m.codusuario = u"7"_qs;
    LancamentoGuardado guardado;
    guardado.lancamento = ProducaoService::lancamento(m);
    guardado.chave = QUuid::createUuid();
    guardado.resumo = u"Material 77"_qs;
    guardado.formulario = "{}";
    return guardado;
}

QList<QByteArray> chaves(const QList<RequisicaoRecebida>& recebidas)
{
    QList<QByteArray> lista;
    for (const auto& r : recebidas)
        lista.append(r.cabecalho("Idempotency-Key").value_or("(nenhuma)"));
    return lista;
}
} // namespace

class TestePersisteEnvio : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorHttpTeste> servidor;
    std::unique_ptr<QTemporaryDir> pasta;
    FilaLancamentos* fila = FilaLancamentos::instancia();
    std::shared_ptr<ConexaoServidor> conexao;

    void usarSessao(const QString& porta, bool comSessao)
    {
        ApoioLista::apontarPara(porta);
        conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
        if (comSessao)
            conexao->setToken("tok");
        ConexaoServidor::abrirSessao(conexao);
        QVERIFY(fila->abrir(pasta->path(), conexao));
    }
    // Runs "Sim" and waits for the end: the error box's text, or empty when the form closed.
    static QString salvarEEsperar(PersistePageLogica& tela)
    {
        QSignalSpy erro(&tela, &PersistePageLogica::avisarErro);
        QSignalSpy concluido(&tela, &PersistePageLogica::concluido);
        tela.executarSalvamento();
        if (!QTest::qWaitFor([&] { return erro.size() + concluido.size() > 0; }, 10000))
            return u"(sem fim)"_qs;
        return erro.isEmpty() ? QString() : erro[0][0].toString();
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        pasta = std::make_unique<QTemporaryDir>();
        EnvioLancamento::pausas() = {4, std::chrono::milliseconds(10), std::chrono::milliseconds(400)};
        FilaLancamentos::sondagem() = {std::chrono::hours(1), std::chrono::hours(1)};
    }
    void cleanup()
    {
        fila->fechar();
        EnvioLancamento::pausas() = {};
        FilaLancamentos::sondagem() = {};
        ServiceBase::redefinirParaTeste();
    }

    // The posting's fate stays open at the first attempt: the form says it tries again and then closes,
    // one key for both attempts.
    void tentaDeNovoComAMesmaChaveEFecha()
    {
        usarSessao(servidor->portaTexto(), true);
        servidor->responder(RespostaRoteirizada::corte());
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        auto tela = novaTela(conexao.get());
        tela->editarQuantidade(5);
        QStringList avisos;
        connect(tela.get(), &PersistePageLogica::envioChanged, this, [&] {
            if (!tela->textoEnvio().isEmpty())
                avisos.append(tela->textoEnvio());
        });
        QCOMPARE(salvarEEsperar(*tela), QString());
        QCOMPARE(avisos, QStringList{u"Sem resposta do servidor. Tentando de novo (2 de 4)…"_qs});
        QCOMPARE(tela->textoEnvio(), QString());
        QCOMPARE(servidor->requisicoesAteAgora(), 2);
        const auto recebidas = chaves(servidor->requisicoes());
        QCOMPARE(recebidas[0], recebidas[1]);
        QVERIFY(!QUuid::fromString(QString::fromLatin1(recebidas[0])).isNull());
    }

    // Silent through every attempt: the form offers to keep it (never "pode ter sido registrado"). A new
    // "Sim" for the same movement carries the same key; another quantity is another movement and key;
    // once registered, the next posting has a key of its own.
    void umaChavePorMovimento()
    {
        usarSessao(servidor->portaTexto(), true);
        servidor->definirPadrao(RespostaRoteirizada::corte());
        auto tela = novaTela(conexao.get());
        tela->editarQuantidade(5);
        const QString mensagem = salvarEEsperar(*tela);
        QVERIFY2(mensagem.contains(u"Guarde-o para enviar depois"_qs), qPrintable(mensagem));
        QVERIFY(!mensagem.contains(u"pode ter sido registrado"_qs));
        QVERIFY(tela->podeGuardar());
        QCOMPARE(tela->avisoGuarda(), QString());
        QVERIFY(!salvarEEsperar(*tela).isEmpty());
        tela->editarQuantidade(6);
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QCOMPARE(salvarEEsperar(*tela), QString());
        auto outra = novaTela(conexao.get());
        outra->editarQuantidade(6);
        QCOMPARE(salvarEEsperar(*outra), QString());

        QCOMPARE(servidor->requisicoesAteAgora(), 10);
        const auto k = chaves(servidor->requisicoes());
        QCOMPARE(QSet<QByteArray>(k.begin(), k.begin() + 8).size(), 1); // 4 attempts, twice
        QVERIFY(k[8] != k[0]);
        QVERIFY(k[9] != k[8] && k[9] != k[0]);
    }

    // The form closed while its posting was still on its way: once every attempt has gone unanswered,
    // the posting waits in the outbox with the key of its attempts rather than being lost. Without a
    // session nothing is kept, since it may have been booked.
    void fechadoAntesDoFimVaiParaAFila_data()
    {
        QTest::addColumn<bool>("comSessao");
        QTest::addColumn<int>("tentativas");
        QTest::addColumn<QString>("fim"); // what the log says at the end
        QTest::newRow("com sessão")
            << true << 4
            << u"lançamento de um formulário já fechado, sem resposta do servidor: guardado na fila"_qs;
        QTest::newRow("sem sessão") << false << 1
                                    << u"resposta de um lançamento cujo formulário já fechou: falhou"_qs;
    }
    void fechadoAntesDoFimVaiParaAFila()
    {
        QFETCH(bool, comSessao);
        QFETCH(int, tentativas);
        QFETCH(QString, fim);
        usarSessao(servidor->portaTexto(), comSessao);
        // Each attempt cut only after a while, so that the form closes while the first is on its way.
        servidor->definirPadrao(RespostaRoteirizada::corte().depoisDe(300));
        auto tela = novaTela(conexao.get());
        tela->editarQuantidade(5);
        MensagensRegistradas mensagens;
        tela->executarSalvamento();
        QVERIFY(servidor->esperarRequisicoes(1));
        tela.reset();
        QTRY_VERIFY(mensagens.contem(fim));
        QCOMPARE(servidor->requisicoesAteAgora(), tentativas);
        QCOMPARE(fila->aguardando(), comSessao ? 1 : 0);
        if (!comSessao)
            return;
        const LancamentoGuardado guardado = fila->listar(1).constFirst();
        QCOMPARE(guardado.chave.toByteArray(QUuid::WithoutBraces),
                 servidor->requisicoes().constFirst().cabecalho("Idempotency-Key"));
        QCOMPARE(guardado.resumo, u"Material 1234 · PARAFUSO M6 · ENTRADA MANUAL 5,00"_qs);
    }

    // "Guardar para enviar depois": into the outbox with its key, what reopens it, and the form ends.
    // Without a session only a posting that never left may be kept, and the user is told it will go as
    // a new one; one that may have arrived may not.
    void guardarParaDepois_data()
    {
        QTest::addColumn<bool>("comSessao");
        QTest::addColumn<bool>("servidorFora"); // otherwise the connection is cut after the request
        QTest::addColumn<bool>("podeGuardar");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("com sessão, sem resposta") << true << false << true << QString();
        QTest::newRow("com sessão, servidor fora") << true << true << true << QString();
        QTest::newRow("sem sessão, servidor fora")
            << false << true << true
            << u"Guardado, ele será enviado como um novo lançamento quando o servidor responder."_qs;
        QTest::newRow("sem sessão, sem resposta") << false << false << false << QString();
    }
    void guardarParaDepois()
    {
        QFETCH(bool, comSessao);
        QFETCH(bool, servidorFora);
        QFETCH(bool, podeGuardar);
        QFETCH(QString, aviso);
        usarSessao(servidor->portaTexto(), comSessao);
        if (servidorFora)
            servidor->fecharPorta();
        servidor->definirPadrao(RespostaRoteirizada::corte());
        auto tela = novaTela(conexao.get());
        tela->editarQuantidade(5);
        tela->setTipoMovimento(u"SAIDA MANUAL"_qs);
        tela->editarObservacao(u"DOCA 3"_qs);
        const QString mensagem = salvarEEsperar(*tela);
        QVERIFY(!mensagem.isEmpty());
        if (!comSessao)
            QCOMPARE(mensagem, MensagemFalha::lancamento({MotivoFalha::SemConexao, {}, servidorFora}));
        QCOMPARE(tela->podeGuardar(), podeGuardar);
        QCOMPARE(tela->avisoGuarda(), aviso);
        QSignalSpy concluido(tela.get(), &PersistePageLogica::concluido);
        tela->guardarParaDepois();
        QCOMPARE(concluido.size(), podeGuardar ? 1 : 0);
        QCOMPARE(fila->aguardando(), podeGuardar ? 1 : 0);
        if (!podeGuardar)
            return;
        const LancamentoGuardado guardado = fila->listar(1).constFirst();
        QCOMPARE(guardado.resumo, u"Material 1234 · PARAFUSO M6 · SAIDA MANUAL 5,00"_qs);
        QCOMPARE(guardado.lancamento.caminho, u"/estoque?pRegistro=1234"_qs);
        QVERIFY(guardado.lancamento.corpo.contains(R"("observacaoMovto":"DOCA 3")"));
        if (comSessao && !servidorFora)
            QCOMPARE(guardado.chave.toByteArray(QUuid::WithoutBraces),
                     servidor->requisicoes().constFirst().cabecalho("Idempotency-Key"));
        const auto formulario = FormularioGuardado::ler(guardado.formulario);
        QVERIFY(formulario);
        QCOMPARE(formulario->rota, u"/estoquepersiste"_qs);
        QCOMPARE(formulario->titulo, u"Manuteção Estoque"_qs);
        QCOMPARE(formulario->registro.value<EstoqueModel>(),
                 ApoioLista::material(1234, 150, 10, u"PARAFUSO M6"_qs, u"CX"_qs));
    }

    // A kept posting opened in its form fills the form's entries (which counts as an edit).
    void abertoNoFormularioPreenche()
    {
        usarSessao(servidor->portaTexto(), true);
        servidor->fecharPorta();
        QVERIFY(fila->guardar(perdaGuardada()));
        DespachoPedido d;
        d.pedido = 88;
        d.dataDespacho = QDate(2024, 2, 5);
        d.observacaoDespacho = u"SAIU"_qs;
        LancamentoGuardado despacho = perdaGuardada();
        despacho.lancamento = DespacharPedidoService::lancamento(d);
        QVERIFY(fila->guardar(despacho));
        const auto guardados = fila->listar(2);

        ProducaoPersistePageLogica producao;

        producao.setConexao(conexao.get());
        producao.setProperty("guardado", guardados[0].ordem);
        QCOMPARE(producao.tipoMovimento(), u"PERDA"_qs);
        QCOMPARE(producao.quantidade(), 2.5);
        QCOMPARE(producao.textoObservacao(), u"QUEBRA"_qs);
        QVERIFY(producao.formAlterado());

        DespacharPedidoPersistePageLogica expedicao;

        expedicao.setConexao(conexao.get());
        expedicao.setProperty("guardado", guardados[1].ordem);
        QCOMPARE(expedicao.dataSaida()->date(), QDate(2024, 2, 5));
        QCOMPARE(expedicao.textoObservacao(), u"SAIU"_qs);
    }

    // The server refused a kept posting; corrected in its form and registered, it takes the refused
    // one's place. A form left without saving leaves it where it was.
    void corrigidoSubstituiORecusado()
    {
        usarSessao(servidor->portaTexto(), true);
        servidor->fecharPorta();
        QVERIFY(fila->guardar(perdaGuardada()));
        const qint64 ordem = fila->listar(1).constFirst().ordem;
        servidor->responder(
            RespostaRoteirizada::http(409, "application/json; charset=utf-8",
                                      R"({"erro":"Quantidade maior que o saldo em produção"})"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QVERIFY(servidor->reabrirPorta());
        fila->enviarAgora();
        QTRY_COMPARE(fila->separados(), 1);
        {
            ProducaoPersistePageLogica deixada;
            deixada.setConexao(conexao.get());
            deixada.setProperty("guardado", ordem);
        }
        QVERIFY(fila->ler(ordem));

        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        ProducaoPersistePageLogica corrigida;
        corrigida.setConexao(conexao.get());
        corrigida.setProperty("guardado", ordem);
        corrigida.editarQuantidade(1);
        QCOMPARE(salvarEEsperar(corrigida), QString());
        QVERIFY(!fila->ler(ordem));
        QCOMPARE(fila->separados(), 0);
        QVERIFY(servidor->requisicoes().constLast().corpo.contains(R"("lanctoProducao":1.0)"));
    }

    // The corrected posting booked after its form closed: the refused original leaves the outbox too,
    // so that it cannot be sent again.
    void corrigidoRegistradoDepoisDeFecharSubstituiORecusado()
    {
        usarSessao(servidor->portaTexto(), true);
        servidor->responder(
            RespostaRoteirizada::http(409, "application/json; charset=utf-8",
                                      R"({"erro":"Quantidade maior que o saldo em produção"})"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QVERIFY(fila->guardar(perdaGuardada()));
        fila->enviarAgora();
        QTRY_COMPARE(fila->separados(), 1);
        const qint64 ordem = fila->listar(1).constFirst().ordem;

        servidor->definirPadrao(RespostaRoteirizada::json("[]").depoisDe(300));
        auto corrigida = std::make_unique<ProducaoPersistePageLogica>();
        corrigida->setConexao(conexao.get());
        corrigida->setProperty("guardado", ordem);
        corrigida->editarQuantidade(1);
        MensagensRegistradas mensagens;
        corrigida->executarSalvamento();
        QVERIFY(servidor->esperarRequisicoes(2));
        corrigida.reset();
        QTRY_VERIFY(mensagens.contem(u"resposta de um lançamento cujo formulário já fechou: aceito"_qs));
        QVERIFY(!fila->ler(ordem));
        QCOMPARE(fila->separados(), 0);
        QCOMPARE(fila->aguardando(), 0);
    }
};

NORVAK_TEST_MAIN(TestePersisteEnvio)
#include "tst_persiste_envio.moc"
