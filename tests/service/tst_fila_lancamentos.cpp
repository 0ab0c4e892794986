// The outbox against the loopback test server: kept postings go in the order they were kept, each with
// its own key, as soon as the server answers again (a request of the session, or the probe); one the
// server refuses is set aside with its reason and the others go on; to a server without sessions a
// posting goes without a key, and one whose answer never came is never sent again by itself.
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"
#include "apoio/servidor_http_teste.h"
#include "apoio/sessao_servidor_teste.h"

#include "service/estoque_service.h"
#include "service/fila_lancamentos.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Estado = LancamentoGuardado::Estado;

LancamentoGuardado lancamento(int material)
{
    MovimentoEstoque m;
    m.material = material;
    m.lanctoEstoque = 1;
    m.operacaoMovto = u"SAIDA MANUAL"_qs;
    m.codusuario = u"7"_qs;
    LancamentoGuardado l;
    l.lancamento = EstoqueService::lancamento(m);
    l.chave = QUuid::createUuid();
    l.resumo = u"Material %1"_qs.arg(material);
    l.formulario = "{}";
    return l;
}

QList<QByteArray> linhasPut(const QList<RequisicaoRecebida>& recebidas)
{
    QList<QByteArray> linhas;
    for (const auto& r : recebidas)
        if (r.metodo() == "PUT")
            linhas.append(r.linha);
    return linhas;
}
} // namespace

class TesteFilaLancamentos : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<ServidorHttpTeste> servidor;
    FilaLancamentos* fila = FilaLancamentos::instancia();

    // The session on the test server, its port closed (the server is away), the outbox open.
    void abrirComServidorFora(bool comSessao)
    {
        ApoioTeste::apontarSessaoPara(servidor->portaTexto());
        auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, servidor->portaTexto());
        if (comSessao)
            conexao->setToken("tok");
        ConexaoServidor::abrirSessao(conexao);
        servidor->fecharPorta();
        QVERIFY(fila->abrir(pasta->path(), conexao));
    }
    QList<LancamentoGuardado> guardarTres()
    {
        QList<LancamentoGuardado> guardados{lancamento(1), lancamento(2), lancamento(3)};
        for (const auto& l : guardados)
            if (!fila->guardar(l))
                return {};
        return guardados;
    }

private slots:
    void init()
    {
        pasta = std::make_unique<QTemporaryDir>();
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(RespostaRoteirizada::json("[]"));
        // Only a request of the session sends, unless a test shortens the probe.
        FilaLancamentos::sondagem() = {std::chrono::hours(1), std::chrono::hours(1)};
    }
    void cleanup()
    {
        fila->fechar();
        FilaLancamentos::sondagem() = {};
        ServiceBase::redefinirParaTeste();
        servidor.reset();
    }

    void enviaNaOrdemCadaUmComSuaChaveQuandoOServidorResponde()
    {
        abrirComServidorFora(true);
        const auto guardados = guardarTres();
        QCOMPARE(guardados.size(), 3);
        QCOMPARE(fila->aguardando(), 3);
        QCOMPARE(fila->texto(), u"3 lançamentos aguardando envio"_qs);

        // The server is back: the first answer to a request of the session sends them.
        QVERIFY(servidor->reabrirPorta());
        QVERIFY(
            ApoioTeste::esperar(EstoqueService(*ConexaoServidor::daSessao()).consultarLista()).temValor());
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(fila->texto(), QString());
        QCOMPARE(servidor->requisicoesAteAgora(), 4);
        const auto& recebidas = servidor->requisicoes();
        QCOMPARE(linhasPut(recebidas), (QList<QByteArray>{"PUT /se1/estoque?pRegistro=1 HTTP/1.1",
                                                          "PUT /se1/estoque?pRegistro=2 HTTP/1.1",
                                                          "PUT /se1/estoque?pRegistro=3 HTTP/1.1"}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(recebidas[i + 1].corpo, guardados[i].lancamento.corpo);
            QCOMPARE(recebidas[i + 1].cabecalho("Idempotency-Key"),
                     guardados[i].chave.toByteArray(QUuid::WithoutBraces));
            QCOMPARE(recebidas[i + 1].cabecalho("Authorization"), QByteArray("Bearer tok"));
        }
    }

    // With nothing else going on, the probe finds the server back by itself.
    void sondagemEncontraOServidor()
    {
        FilaLancamentos::sondagem() = {std::chrono::milliseconds(20), std::chrono::milliseconds(80)};
        abrirComServidorFora(true);
        QVERIFY(fila->guardar(lancamento(5)));
        QVERIFY(servidor->reabrirPorta());
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(linhasPut(servidor->requisicoes()),
                 QList<QByteArray>{"PUT /se1/estoque?pRegistro=5 HTTP/1.1"});
    }

    // An answer that never came: with a session the same posting goes again, with the same key.
    void semRespostaVaiDeNovoComAMesmaChave()
    {
        FilaLancamentos::sondagem() = {std::chrono::milliseconds(20), std::chrono::milliseconds(80)};
        abrirComServidorFora(true);
        servidor->responder(RespostaRoteirizada::corte());
        QVERIFY(fila->guardar(lancamento(6)));
        QVERIFY(servidor->reabrirPorta());
        QTRY_COMPARE(fila->aguardando(), 0);
        const auto& recebidas = servidor->requisicoes();
        QCOMPARE(recebidas.size(), 2);
        QCOMPARE(recebidas[0].cabecalho("Idempotency-Key"), recebidas[1].cabecalho("Idempotency-Key"));
        QCOMPARE(recebidas[0].corpo, recebidas[1].corpo);
    }

    // A server whose disk is full books nothing and says when to try again: the posting keeps waiting,
    // and goes again with its key; it is not set aside as refused.
    void semEspacoNoServidorFicaAguardando()
    {
        FilaLancamentos::sondagem() = {std::chrono::milliseconds(20), std::chrono::milliseconds(80)};
        abrirComServidorFora(true);
        servidor->responder(RespostaRoteirizada::http(507, "application/json; charset=utf-8",
                                                      R"({"erro":"Servidor sem espaço em disco"})")
                                .comCabecalho("Retry-After: 30"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QVERIFY(fila->guardar(lancamento(7)));
        QVERIFY(servidor->reabrirPorta());
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(fila->separados(), 0);
        const auto& recebidas = servidor->requisicoes();
        QCOMPARE(recebidas.size(), 2);
        QCOMPARE(recebidas[0].cabecalho("Idempotency-Key"), recebidas[1].cabecalho("Idempotency-Key"));
    }

    // A refusal sets the posting aside with the server's reason; the next ones still go. The user
    // discards it; one still waiting cannot be discarded.
    void recusadoFicaSeparadoEOsOutrosSeguem()
    {
        abrirComServidorFora(true);
        const auto guardados = guardarTres();
        servidor->responderPara(
            "/se1/estoque?pRegistro=2",
            RespostaRoteirizada::http(409, "application/json; charset=utf-8",
                                      R"({"erro":"Quantidade maior que o saldo em produção"})"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Erro: .* - Mensagem: "_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"recusado pelo servidor"_qs));
        QVERIFY(servidor->reabrirPorta());
        fila->enviarAgora();
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(fila->separados(), 1);
        QCOMPARE(fila->textoSeparados(), u"1 lançamento recusado pelo servidor"_qs);
        QCOMPARE(linhasPut(servidor->requisicoes()).size(), 3);
        const auto lista = fila->listar(10);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista[0].lancamento, guardados[1].lancamento);
        QCOMPARE(lista[0].estado, Estado::Recusado);
        QCOMPARE(lista[0].motivo, u"Quantidade maior que o saldo em produção"_qs);

        servidor->fecharPorta();
        QVERIFY(fila->guardar(lancamento(4)));
        const qint64 aguardando = fila->listar(10).last().ordem;
        QVERIFY(!fila->descartar(aguardando));
        QVERIFY(fila->descartar(lista[0].ordem));
        QCOMPARE(fila->separados(), 0);
        QCOMPARE(fila->aguardando(), 1);
    }

    // Without a session: no key, and a posting whose answer was cut is set aside, never sent again
    // by itself; the next one goes at the next try.
    void semSessaoOIncertoNaoVaiDeNovo()
    {
        abrirComServidorFora(false);
        QVERIFY(fila->guardar(lancamento(1)));
        QVERIFY(fila->guardar(lancamento(2)));
        servidor->responder(RespostaRoteirizada::corte());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"sem resposta de um servidor sem chaves"_qs));
        QVERIFY(servidor->reabrirPorta());
        fila->enviarAgora();
        QTRY_COMPARE(fila->separados(), 1);
        QCOMPARE(fila->textoSeparados(), u"1 lançamento sem confirmação do servidor"_qs);
        QCOMPARE(fila->aguardando(), 1);
        fila->enviarAgora();
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(servidor->requisicoesAteAgora(), 2);
        QCOMPARE(linhasPut(servidor->requisicoes()),
                 (QList<QByteArray>{"PUT /se1/estoque?pRegistro=1 HTTP/1.1",
                                    "PUT /se1/estoque?pRegistro=2 HTTP/1.1"}));
        for (const auto& r : servidor->requisicoes())
            QCOMPARE(r.contarCabecalhos("Idempotency-Key"), 0);
        QCOMPARE(fila->listar(10).constFirst().estado, Estado::Incerto);
    }

    // Each user on each server has an outbox of their own: another one open sends nothing of this one.
    void outraFilaNaoEnviaEsta()
    {
        abrirComServidorFora(true);
        QVERIFY(fila->guardar(lancamento(9)));
        QTemporaryDir outra;
        QVERIFY(fila->abrir(outra.path(), ConexaoServidor::daSessao()));
        QCOMPARE(fila->aguardando(), 0);
        QVERIFY(servidor->reabrirPorta());
        fila->enviarAgora();
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
        QVERIFY(fila->abrir(pasta->path(), ConexaoServidor::daSessao()));
        QTRY_COMPARE(fila->aguardando(), 0);
        QCOMPARE(linhasPut(servidor->requisicoes()),
                 QList<QByteArray>{"PUT /se1/estoque?pRegistro=9 HTTP/1.1"});
    }
};

NORVAK_TEST_MAIN(TesteFilaLancamentos)
#include "tst_fila_lancamentos.moc"
