// The rights in the client. A form whose user may not post, by the table the server enforces, says why
// from the start and saves nothing; a 403 to a list, a figure or a posting is shown in the server's
// words (against the loopback test server); and against the reference server the demo users "consulta"
// and "almox" meet the server's refusals in words, the outbox setting a refused posting aside.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"
#include "apoio_ponta_a_ponta.h"

#include "page/dashboard/dashboard_page_logica.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "page/producao/producao_persiste_page_logica.h"
#include "service/estoque_service.h"
#include "service/fila_lancamentos.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// The tests set module codes in the session, build a form, list or dashboard logic object, and
// compare the refusal it reports with an exact text. Two sources of refusal are covered: the
// client's own check, which must act before anything is sent, and a 403 from a server, which must
// come out as a readable sentence. Most cases use the loopback server created in init, while the
// last one logs two demo users in to the reference server in turn. Expected log warnings are
// registered before the action that causes them, since Qt Test matches each registration with one
// message.
Q_DECLARE_METATYPE(RespostaRoteirizada)

namespace {
const QString semAcabado = u"Seu usuário não tem direito de lançar no estoque de produtos acabados."_qs;
const QString semAlmoxarifado = u"Seu usuário não tem direito de lançar no almoxarifado."_qs;
// Differs from semAcabado on purpose: it is for a user who may read the stock but not post, and it
// is expected only on the finished-products form.
const QString soConsulta = u"Seu usuário só consulta o estoque: não pode lançar movimentos."_qs;
const QString semProducao = u"Seu usuário não tem direito de lançar na produção."_qs;
const QString semExpedicao = u"Seu usuário não tem direito de despachar pedidos."_qs;

// The form of one of the four lists, with a row, a quantity typed where it has one.
std::unique_ptr<PersistePageLogica> formulario(const QString& lista, ConexaoServidor* conexao)
{
    // The row and quantity are set through the concrete class before the pointer moves to the base
    // type the tests share. They make the form complete, so a save can be turned down only for the
    // missing right.
    std::unique_ptr<PersistePageLogica> form;
    if (lista == u"producao") {
        ProducaoModel m;
        m.material = 5;
        m.producao = 10;
        auto producao = std::make_unique<ProducaoPersistePageLogica>();
        producao->setRegistro(QVariant::fromValue(m));
        producao->editarQuantidade(1);
        form = std::move(producao);
    } else if (lista == u"expedicao") {
        // This form gets no typed quantity; the order row is enough for it to be saved.
        DespacharPedidoModel pedido;
        pedido.pedido = 88;
        pedido.valorTotal = 10;
        auto despacho = std::make_unique<DespacharPedidoPersistePageLogica>();
        despacho->setRegistro(QVariant::fromValue(pedido));
        form = std::move(despacho);
    } else {
        auto estoque = std::make_unique<EstoquePersistePageLogica>();
        // One class serves both stock forms, and this flag selects which right applies. Any list
        // name other than producao and expedicao ends up here.
        estoque->setAlmoxarifado(lista == u"almoxarifado");
        estoque->setRegistro(QVariant::fromValue(ApoioLista::material(1234, 150, 10, u"PARAFUSO"_qs)));
        estoque->editarQuantidade(1);
        form = std::move(estoque);
    }
    // The form gets a raw pointer, so the caller must keep the connection alive longer than the
    // form.
    form->setConexao(conexao);
    return form;
}

// The notice of a load of the warehouse list, once it ends.
QString falhaDoAlmoxarifado(ConexaoServidor* conexao)
{
    // The list lives only inside this function; its notice is returned by value once the load has
    // ended.
    EstoqueListaPageLogica lista;
    lista.setAlmoxarifado(true);
    lista.setConexao(conexao);
    lista.refrescarTela();
    // On a timeout the returned text cannot equal any expected notice, so the caller's comparison
    // fails and shows the reason.
    if (!QTest::qWaitFor([&] { return !lista.carregando(); }, 10000))
        return u"(sem fim)"_qs;
    return lista.falhaCarga();
}

// The notice of a load of the dashboard whose seven figures the server refuses (each logged).
QString avisoDoPainel(ConexaoServidor* conexao)
{
    // One registration per figure, because a refused figure does not stop the load: all seven
    // queries are sent and each logs its own warning. A load that stopped early would leave
    // registrations unmatched and fail the test.
    for (int i = 0; i < 7; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
    DashboardPageLogica painel;
    painel.setConexao(conexao);
    // The spy must be attached before the load starts, so that the end of the load cannot be
    // missed.
    QSignalSpy terminou(&painel, &DashboardPageLogica::cargaTerminada);
    painel.carregarDados();
    // A complete load is a failure here as well, since the callers arrange for every figure to be
    // refused.
    if (!terminou.wait(10000) || !painel.cargaIncompleta())
        return u"(carga completa ou sem fim)"_qs;
    return painel.mensagemIncompleta();
}

std::optional<QString> comoOpcional(const QVariant& v)
{
    // Keeps a module missing from the session distinct from one with a code: an invalid variant
    // becomes nullopt, while "0" stays the text "0".
    return v.isNull() ? std::nullopt : std::optional(v.toString());
}
} // namespace

// Each data row gets a fresh loopback server and a session pointed at it. The reference-server
// test points the session elsewhere itself.
class TesteDireitosCliente : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorHttpTeste> servidor;
    std::shared_ptr<ConexaoServidor> conexao;

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
    }
    // Qt Test runs this after every row, including one that failed halfway, so the call does not
    // depend on a test reaching its end.
    void cleanup() { ServiceBase::redefinirParaTeste(); }

    // What each right lets its user save, as the server's table says: the form still opens.
    void formularioSemDireitoNaoSalva_data()
    {
        QTest::addColumn<QString>("lista");
        // The three module codes as variants, so that a row can also leave a module out;
        // comoOpcional turns them into session values.
        QTest::addColumn<QVariant>("estoque");
        QTest::addColumn<QVariant>("producao");
        QTest::addColumn<QVariant>("expedicao");
        QTest::addColumn<QString>("motivo"); // empty: it saves
        const QVariant nenhum;
        const QVariant um(u"1"_qs);
        // Each pair is a row name and a code, with nullptr for a module the session does not have.
        // Eight codes against two stock forms give sixteen rows.
        const std::pair<const char*, const char*> estoques[] = {
            {"100", "100"}, {"101", "101"},   {"110", "110"}, {"111", "111"},
            {"1", "1"},     {"1001", "1001"}, {"0", "0"},     {"ausente", nullptr}};
        for (const auto& [nome, codigo] : estoques) {
            const QVariant direito = codigo ? QVariant(QString::fromLatin1(codigo)) : nenhum;
            // A missing code becomes an empty text here, so it fails the leading "1" test and is
            // treated like "0".
            const QString c = codigo ? QString::fromLatin1(codigo) : QString();
            const bool temEstoque = c.startsWith(u'1');
            // Whole codes are compared, not prefixes. "1001" is not "100", so it saves, as do "1",
            // "110" and "111". "101" starts with 1 but lacks this right, and "100" gets the
            // consult-only text.
            const QString acabado = c == u"100"                  ? soConsulta
                                    : !temEstoque || c == u"101" ? semAcabado
                                                                 : QString();
            // The warehouse refuses "110", which the finished-products form accepts, and accepts
            // "101", which that form refuses. For "100" the reason is the plain warehouse one, not
            // the consult-only text.
            const QString almoxarifado =
                !temEstoque || c == u"100" || c == u"110" ? semAlmoxarifado : QString();
            // Production and dispatch are granted in these rows, so a refusal can come only from
            // the stock code.
            QTest::addRow("acabado, estoque %s", nome) << u"estoque"_qs << direito << um << um << acabado;
            QTest::addRow("almoxarifado, estoque %s", nome)
                << u"almoxarifado"_qs << direito << um << um << almoxarifado;
        }
        // Only the form's own module counts: production saves although the stock and dispatch
        // codes are missing.
        QTest::newRow("produção com direito") << u"producao"_qs << nenhum << um << nenhum << QString();
        QTest::newRow("produção sem direito")
            << u"producao"_qs << QVariant(u"111"_qs) << QVariant(u"0"_qs) << um << semProducao;
        // A missing module closes the form just as "0" does in the row above.
        QTest::newRow("produção ausente")
            << u"producao"_qs << QVariant(u"111"_qs) << nenhum << um << semProducao;
        QTest::newRow("expedição com direito") << u"expedicao"_qs << nenhum << nenhum << um << QString();
        // The full stock code and the production right do not open the dispatch form.
        QTest::newRow("expedição sem direito")
            << u"expedicao"_qs << QVariant(u"111"_qs) << um << QVariant(u""_qs) << semExpedicao;
    }
    void formularioSemDireitoNaoSalva()
    {
        QFETCH(QString, lista);
        QFETCH(QVariant, estoque);
        QFETCH(QVariant, producao);
        QFETCH(QVariant, expedicao);
        QFETCH(QString, motivo);
        // The rights are put in the session before the form is built, so the form has them from
        // its first moment.
        Sessao::alterar([&](ValoresSessao& s) {
            s.moduloEstoque = comoOpcional(estoque);
            s.moduloProducao = comoOpcional(producao);
            s.moduloExpedicao = comoOpcional(expedicao);
        });
        auto form = formulario(lista, conexao.get());
        // The reason is available before any attempt to save, which lets the screen show it as
        // soon as the form opens.
        QCOMPARE(form->semDireito(), motivo);
        // Exactly one of these two signals must follow salvar: a request for confirmation when the
        // right is there, or the reason when it is not.
        QSignalSpy informar(form.get(), &PersistePageLogica::informar);
        QSignalSpy confirmar(form.get(), &PersistePageLogica::confirmarSalvamento);
        form->salvar();
        if (motivo.isEmpty()) {
            QCOMPARE(confirmar.size(), 1);
            QCOMPARE(informar.size(), 0);
        } else {
            QCOMPARE(confirmar.size(), 0);
            QCOMPARE(informar.size(), 1);
            QCOMPARE(informar[0][0].toString(), motivo);
        }
        // Holds for allowed rows too, because salvar only asks for confirmation; the posting
        // belongs to executarSalvamento, which is not called here.
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
    }

    // A login over the form with other rights opens or closes its save.
    void direitoSegueASessao()
    {
        Sessao::alterar([](ValoresSessao& s) { s.moduloEstoque = u"100"_qs; });
        // The same form object is kept through the change of rights; building a new one would not
        // show that an open form follows the session.
        auto form = formulario(u"estoque"_qs, conexao.get());
        QCOMPARE(form->semDireito(), soConsulta);
        QSignalSpy mudou(form.get(), &PersistePageLogica::direitoChanged);
        Sessao::alterar([](ValoresSessao& s) { s.moduloEstoque = u"110"_qs; });
        // At least one, because the number of notifications does not matter; what counts is that
        // the screen is told to read semDireito again. There is no wait, so the signal has to come
        // during the change itself.
        QVERIFY(mudou.size() >= 1);
        QCOMPARE(form->semDireito(), QString());
    }

    // A 403 in the server's words wherever it comes, and in words of ours without them; never its status.
    void recusaPorDireitoEmPalavras_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<QString>("mensagem");
        // Wraps the reason in the shape the client reads, such as {"erro":"Usuário sem direito de
        // lançar no almoxarifado"}. The text is not escaped, so it must hold no quotes or
        // backslashes.
        const auto recusa = [](const QByteArray& erro) {
            return RespostaRoteirizada::http(403, "application/json; charset=utf-8",
                                             "{\"erro\":\"" + erro + "\"}");
        };
        // The server's reason has no full stop. The client adds the introduction, the stop and, on
        // a new line, what the refusal meant for the list.
        QTest::newRow("lista")
            << u"lista"_qs << recusa("Usuário sem direito de consultar o almoxarifado")
            << u"O servidor recusou: Usuário sem direito de consultar o almoxarifado.\nA lista "
               "não foi carregada."_qs;
        // An HTML body holds no usable reason, so neither its markup nor the "403 Forbidden" in it
        // may reach the user.
        QTest::newRow("lista, uma página")
            << u"lista"_qs
            << RespostaRoteirizada::http(403, "text/html", "<html><h1>403 Forbidden</h1></html>")
            << u"O servidor recusou: o usuário não tem direito a esta consulta.\nA lista não foi carregada."_qs;
        // A posting's consequence stands after an empty line, unlike the single line break of the
        // list and dashboard notices.
        QTest::newRow("lançamento")
            << u"lancamento"_qs << recusa("Usuário sem direito de lançar no almoxarifado")
            << u"O servidor recusou: Usuário sem direito de lançar no almoxarifado.\n\nO "
               "movimento não foi registrado."_qs;
        // This body is valid JSON but has no "erro" field, so the client's general wording for a
        // posting must be used.
        QTest::newRow("lançamento, sem motivo")
            << u"lancamento"_qs << RespostaRoteirizada::http(403, "application/json", "{}")
            << u"O servidor recusou: o usuário não tem direito a este lançamento.\n\nO movimento não foi "
               "registrado."_qs;
        QTest::newRow("painel")
            << u"painel"_qs << recusa("Usuário sem direito de consultar o dashboard")
            << u"O servidor recusou: Usuário sem direito de consultar o dashboard.\nNão foi "
               "possível carregar todos os valores do painel."_qs;
    }
    void recusaPorDireitoEmPalavras()
    {
        QFETCH(QString, onde);
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(QString, mensagem);
        // Set as the default and not queued once, because the dashboard case sends seven queries
        // and each needs the same refusal.
        servidor->definirPadrao(resposta);
        if (onde == u"lista") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
            QCOMPARE(falhaDoAlmoxarifado(conexao.get()), mensagem);
        } else if (onde == u"lancamento") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
            auto form = formulario(u"almoxarifado"_qs, conexao.get());
            QSignalSpy erro(form.get(), &PersistePageLogica::avisarErro);
            // Goes straight to the step after the confirmation, since it is the server's answer
            // that is under test and not the question to the user.
            form->executarSalvamento();
            // The answer comes through the event loop, so the message can be read only after this
            // wait.
            QVERIFY(erro.wait(10000));
            QCOMPARE(erro[0][0].toString(), mensagem);
        } else {
            // Expects no warning here, because avisoDoPainel registers its own seven; one more
            // would stay unmatched and fail the test.
            QCOMPARE(avisoDoPainel(conexao.get()), mensagem);
        }
    }

    // The demo users against the reference server with sessions: "consulta" reads the finished products
    // and sees their form closed, and the warehouse and the dashboard refused in the server's words;
    // "almox"'s kept posting on a finished product is set aside with the server's reason, not sent again.
    void usuariosDeDemonstracaoNoServidor()
    {
        // Local to the test, so the reference server lasts for both logins. The loopback server
        // from init takes no part once the session points here.
        ApoioPontaAPonta::ServidorDemo demo;
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        ApoioPontaAPonta::apontarPara(demo.servidor);
        // The login helper returns the failure as text, and an empty result means success.
        QString falha = ApoioPontaAPonta::entrarSemTela(demo.servidor, u"consulta"_qs);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        // Taken after the login, so that the connection carries the session of "consulta"; the
        // check below confirms it.
        auto daSessao = ConexaoServidor::daSessao();
        QVERIFY(daSessao->temSessao());

        EstoqueListaPageLogica acabado;
        acabado.setConexao(daSessao.get());
        acabado.refrescarTela();
        // The finished-products list has to load for this user, which shows that the refusals
        // below concern particular rights and not the login as a whole.
        QTRY_VERIFY_WITH_TIMEOUT(acabado.fonteDados(), 10000);
        QCOMPARE(formulario(u"estoque"_qs, daSessao.get())->semDireito(), soConsulta);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QCOMPARE(falhaDoAlmoxarifado(daSessao.get()),
                 u"O servidor recusou: Usuário sem direito de consultar o almoxarifado.\nA lista não foi "
                 "carregada."_qs);
        // Only the server's part is checked; the sentence that follows it is already compared in
        // full by the "painel" row.
        QVERIFY(avisoDoPainel(daSessao.get())
                    .startsWith(u"O servidor recusou: Usuário sem direito de consultar o dashboard.\n"_qs));

        // The first user's session ends before the second login, so that "almox" is not judged by
        // the rights of "consulta".
        ConexaoServidor::encerrarSessao();
        falha = ApoioPontaAPonta::entrarSemTela(demo.servidor, u"almox"_qs);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        FilaLancamentos* fila = FilaLancamentos::instancia();
        // The outbox is a single shared instance and has to be open after this login before a
        // posting can be kept in it.
        QVERIFY(fila->aberta());
        MovimentoEstoque movimento;
        movimento.material = 1001; // a finished product of the demo data
        movimento.lanctoEstoque = 1;
        movimento.operacaoMovto = u"ENTRADA MANUAL"_qs;
        // Read from the session, so the movement has to be built after "almox" has logged in.
        movimento.codusuario = Sessao::valores().codigoUsuario;
        LancamentoGuardado guardado;
        // The posting goes directly to the outbox and not through a form. The client's own check
        // might stop it there, and this test needs the refusal to come from the server.
        guardado.lancamento = EstoqueService::lancamento(movimento);
        // A fresh key identifies this posting as a new one.
        guardado.chave = QUuid::createUuid();
        guardado.resumo = u"Material 1001"_qs;
        guardado.formulario = "{}";
        // Two warnings are expected for one refusal: the general one for the failed request and
        // the outbox's own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QVERIFY(fila->guardar(guardado));
        fila->enviarAgora();
        // Sending is asynchronous, so the count is polled for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(fila->separados(), 1, 10000);
        // Together with the count above, this shows that the posting moved out of the waiting
        // ones, so it is not tried again.
        QCOMPARE(fila->aguardando(), 0);
        const auto separados = fila->listar(10);
        QCOMPARE(separados.size(), 1);
        QCOMPARE(separados[0].estado, LancamentoGuardado::Estado::Recusado);
        // The outbox keeps the server's bare reason, without the "O servidor recusou:"
        // introduction or the full stop that the notices add.
        QCOMPARE(separados[0].motivo, u"Usuário sem direito de lançar no estoque de produtos acabados"_qs);
        // The instance outlives this test, so it is closed explicitly, and before the session it
        // was sending with ends.
        fila->fechar();
        ConexaoServidor::encerrarSessao();
    }
};

NORVAK_TEST_MAIN(TesteDireitosCliente)
#include "tst_direitos_cliente.moc"
