// A posting sent until its fate is known, against the loopback test server: to a server with sessions
// with one key through every attempt until a definite answer; to one without sessions once, without a
// key, whatever happened, with today's bytes (read from the test server's record).
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"
#include "apoio/servidor_http_teste.h"

#include "service/conexao_servidor.h"
#include "service/envio_lancamento.h"
#include "service/estoque_service.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

namespace {
const QByteArray json = "application/json; charset=utf-8"; // as the reference server writes it
const QUuid chave = QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e"_qs);
// Names only, without values, handed to conferirCabecalhos next to the lines expected word for
// word. Host, for one, carries the test server's port.
const QByteArrayList doQt{"Host", "Accept-Encoding", "Accept-Language", "User-Agent"};

// Built anew for the sending and again for the body comparison, so it must give the same bytes
// each time: no clock or random value may enter here.
Lancamento movimento()
{
    MovimentoEstoque m;
    m.material = 7;
    m.lanctoEstoque = 2;
    m.operacaoMovto = u"SAIDA MANUAL"_qs;
    m.observacaoMovto = u"X"_qs;
    m.codusuario = u"7"_qs;
    return EstoqueService::lancamento(m);
}

// Flattens an outcome to text so that the tables can hold the expected one as a string. Registered
// is asked first, then refused, and whatever is left counts as a failure. The "recusado" prefix
// also matters to desfechoCertoNaPrimeira, which uses it to tell which rows log a warning.
QString descrever(const DesfechoLancamento& d)
{
    if (EnvioLancamento::registrado(d))
        return u"registrado"_qs;
    if (d.foiRecusado())
        return u"recusado: "_qs + d.recusa().motivo;
    return u"falha"_qs;
}

// The Retry-After header is what leaves the fate open: a 409 without it, as in the "409 de saldo"
// rows, is a final refusal.
RespostaRoteirizada ocupadoComOutroProcesso()
{
    return RespostaRoteirizada::http(409, json, R"({"erro":"ainda sendo registrado"})")
        .comCabecalho("Retry-After: 1");
}

// What a refused request writes to the log.
void ignorarRetornoErro()
{
    // One call covers one message, and Qt Test fails the test if that message does not come. It
    // must therefore be called before the sending, and only for answers that end in a logged
    // error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
}
} // namespace
// Stands outside the unnamed namespace because the macro specialises a Qt template at global
// scope. The "motivo" column needs the type.
Q_DECLARE_METATYPE(MotivoFalha)

class TesteEnvioLancamento : public QObject {
    Q_OBJECT
    std::unique_ptr<ServidorHttpTeste> servidor;
    std::shared_ptr<ConexaoServidor> conexao;

    // Sends the fixed posting over the current connection and waits for its outcome. The callback
    // gets the number of each repeated attempt, so four attempts leave 2, 3, 4 in the list and a
    // single one leaves it empty. The list is held by pointer and has to live until the outcome
    // arrives, which the waiting ensures.
    DesfechoLancamento enviar(QList<int>* repetidas = nullptr)
    {
        return ApoioTeste::esperar(EnvioLancamento::enviar(conexao, movimento(), chave, [repetidas](int n) {
            if (repetidas)
                repetidas->append(n);
        }));
    }

private slots:
    // Runs before each data row too, so request counts start at zero and no token is left from the
    // row before. The connection starts without a session; a test that wants one sets the token
    // itself.
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        // The server has to exist first, since its port goes into the connection.
        conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, servidor->portaTexto());
        // The 4 is the number of attempts that tentativasEsgotadas counts on.
        EnvioLancamento::pausas() = {4, std::chrono::milliseconds(10), std::chrono::milliseconds(400)};
    }
    void cleanup()
    {
        // The pauses are shared by the whole process, not held by this object, so they are put
        // back even after a failed row.
        EnvioLancamento::pausas() = {};
        conexao.reset();
        servidor.reset();
    }

    // Every first answer below leaves the posting's fate open: the same request goes again, with the
    // same key, and the server's definite answer ends it.
    void comSessaoMesmaChaveAteODesfecho_data()
    {
        QTest::addColumn<RespostaRoteirizada>("primeira");
        QTest::newRow("conexão cortada depois do pedido") << RespostaRoteirizada::corte();
        QTest::newRow("sem resposta no prazo") << RespostaRoteirizada::nenhuma();
        // The status says 200 but the body is cut off, so the posting is repeated; a whole 200
        // with an unexpected body, "{}", counts as registered in the next table.
        QTest::newRow("resposta cortada") << RespostaRoteirizada::truncada(200, json, "[");
        QTest::newRow("409 com Retry-After") << ocupadoComOutroProcesso();
        QTest::newRow("503") << RespostaRoteirizada::http(503, json, R"({"erro":"banco indisponível"})");
        QTest::newRow("507 com Retry-After")
            << RespostaRoteirizada::http(507, json, R"({"erro":"sem espaço"})")
                   .comCabecalho("Retry-After: 30");
    }
    void comSessaoMesmaChaveAteODesfecho()
    {
        QFETCH(RespostaRoteirizada, primeira);
        // Only the rows with an error status log a refusal; expecting the message for a cut or
        // silent connection would fail the row.
        if (primeira.bytes.startsWith("HTTP/1.1 409") || primeira.bytes.startsWith("HTTP/1.1 503") ||
            primeira.bytes.startsWith("HTTP/1.1 507"))
            ignorarRetornoErro();
        conexao->setToken("tok");
        // The first request gets the row's answer and later ones the default "[]", so exactly two
        // requests are due: the open one and the one that settles it.
        servidor->responder(primeira);
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QList<int> repetidas;
        QCOMPARE(descrever(enviar(&repetidas)), u"registrado"_qs);
        QCOMPARE(repetidas, QList<int>{2});
        QCOMPARE(servidor->requisicoesAteAgora(), 2);
        // QUuid writes braces by default; the header carries the bare key.
        const QByteArray textoChave = chave.toByteArray(QUuid::WithoutBraces);
        for (const RequisicaoRecebida& pedido : servidor->requisicoes()) {
            QCOMPARE(pedido.linha, "PUT /se1/estoque?pRegistro=7 HTTP/1.1");
            QCOMPARE(pedido.corpo, movimento().corpo);
            pedido.conferirCabecalhos({"content-type: application/json; charset=utf-8",
                                       "Connection: Keep-Alive", "Idempotency-Key: " + textoChave,
                                       "Authorization: Bearer tok"},
                                      doQt + QByteArrayList{"Content-Length"});
        }
    }

    // A definite answer ends the posting at the first attempt, with or without a session.
    void desfechoCertoNaPrimeira_data()
    {
        QTest::addColumn<bool>("comSessao");
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<QString>("desfecho");
        // Five answers, each with and without a session, give ten rows; the session goes into the
        // row name to keep the names distinct.
        for (const bool comSessao : {true, false}) {
            const char* sessao = comSessao ? "com sessão" : "sem sessão";
            QTest::addRow("200, %s", sessao)
                << comSessao << RespostaRoteirizada::json("[]") << u"registrado"_qs;
            QTest::addRow("aceito com resposta ilegível, %s", sessao)
                << comSessao << RespostaRoteirizada::json("{}") << u"registrado"_qs;
            QTest::addRow("409 de saldo, %s", sessao)
                << comSessao
                << RespostaRoteirizada::http(409, json,
                                             R"({"erro":"Quantidade maior que o saldo em produção"})")
                << u"recusado: Quantidade maior que o saldo em produção"_qs;
            QTest::addRow("507 sem Retry-After, %s", sessao)
                << comSessao << RespostaRoteirizada::http(507, json, R"({"erro":"Sem espaço"})")
                << u"recusado: Sem espaço"_qs;
            // A plain text body is itself the reason, and the spaces around it must be gone from
            // the expected text.
            QTest::addRow("400 em texto, %s", sessao)
                << comSessao
                << RespostaRoteirizada::http(400, "text/plain; charset=utf-8", " Material não encontrado ")
                << u"recusado: Material não encontrado"_qs;
        }
    }
    void desfechoCertoNaPrimeira()
    {
        QFETCH(bool, comSessao);
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(QString, desfecho);
        if (desfecho.startsWith(u"recusado"_qs))
            ignorarRetornoErro();
        if (comSessao)
            conexao->setToken("tok");
        servidor->responder(resposta);
        QList<int> repetidas;
        QCOMPARE(descrever(enviar(&repetidas)), desfecho);
        QVERIFY(repetidas.isEmpty());
        QCOMPARE(servidor->requisicoesAteAgora(), 1);
        // Counted rather than looked up, so a key sent twice in one request would fail as well.
        QCOMPARE(servidor->requisicoes()[0].contarCabecalhos("Idempotency-Key"), comSessao ? 1 : 0);
    }

    // Attempts run out while the fate is still open: that is what the form offers to keep.
    void tentativasEsgotadas()
    {
        conexao->setToken("tok");
        // Set as the default, not as a single answer, because all four attempts have to be cut.
        servidor->definirPadrao(RespostaRoteirizada::corte());
        QList<int> repetidas;
        const DesfechoLancamento d = enviar(&repetidas);
        QCOMPARE(repetidas, (QList<int>{2, 3, 4}));
        QVERIFY(d.falhou());
        QCOMPARE(d.falha().motivo, MotivoFalha::SemConexao);
        QVERIFY(EnvioLancamento::destinoEmAberto(d));
        // The server received the request before cutting the connection, so the posting may have
        // been booked and cannot be declared unsent.
        QVERIFY(!EnvioLancamento::certamenteNaoSaiu(d));
        QCOMPARE(servidor->requisicoesAteAgora(), 4);
    }

    // Without a session the posting goes once, without a key, whatever became of it: a second attempt
    // could book it twice. Its bytes are today's.
    void semSessaoUmaVezSemChave_data()
    {
        QTest::addColumn<RespostaRoteirizada>("resposta");
        QTest::addColumn<MotivoFalha>("motivo"); // of the failure; unused when refused
        QTest::newRow("sem resposta no prazo")
            << RespostaRoteirizada::nenhuma() << MotivoFalha::TempoEsgotado;
        QTest::newRow("conexão cortada depois do pedido")
            << RespostaRoteirizada::corte() << MotivoFalha::SemConexao;
        // With a session this same answer leads to a repeat; here it ends as a refusal, and the
        // reason in the row only fills the column.
        QTest::newRow("409 com Retry-After") << ocupadoComOutroProcesso() << MotivoFalha::SemConexao;
        QTest::newRow("503") << RespostaRoteirizada::http(503, json, "{}") << MotivoFalha::SemConexao;
    }
    void semSessaoUmaVezSemChave()
    {
        QFETCH(RespostaRoteirizada, resposta);
        QFETCH(MotivoFalha, motivo);
        // An answer with bytes is one of the two refusals, 409 or 503; the silent and cut rows
        // have none and end as failures.
        const bool recusa = !resposta.bytes.isEmpty();
        if (recusa)
            ignorarRetornoErro();
        servidor->responder(resposta);
        // A mistaken second attempt would be accepted, and would then show up in the outcome and
        // in the request count.
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        QList<int> repetidas;
        const DesfechoLancamento d = enviar(&repetidas);
        QVERIFY(!EnvioLancamento::registrado(d));
        if (recusa)
            QVERIFY(d.foiRecusado());
        else
            QCOMPARE(d.falha().motivo, motivo);
        QVERIFY(repetidas.isEmpty());
        QCOMPARE(servidor->requisicoesAteAgora(), 1);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.contarCabecalhos("Idempotency-Key"), 0);
        pedido.conferirCabecalhos({"content-type: application/json; charset=utf-8", "Connection: Keep-Alive"},
                                  doQt + QByteArrayList{"Content-Length"});
    }

    // A refused connection certainly sent nothing: with a session every attempt is made, and the
    // posting may be kept either way.
    void servidorForaDoArNadaSaiu_data()
    {
        QTest::addColumn<bool>("comSessao");
        QTest::addColumn<QList<int>>("repetidas");
        QTest::newRow("com sessão") << true << QList<int>{2, 3, 4};
        QTest::newRow("sem sessão") << false << QList<int>{};
    }
    void servidorForaDoArNadaSaiu()
    {
        QFETCH(bool, comSessao);
        QFETCH(QList<int>, repetidas);
        // Listening briefly makes the system pick a free port, and closing leaves it with nobody
        // behind it, so connections are refused.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        // Replaces the connection made in init. The port is read before close(), as a server that
        // is not listening reports 0, and the token is set afterwards because it belongs to the
        // new connection.
        conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, QString::number(livre.serverPort()));
        livre.close();
        if (comSessao)
            conexao->setToken("tok");
        QList<int> feitas;
        const DesfechoLancamento d = enviar(&feitas);
        // No test server sees these attempts, so the callback's numbers are the only count of
        // them.
        QCOMPARE(feitas, repetidas);
        QVERIFY(d.falhou());
        QVERIFY(d.falha().naoSaiu);
        QVERIFY(EnvioLancamento::certamenteNaoSaiu(d));
    }
};

NORVAK_TEST_MAIN(TesteEnvioLancamento)
#include "tst_envio_lancamento.moc"
