// The five services against the loopback test server: the bytes on the wire and the outcome of
// every kind of answer.
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"
#include "apoio/servidor_http_teste.h"

#include "infra/sessao.h"
#include "model/escrita_json.h"
#include "service/dashboard_service.h"
#include "service/despachar_pedido_service.h"
#include "service/envio_lancamento.h"
#include "service/estoque_service.h"
#include "service/estoque_service2.h"
#include "service/producao_service.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <qcoro/qcorotask.h>

namespace {
// Carries no charset, so a body sent with it is not declared UTF-8; the rows that need a declared
// charset spell out their own type.
const QByteArray json = "application/json";
// A record the list services decode without complaint. Inside brackets it makes a good list; sent
// bare, the same text becomes the "object instead of a list" failure.
const QByteArray elementoEstoque =
    R"({"MATERIAL":7,"SALDO_CONTABIL":2.5,"SALDO_MIN":1,"SALDO_MAX":9,"DESC_COMPLETA":"ARRUELA","UNIDADE":"UN"})";

// The port stays text all the way, so a test can pass one that is no number and see the failure
// only when a request is made. No token is set, which makes this a connection without a session.
std::shared_ptr<ConexaoServidor> conexaoCom(const QString& porta)
{
    // ServiceBase keeps state reached without an instance, such as urlConsulta(), so it is reset
    // before each new connection rather than carried over from an earlier one.
    ServiceBase::redefinirParaTeste();
    return ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
}

// A posting as a form sends it: its kind's request through EnvioLancamento, with a key of its own
// (which only a server with sessions gets).
DesfechoLancamento lancar(ConexaoServidor& conexao, const Lancamento& lancamento)
{
    // shared_from_this() needs a connection already owned by a shared_ptr, which is why the tests
    // get theirs from conexaoCom(). Each call draws a new key, so two calls are two different
    // postings even with equal contents.
    return ApoioTeste::esperar(
        EnvioLancamento::enviar(conexao.shared_from_this(), lancamento, QUuid::createUuid()));
}

// Turns a list's outcome into text the data rows can compare. Failure is ruled out first, then
// refusal, and only then is valor() read; two records give "lista: 2", an empty list "lista: 0".
template <typename T> QString desfecho(const ResultadoServico<QList<T>>& r)
{
    if (r.falhou())
        return u"falha: "_qs + r.falha().mensagem;
    return r.foiRecusado() ? u"recusado"_qs : u"lista: "_qs + QString::number(r.valor().size());
}

// The same for a posting, with no count: an accepted posting reports nothing about the records in
// the answer.
QString desfecho(const DesfechoLancamento& r)
{
    if (r.falhou())
        return u"falha: "_qs + r.falha().mensagem;
    return r.foiRecusado() ? u"recusado"_qs : u"aceito"_qs;
}

// What a refused request writes to the log, with any instant.
void esperarRetornoErro(const QString& corpo)
{
    // QTest fails the test if a message announced here never arrives, so this both silences the
    // warning and demands it. It has to be called before the request. The body is escaped and the
    // end anchored, so a text such as "<html/>" must match literally and with nothing after it.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(u"^Erro: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6} - Exceção:  - "
                           "Mensagem: "_qs +
                           QRegularExpression::escape(corpo) + u'$'));
}

// The value is set even when the text given is empty, so a "cont" filter on nothing still counts
// as complete. A filter with no value at all needs valor.reset() afterwards, as nadaSaiSemUrl()
// does.
Filtro filtroCont(const QString& campo, const QString& valor)
{
    Filtro f;
    f.campo = campo;
    f.valor = valor;
    f.operador = u"cont"_qs;
    return f;
}

using ConsultaLista = std::function<QString(ConexaoServidor&)>;
} // namespace
// Lets the std::function travel through the test's data columns, with addColumn and QFETCH. The
// macro specializes a global template, so it has to stand outside the namespace above.
Q_DECLARE_METATYPE(ConsultaLista)

class TesteServicos : public QObject {
    Q_OBJECT
    ServidorHttpTeste* servidor = nullptr;
    // Shared ownership is required by lancar(). Some tests replace it with a connection to another
    // port; the server made in init() then sees nothing of their requests.
    std::shared_ptr<ConexaoServidor> cliente;

private slots:
    // QTest runs this before each test function and again before each data row, so scripted
    // answers and request counts never pass from one row to the next.
    void init()
    {
        servidor = new ServidorHttpTeste(this);
        cliente = conexaoCom(servidor->portaTexto());
    }
    void cleanup()
    {
        // The test's share of the connection is dropped while the server it talks to still exists.
        cliente.reset();
        delete servidor;
    }

    // The value mixes characters that a query must escape with others that may stay, and holds a
    // literal "%25" to show that text which already looks escaped is escaped again.
    void filtroNaLinhaDoPedido()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        const auto r = ApoioTeste::esperar(EstoqueService(*cliente).consultarLista(
            filtroCont(u"DESC_COMPLETA"_qs, u"AÇO 1/2|x&y#z+w%25$,=?:"_qs)));
        QVERIFY(r.temValor());
        QCOMPARE(servidor->requisicoes().size(), 1);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        // On the wire "Ç" becomes its two UTF-8 bytes, %C3%87, the space %20 and each bar %7C,
        // while / $ , = ? : stay as they are. The typed "%25" arrives as "%2525": its percent sign
        // turns into %25 and the digits 25 follow.
        QCOMPARE(pedido.linha, "GET /se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$cont%7C%7C"
                               "A%C3%87O%201/2%7Cx%26y%23z%2Bw%2525$,=?: HTTP/1.1");
        QCOMPARE(pedido.cabecalho("content-type"), std::optional<QByteArray>("application/json"));
        QCOMPARE(pedido.cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
        // Reading a header's value would not reveal a second copy of it; counting does.
        QCOMPARE(pedido.contarCabecalhos("content-type"), 1);
        QCOMPARE(pedido.contarCabecalhos("Connection"), 1);
        QVERIFY(pedido.corpo.isEmpty());
        // The kept URL is the stage before the wire: only & # + and % are escaped, while the
        // space, "Ç" and the bars are still plain. The escapes made here reach the wire unchanged,
        // so %26 does not become %2526.
        QCOMPARE(*ServiceBase::urlConsulta(),
                 uR"(http://127.0.0.1:)"_qs + servidor->portaTexto() +
                     u"/se1/estoque?pLista=?filter=DESC_COMPLETA||$cont||AÇO 1/2|x%26y%23z%2Bw%2525$,=?:"_qs);
    }

    // QTest calls this before init(), when there is no client yet. Each row therefore stores a
    // function that receives the connection later, instead of using cliente directly.
    void caminhoDeCadaLista_data()
    {
        QTest::addColumn<ConsultaLista>("consulta");
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("estoque") << ConsultaLista([](ConexaoServidor& c) {
            return desfecho(ApoioTeste::esperar(EstoqueService(c).consultarLista()));
        }) << QByteArray("GET /se1/estoque?pLista= HTTP/1.1");
        // An empty value keeps its place: the line ends right after the second pair of bars. This
        // service also has its own path and its own parameter name, pLista2.
        QTest::newRow("estoque2 com cont vazio") << ConsultaLista([](ConexaoServidor& c) {
            return desfecho(
                ApoioTeste::esperar(EstoqueService2(c).consultarLista2(filtroCont(u"COD_EXTRA"_qs, {}))));
        }) << QByteArray("GET /se1/estoque2?pLista2=?filter=COD_EXTRA%7C%7C$cont%7C%7C HTTP/1.1");
        QTest::newRow("producao") << ConsultaLista([](ConexaoServidor& c) {
            return desfecho(ApoioTeste::esperar(ProducaoService(c).consultarLista()));
        }) << QByteArray("GET /se1/producao?pLista= HTTP/1.1");
        // A "between" filter leaves valor unset and takes the two dates instead, joined by a comma
        // that goes out unescaped.
        QTest::newRow("despacho entre datas")
            << ConsultaLista([](ConexaoServidor& c) {
                   Filtro f;
                   f.campo = u"DT_PEDIDO"_qs;
                   f.dataInicial = u"2023-01-01"_qs;
                   f.dataFinal = u"2023-12-31"_qs;
                   f.operador = u"between"_qs;
                   return desfecho(ApoioTeste::esperar(DespacharPedidoService(c).consultarLista(f)));
               })
            << QByteArray(
                   "GET "
                   "/se1/despacharpedido?pLista=?filter=DT_PEDIDO%7C%7C$between%7C%7C2023-01-01,2023-12-31 "
                   "HTTP/1.1");
    }
    void caminhoDeCadaLista()
    {
        QFETCH(ConsultaLista, consulta);
        QFETCH(QByteArray, linha);
        servidor->responder(RespostaRoteirizada::json("[]"));
        // An empty array is a good answer with no records, neither a refusal nor a failure.
        QCOMPARE(consulta(*cliente), u"lista: 0"_qs);
        QCOMPARE(servidor->requisicoes().size(), 1);
        QCOMPARE(servidor->requisicoes()[0].linha, linha);
        QCOMPARE(servidor->requisicoes()[0].cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
    }

    // Requests that cannot be built end as failures with a reason of their own, before anything is
    // sent.
    void nadaSaiSemUrl()
    {
        Filtro semValor = filtroCont(u"DESC_COMPLETA"_qs, {});
        // Absent, not empty: the empty value in caminhoDeCadaLista_data() is sent, this one is
        // stopped as FiltroIncompleto.
        semValor.valor.reset();
        const auto incompleto = ApoioTeste::esperar(EstoqueService(*cliente).consultarLista(semValor));
        QCOMPARE(incompleto.falha().motivo, MotivoFalha::FiltroIncompleto);

        // "80a" is no port number, so no valid URL can be formed. The list and the posting, which
        // take different paths, must both report it the same way.
        cliente = conexaoCom(u"80a"_qs);
        const auto portaRuim = ApoioTeste::esperar(ProducaoService(*cliente).consultarLista());
        QCOMPARE(portaRuim.falha().motivo, MotivoFalha::UrlInvalida);
        // The empty record is not what fails here: movimentoSemMaterial() shows that a posting
        // without a material goes out.
        const auto registroRuim = lancar(*cliente, ProducaoService::lancamento(MovimentoProducao{}));
        QCOMPARE(registroRuim.falha().motivo, MotivoFalha::UrlInvalida);
        // This count speaks for the incomplete filter, whose connection pointed at this server;
        // the other two requests had no usable port.
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
    }

    // The rows part three outcomes. A 200 or 201 with JSON is read as a list; another status, or a
    // body declared as something other than JSON, is a refusal; an answer that cannot be read is a
    // failure.
    void respostas_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("esperado");
        // Null when the row expects no log line. The rows expecting a refusal give the text that
        // must appear there.
        QTest::addColumn<QString>("textoNoLog");
        // The column holds raw bytes, so whole answers and the cut one below fit the same type.
        const auto http = [](int status, const QByteArray& tipo, const QByteArray& corpo) {
            return RespostaRoteirizada::http(status, tipo, corpo).bytes;
        };
        QTest::newRow("200 vazio") << http(200, json, "[]") << u"lista: 0"_qs << QString();
        QTest::newRow("200 com dois") << http(200, json, "[" + elementoEstoque + "," + elementoEstoque + "]")
                                      << u"lista: 2"_qs << QString();
        QTest::newRow("201") << http(201, "application/json; charset=utf-8", "[" + elementoEstoque + "]")
                             << u"lista: 1"_qs << QString();
        // Although it is a 2xx status, 204 counts as a refusal: a list was asked for and none
        // came.
        QTest::newRow("204") << http(204, json, {}) << u"recusado"_qs << u""_qs;
        // A missing type matters only when the status is good: here the 404 decides and the
        // outcome is a refusal, while the 200 without a type further down is a failure.
        QTest::newRow("404 sem content-type")
            << http(404, {}, "sem rota") << u"recusado"_qs << u"sem rota"_qs;
        // The byte E3 is "ã" in Latin-1. With no charset declared the body is read that way, so
        // the log shows "conexão" intact.
        QTest::newRow("500 latin-1") << http(500, "text/plain", "falha na conex\xE3o") << u"recusado"_qs
                                     << u"falha na conexão"_qs;
        QTest::newRow("200 html utf-8") << http(200, "text/html; charset=utf-8", "<p>manutenção</p>")
                                        << u"recusado"_qs << u"<p>manutenção</p>"_qs;
        QTest::newRow("200 sem content-type")
            << http(200, {}, "[]") << u"falha: resposta 200 sem content-type"_qs << QString();
        // C3 opens a two-byte UTF-8 sequence, but the bracket after it cannot continue one. A
        // declared charset is held to strictly, with no fall back to Latin-1.
        QTest::newRow("utf-8 invalido")
            << http(200, "application/json; charset=utf-8", "[\xC3]")
            << u"falha: corpo declarado UTF-8 com bytes inválidos"_qs << QString();
        // Only the beginning of the message is given; the rest is the parser's own wording.
        QTest::newRow("json quebrado") << http(200, json, "[{") << u"falha: JSON inválido: "_qs << QString();
        QTest::newRow("objeto em vez de lista")
            << http(200, json, elementoEstoque) << u"falha: a resposta não é uma lista"_qs << QString();
        // MATERIAL must be a number, so the text "7" is rejected, and the message names the
        // element, counted from 0, and the field.
        QTest::newRow("campo fora da regra") << http(200, json, R"([{"MATERIAL":"7"}])")
                                             << u"falha: elemento 0, campo MATERIAL: "_qs << QString();
        QTest::newRow("corpo cortado") << RespostaRoteirizada::truncada(200, json, "[{\"MATERIAL\"").bytes
                                       << u"falha: falha de conexão"_qs << QString();
    }
    // Sends one row's bytes as the answer to a plain stock list and compares the outcome's text.
    void respostas()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, esperado);
        QFETCH(QString, textoNoLog);
        servidor->responder({resposta});
        if (!textoNoLog.isNull())
            esperarRetornoErro(textoNoLog);
        const QString obtido = desfecho(ApoioTeste::esperar(EstoqueService(*cliente).consultarLista()));
        // Compared by its beginning, because several failure rows leave out the detail that
        // follows the colon.
        QVERIFY2(obtido.startsWith(esperado), qPrintable(obtido));
    }

    // An answer past the request's bound is refused as soon as its size shows: an announced length at
    // once (the server here would never send the rest), a body without one when it passes the bound.
    void respostaGrandeDemaisRecusada()
    {
        RespostaRoteirizada anunciada{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Content-Length: 300000000\r\n\r\n[{"};
        // With the connection left open and two bytes of body sent, neither the end of the data
        // nor a closed socket can finish the request. Only the announced 300000000 can, so a check
        // made after reading would leave this waiting.
        anunciada.fecharDepois = false;
        servidor->responder(anunciada);
        const auto lista = ApoioTeste::esperar(EstoqueService(*cliente).consultarLista());
        QCOMPARE(lista.falha().motivo, MotivoFalha::RespostaGrande);

        // No length is announced and the closing connection marks the end, so the size shows only
        // while reading. The filler is 5 MiB (5242880 bytes) of blanks, which JSON allows between
        // brackets: the size is the one thing wrong with it.
        const QByteArray semTamanho =
            "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[" +
            QByteArray(5 * 1024 * 1024, ' ') + "]";
        servidor->responder({semTamanho});
        MovimentoEstoque movimento;
        movimento.material = 1;
        const auto lancamento = lancar(*cliente, EstoqueService::lancamento(movimento));
        QCOMPARE(lancamento.falha().motivo, MotivoFalha::RespostaGrande);
    }

    void semCharsetLeLatin1()
    {
        // "ç" in UTF-8 without a charset: two Latin-1 characters.
        servidor->responder(RespostaRoteirizada::json(R"([{"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1,)"
                                                      R"("DESC_COMPLETA":"ç"}])"));
        // The two UTF-8 bytes of "ç" are C3 and A7, which Latin-1 reads as "Ã" and "§".
        const auto estoque = ApoioTeste::esperar(EstoqueService2(*cliente).consultarLista2());
        QVERIFY(estoque.temValor());
        // A reference into the list held by estoque, which has to stay alive as long as lido is
        // used.
        const EstoqueModel& lido = estoque.valor().first();
        QCOMPARE(lido.texto(lido.descricao), u"Ã§"_qs);
    }

    // The records arrive held by the caller alone: nothing of the decoding (its future's store) keeps
    // a share that a later change would copy the whole list for, or that would free it later.
    void listaChegaSoDeQuemPediu()
    {
        servidor->responder(
            RespostaRoteirizada::json(R"([{"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1}])"));
        const auto estoque = ApoioTeste::esperar(EstoqueService(*cliente).consultarLista());
        QVERIFY(estoque.temValor());
        QCOMPARE(estoque.valor().size(), 1);
        // isDetached() holds only while the list's data has a single owner. Copying the list into
        // a local variable before this line would add a share and fail the check by itself.
        QVERIFY(estoque.valor().isDetached());
    }

    void semServidor()
    {
        // Listening without a port number makes the system pick a free one. Closed again, it is a
        // port where nobody answers, so the connection is refused at once instead of waiting for a
        // timeout.
        QTcpServer fechado;
        QVERIFY(fechado.listen(QHostAddress::LocalHost));
        const QString porta = QString::number(fechado.serverPort());
        fechado.close();
        cliente = conexaoCom(porta);
        const auto r = ApoioTeste::esperar(DespacharPedidoService(*cliente).consultarLista());
        QCOMPARE(r.falha().motivo, MotivoFalha::SemConexao);
        QCOMPARE(r.falha().mensagem, u"falha de conexão (ConnectionRefusedError)"_qs);
    }

    // The whole posting as the server gets it: the material goes in the address as well as in the
    // body.
    void movimentoDeEstoque()
    {
        MovimentoEstoque movimento;
        movimento.material = 1234;
        movimento.operacaoMovto = u"SAIDA MANUAL"_qs;
        movimento.lanctoEstoque = 3;
        movimento.observacaoMovto = u"DEVOLUÇÃO"_qs;
        movimento.codusuario = u"7"_qs;
        servidor->responder(RespostaRoteirizada::http(201, json, "[" + elementoEstoque + "]"));
        const auto r = lancar(*cliente, EstoqueService::lancamento(movimento));
        QCOMPARE(desfecho(r), u"aceito"_qs);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.linha, "PUT /se1/estoque?pRegistro=1234 HTTP/1.1");
        QCOMPARE(pedido.cabecalho("content-type"),
                 std::optional<QByteArray>("application/json; charset=utf-8"));
        QCOMPARE(pedido.cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
        // Fields left unset are written as null rather than omitted, the keys keep a fixed order,
        // and the quantity 3 goes out as 3.0 because it is a real number.
        QCOMPARE(pedido.corpo,
                 R"({"material":1234,"estoque":null,"minimo":null,"maximo":null,"descricao":null,)"
                 R"("unidade":null,"codextra":null,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":3.0,)"
                 R"("observacaoMovto":"DEVOLUÇÃO","codusuario":"7"})");
        // The length counts bytes, not characters: "DEVOLUÇÃO" has 9 characters but takes 11 bytes
        // in UTF-8.
        QCOMPARE(pedido.cabecalho("Content-Length"), std::optional(QByteArray::number(pedido.corpo.size())));
    }

    void movimentoSemMaterial()
    {
        servidor->responder(RespostaRoteirizada::json("[]"));
        const auto r = lancar(*cliente, EstoqueService::lancamento(MovimentoEstoque{}));
        QCOMPARE(desfecho(r), u"aceito"_qs);
        // An unset material is "null" in the address but 0 in the body. Both forms are part of
        // what the server receives, so changing one does not change the other.
        QCOMPARE(servidor->requisicoes()[0].linha, "PUT /se1/estoque?pRegistro=null HTTP/1.1");
        QVERIFY(servidor->requisicoes()[0].corpo.startsWith(R"({"material":0,"estoque":null,)"));
    }

    void movimentoDeProducaoRecusado()
    {
        MovimentoProducao movimento;
        movimento.material = 9;
        movimento.lanctoProducao = 1.5;
        servidor->responder(
            RespostaRoteirizada::http(400, "text/plain; charset=utf-8", "quantidade acima do saldo"));
        // Announced before the posting is sent, since the warning is written while lancar() waits
        // for the answer.
        esperarRetornoErro(u"quantidade acima do saldo"_qs);
        const auto r = lancar(*cliente, ProducaoService::lancamento(movimento));
        QVERIFY(r.foiRecusado());
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.linha, "PUT /se1/producao?pRegistro=9 HTTP/1.1");
        QCOMPARE(pedido.contarCabecalhos("Idempotency-Key"), 0);
        QCOMPARE(pedido.cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
        // Compared with the serializer's own output, so this checks that the body travels
        // unaltered, not what its format is; movimentoDeEstoque() spells a body out in full.
        QCOMPARE(pedido.corpo, objetoEncodeJson(movimento));
    }

    void registroDeDespacho()
    {
        DespachoPedido despacho;
        despacho.pedido = 88;
        despacho.dataPedido = QDate(2023, 12, 5);
        despacho.valorTotal = 10;
        despacho.dataDespacho = QDate(2023, 12, 6);
        despacho.observacaoDespacho = u"SAIU"_qs;
        servidor->responder(RespostaRoteirizada::json("[]"));
        const auto r = lancar(*cliente, DespacharPedidoService::lancamento(despacho));
        QCOMPARE(desfecho(r), u"aceito"_qs);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.linha, "PUT /se1/despacharpedido?pRegistro=88 HTTP/1.1");
        QCOMPARE(pedido.cabecalho("content-type"),
                 std::optional<QByteArray>("application/json; charset=utf-8"));
        // The difference from the stock and production postings, which send "Connection:
        // Keep-Alive": without a session this one goes through a client that adds no such header.
        QCOMPARE(pedido.contarCabecalhos("Connection"), 0);
        QCOMPARE(pedido.contarCabecalhos("content-type"), 1);
        // Dates carry a midnight time, "2023-12-05T00:00:00", though only a day was given, and the
        // total of 10 is written as 10.0.
        QCOMPARE(pedido.corpo,
                 R"({"pedido":88,"dataPedido":"2023-12-05T00:00:00","cliente":null,"razaoSocial":null,)"
                 R"("valorTotal":10.0,"observacao":null,"dataDespacho":"2023-12-06T00:00:00",)"
                 R"("observacaoDespacho":"SAIU"})");
    }

    // The dispatch posting without a session goes out with the bytes it has always had: its headers
    // and the four its first HTTP client (cpp-httplib 0.11.4) added, all sorted by name.
    void despachoComOsBytesDeSempre()
    {
        DespachoPedido despacho;
        despacho.pedido = 88;
        servidor->responder(RespostaRoteirizada::json("[]"));
        QCOMPARE(desfecho(lancar(*cliente, DespacharPedidoService::lancamento(despacho))), u"aceito"_qs);
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QByteArrayList linhas;
        for (const auto& [nome, valor] : pedido.cabecalhos)
            linhas << nome + ": " + valor;
        // The sorting ignores case: "content-type" comes after "Content-Length" and before "Host",
        // where a plain byte order would put it last. Host includes the port, which changes from
        // run to run.
        QCOMPARE(linhas,
                 (QByteArrayList{"Accept: */*", "Content-Length: " + QByteArray::number(pedido.corpo.size()),
                                 "content-type: application/json; charset=utf-8",
                                 "Host: 127.0.0.1:" + servidor->portaTexto().toLatin1(),
                                 "User-Agent: cpp-httplib/0.11.4"}));
    }

    // The dispatch registration goes out through its own HTTP client: the same three outcomes.
    void desfechosDoDespacho_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("textoNoLog");
        QTest::newRow("201 com o pedido")
            << RespostaRoteirizada::http(201, json, R"([{"PEDIDO":88,"VLR_TOTAL":10}])").bytes << u"aceito"_qs
            << QString();
        // The records of a posting's answer are not read: whatever JSON text the server sends, it took
        // the movement.
        QTest::newRow("201 sem lista")
            << RespostaRoteirizada::http(201, json, R"({"ok":true})").bytes << u"aceito"_qs << QString();
        // The byte E1 is "á" in Latin-1, so this client's answers go through the same reading of a
        // body without a charset.
        QTest::newRow("409 latin-1") << RespostaRoteirizada::http(409, "text/plain", "j\xE1 despachado").bytes
                                     << u"recusado"_qs << u"já despachado"_qs;
        QTest::newRow("corpo cortado") << RespostaRoteirizada::truncada(200, json, "[{\"PEDIDO\"").bytes
                                       << u"falha: falha de conexão"_qs << QString();
        // Empty bytes stand for no server at all; desfechosDoDespacho() turns them into a closed
        // port.
        QTest::newRow("sem servidor") << QByteArray() << u"falha: falha de conexão"_qs << QString();
        // The bound is 4 MiB, 4 * 1024 * 1024 = 4194304 bytes, and the body has 5242882 counting
        // its two brackets. The message is spelled out, so a new bound has to be changed here too.
        QTest::newRow("maior que o limite")
            << RespostaRoteirizada::http(201, json, "[" + QByteArray(5 * 1024 * 1024, ' ') + "]").bytes
            << u"falha: resposta maior que 4194304 bytes"_qs << QString();
    }
    void desfechosDoDespacho()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, esperado);
        QFETCH(QString, textoNoLog);
        // No real HTTP answer is empty, which leaves the empty value free as the mark for an
        // absent server.
        if (resposta.isEmpty()) {
            QTcpServer fechado;
            QVERIFY(fechado.listen(QHostAddress::LocalHost));
            const QString porta = QString::number(fechado.serverPort());
            fechado.close();
            cliente = conexaoCom(porta);
        } else {
            servidor->responder({resposta});
        }
        // Tests for null and not for empty, so that a row may also demand a log line with no text
        // after "Mensagem: ".
        if (!textoNoLog.isNull())
            esperarRetornoErro(textoNoLog);
        DespachoPedido despacho;
        despacho.pedido = 88;
        const QString obtido = desfecho(lancar(*cliente, DespacharPedidoService::lancamento(despacho)));
        QVERIFY2(obtido.startsWith(esperado), qPrintable(obtido));
    }

    void consultasDoDashboard()
    {
        // One client and one service for the seven figures, as the dashboard loads them.
        DashboardService servico(*cliente);
        // The targets stop at the equals sign, before the filter each request adds. The figure is
        // accepted as a number or as text with a point, "12.5"; with a comma, "12,5", it is a
        // failure, and so is a 200 without a content type.
        const QList<QPair<QByteArray, RespostaRoteirizada>> respostas{
            {"/se1/dashboard?pPedVendasGeral=", RespostaRoteirizada::json(R"([{"VALOR":1500}])")},
            {"/se1/dashboard?pCtaReceberBaixadas=", RespostaRoteirizada::json(R"([{"VALOR":"12.5"}])")},
            {"/se1/dashboard?pCtaPagarBaixadas=", RespostaRoteirizada::http(404, "text/plain", "nada")},
            {"/se1/dashboard?pCtaReceberFluxo=", RespostaRoteirizada::http(200, "text/html", "<html/>")},
            {"/se1/dashboard?pCtaPagarFluxo=", RespostaRoteirizada::json(R"([{"VALOR":"12,5"}])")},
            {"/se1/dashboard?pCtaReceberVencidas=", RespostaRoteirizada::json(R"([{"VALOR":-3.25}])")},
            {"/se1/dashboard?pCtaPagarVencidas=", RespostaRoteirizada::http(200, {}, R"([{"VALOR":1}])")}};
        for (const auto& [alvo, resposta] : respostas)
            servidor->responderPara(alvo, resposta);
        // Of the seven answers these two are the refusals, the 404 and the HTML page, and each
        // writes its body to the log.
        esperarRetornoErro(u"nada"_qs);
        esperarRetornoErro(u"<html/>"_qs);
        // QString::number() keeps six significant digits, enough for the short figures used here;
        // a longer one would come back rounded.
        const auto descrever = [](const ResultadoServico<double>& r) {
            return r.temValor() ? QString::number(r.valor()) : r.foiRecusado() ? u"recusado"_qs : u"falha"_qs;
        };
        QCOMPARE(descrever(ApoioTeste::esperar(servico.consultarPedVendas(DashboardService::Periodo::Mes))),
                 u"1500"_qs);
        QCOMPARE(descrever(ApoioTeste::esperar(
                     servico.consultarCtaReceberBaixadas(DashboardService::Periodo::Semana))),
                 u"12.5"_qs);
        QCOMPARE(
            descrever(ApoioTeste::esperar(servico.consultarCtaPagarBaixadas(DashboardService::Periodo::Ano))),
            u"recusado"_qs);
        QCOMPARE(descrever(ApoioTeste::esperar(
                     servico.consultarCtaReceberFluxo(DashboardService::Periodo::Semana))),
                 u"recusado"_qs);
        QCOMPARE(
            descrever(ApoioTeste::esperar(servico.consultarCtaPagarFluxo(DashboardService::Periodo::Ano))),
            u"falha"_qs);
        QCOMPARE(descrever(ApoioTeste::esperar(servico.consultarCtaReceberVencidas())), u"-3.25"_qs);
        QCOMPARE(descrever(ApoioTeste::esperar(servico.consultarCtaPagarVencidas())), u"falha"_qs);

        // Each call above was waited for before the next began, so the lines arrive in the order
        // of the calls.
        QStringList linhas;
        for (const auto& pedido : servidor->requisicoes()) {
            linhas << QString::fromLatin1(pedido.linha);
            QCOMPARE(pedido.cabecalho("content-type"), std::optional<QByteArray>("application/json"));
            QCOMPARE(pedido.cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
        }
        const QString filtro = u"=?filter=diasPeriodo%7C%7C$cont%7C%7C"_qs;
        // The periods become days: a week 7, a month 30 and a year 360, not 365. The two overdue
        // figures take no period and send a plain 0.
        QCOMPARE(linhas,
                 QStringList({u"GET /se1/dashboard?pPedVendasGeral"_qs + filtro + u"30 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaReceberBaixadas"_qs + filtro + u"7 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaPagarBaixadas"_qs + filtro + u"360 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaReceberFluxo"_qs + filtro + u"7 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaPagarFluxo"_qs + filtro + u"360 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaReceberVencidas=0 HTTP/1.1"_qs,
                              u"GET /se1/dashboard?pCtaPagarVencidas=0 HTTP/1.1"_qs}));
    }

    // Every header of each kind of request, as it reaches the server: the ones the services set, byte
    // for byte and in their order, and those each HTTP client adds of its own (the README's protocol
    // notes list them, request by request), by name.
    void cabecalhosNoFio_data()
    {
        QTest::addColumn<ConsultaLista>("envio");
        QTest::addColumn<QByteArrayList>("nossos");
        QTest::addColumn<QByteArrayList>("doCliente");
        const QByteArrayList doQt{"Host", "Accept-Encoding", "Accept-Language", "User-Agent"};
        // The length is worked out from the same empty record the row posts, so a new field in the
        // JSON does not break this test. It goes with its value among entries that are otherwise
        // bare names.
        const QByteArray tamanhoMovimento =
            "Content-Length: " + QByteArray::number(objetoEncodeJson(MovimentoEstoque{}).size());
        // The dispatch row's function keeps its own copy of this record, because it runs after
        // this function has returned.
        DespachoPedido despacho;
        despacho.pedido = 1;
        const QByteArray tamanhoDespacho =
            "Content-Length: " + QByteArray::number(objetoEncodeJson(despacho).size());
        QTest::newRow("lista") << ConsultaLista([](ConexaoServidor& c) {
            return desfecho(ApoioTeste::esperar(EstoqueService(c).consultarLista()));
        }) << QByteArrayList{"content-type: application/json", "Connection: Keep-Alive"}
                               << doQt;
        QTest::newRow("movimento de estoque") << ConsultaLista([](ConexaoServidor& c) {
            return desfecho(lancar(c, EstoqueService::lancamento(MovimentoEstoque{})));
        }) << QByteArrayList{"content-type: application/json; charset=utf-8", "Connection: Keep-Alive"}
                                              << doQt + QByteArrayList{tamanhoMovimento};
        QTest::newRow("dashboard") << ConsultaLista([](ConexaoServidor& c) {
            const auto r = ApoioTeste::esperar(DashboardService(c).consultarCtaPagarVencidas());
            return r.temValor() ? QString::number(r.valor()) : u"sem valor"_qs;
        }) << QByteArrayList{"content-type: application/json", "Connection: Keep-Alive"}
                                   << doQt;
        // No Connection header at all.
        QTest::newRow("despacho") << ConsultaLista([despacho](ConexaoServidor& c) {
            return desfecho(lancar(c, DespacharPedidoService::lancamento(despacho)));
        }) << QByteArrayList{"content-type: application/json; charset=utf-8"}
                                  << QByteArrayList{"Accept", tamanhoDespacho, "Host", "User-Agent"};
    }
    void cabecalhosNoFio()
    {
        QFETCH(ConsultaLista, envio);
        QFETCH(QByteArrayList, nossos);
        QFETCH(QByteArrayList, doCliente);
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        servidor->responderPara("/se1/dashboard", RespostaRoteirizada::json("1"));
        // The outcome is left unread on purpose of the check: what matters is the request that
        // went out, not how its answer was decoded.
        envio(*cliente);
        QCOMPARE(servidor->requisicoes().size(), 1);
        servidor->requisicoes()[0].conferirCabecalhos(nossos, doCliente);
        // Without a session no posting carries a key: the server would not keep it.
        QCOMPARE(servidor->requisicoes()[0].contarCabecalhos("Idempotency-Key"), 0);
    }

    // With the login's token every kind of request carries it once, the dispatch posting too
    // (then through Qt's client, which writes "Connection"); a 401 ends the session.
    void sessaoNoFio_data() { cabecalhosNoFio_data(); }
    void sessaoNoFio()
    {
        QFETCH(ConsultaLista, envio);
        cliente->setToken("tOk3n-_x");
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        servidor->responderPara("/se1/dashboard", RespostaRoteirizada::json("1"));
        envio(*cliente);
        QCOMPARE(servidor->requisicoes().size(), 1);
        // Refers into the server's record of requests, so everything about it is checked before
        // the second request is sent.
        const RequisicaoRecebida& pedido = servidor->requisicoes()[0];
        QCOMPARE(pedido.cabecalho("Authorization"), std::optional<QByteArray>("Bearer tOk3n-_x"));
        QCOMPARE(pedido.contarCabecalhos("Authorization"), 1);
        // The name Qt's client gives itself. For the dispatch row it proves the change of client,
        // as without a session that posting says "cpp-httplib/0.11.4".
        QCOMPARE(pedido.cabecalho("User-Agent"), std::optional<QByteArray>("Mozilla/5.0"));

        // Created after the first, accepted answer, so it counts only what the 401 causes: exactly
        // one signal, whichever kind of request met it.
        QSignalSpy encerrada(cliente.get(), &ConexaoServidor::sessaoEncerrada);
        servidor->definirPadrao(RespostaRoteirizada::http(401, json, R"({"erro":"sessão"})"));
        const QString depois = envio(*cliente);
        // The dashboard row reports any outcome without a figure as "sem valor", so the reason
        // cannot be seen there and the signal counted below is what confirms it.
        QVERIFY2(depois == u"falha: sessão encerrada pelo servidor"_qs || depois == u"sem valor"_qs,
                 qPrintable(depois));
        QCOMPARE(encerrada.count(), 1);
    }
};

NORVAK_TEST_MAIN(TesteServicos)
#include "tst_servicos.moc"
