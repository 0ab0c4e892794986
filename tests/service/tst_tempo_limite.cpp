// The total time limits of the requests, all at once so the test takes one longest wait (~7.6 s):
// each service against an answer a little before and a little after its limit.
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"
#include "apoio/servidor_http_teste.h"

#include "service/dashboard_service.h"
#include "service/despachar_pedido_service.h"
#include "service/envio_lancamento.h"
#include "service/estoque_service.h"
#include "service/estoque_service2.h"
#include "service/producao_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {
struct Medida {
    bool temValor = false;
    std::optional<MotivoFalha> motivo;
    qint64 ms = 0;
};

// Completes with the outcome and the time it took from the start of the test.
template <typename T>
QCoro::Task<Medida> medir(QCoro::Task<ResultadoServico<T>> tarefa, QElapsedTimer relogio)
{
    const auto resultado = co_await std::move(tarefa);
    Medida medida{resultado.temValor(), std::nullopt, relogio.elapsed()};
    if (resultado.falhou())
        medida.motivo = resultado.falha().motivo;
    co_return medida;
}

const QByteArray estoque = R"([{"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1}])";
} // namespace

class TesteTempoLimite : public QObject {
    Q_OBJECT
private slots:
    void limitesTotais()
    {
        ServidorHttpTeste servidor;
        const auto json = [](const QByteArray& corpo, int ms) {
            return RespostaRoteirizada::json(corpo).depoisDe(ms);
        };
        servidor.responderPara("/se1/estoque?pLista=", json(estoque, 6500));
        servidor.responderPara("/se1/estoque2?pLista2=", json(estoque, 7400));
        servidor.responderPara("/se1/producao?pLista=", json("[]", 4400));
        servidor.responderPara("/se1/despacharpedido?pLista=", RespostaRoteirizada::nenhuma());
        servidor.responderPara("/se1/dashboard?pPedVendasGeral=", json(R"([{"VALOR":1}])", 5400));
        servidor.responderPara("/se1/dashboard?pCtaPagarVencidas=", json(R"([{"VALOR":1}])", 4600));
        servidor.responderPara("/se1/estoque?pRegistro=", json("[]", 7600));

        // A connection per request: all seven wait at once, more than Qt opens to one server.
        QList<std::shared_ptr<ConexaoServidor>> clientes;
        const auto novo = [&]() {
            return clientes.emplaceBack(
                ConexaoServidor::criar(false, u"127.0.0.1"_qs, servidor.portaTexto()));
        };
        QElapsedTimer relogio;
        relogio.start();
        auto estoqueOk = medir(EstoqueService(*novo()).consultarLista(), relogio);
        auto estoque2Tarde = medir(EstoqueService2(*novo()).consultarLista2(), relogio);
        auto producaoTarde = medir(ProducaoService(*novo()).consultarLista(), relogio);
        auto despachoMudo = medir(DespacharPedidoService(*novo()).consultarLista(), relogio);
        auto vendasTarde =
            medir(DashboardService(*novo()).consultarPedVendas(DashboardService::Periodo::Mes), relogio);
        auto vencidasOk = medir(DashboardService(*novo()).consultarCtaPagarVencidas(), relogio);
        MovimentoEstoque movimento;
        movimento.material = 1;
        auto registroDemorado =
            medir(EnvioLancamento::enviar(novo(), EstoqueService::lancamento(movimento), QUuid::createUuid()),
                  relogio);

        const auto dentro = [](const Medida& m, qint64 ms) {
            QVERIFY2(m.temValor, qPrintable(QString::number(m.ms)));
            QVERIFY2(m.ms >= ms, qPrintable(QString::number(m.ms)));
        };
        const auto esgotado = [](const Medida& m, qint64 limite) {
            QCOMPARE(m.motivo, std::optional(MotivoFalha::TempoEsgotado));
            // Never early; late only by the machine's load (two cores shared by parallel tests).
            QVERIFY2(m.ms >= limite && m.ms < limite + 1500, qPrintable(QString::number(m.ms)));
        };
        esgotado(ApoioTeste::esperar(std::move(producaoTarde)), 4000);
        esgotado(ApoioTeste::esperar(std::move(despachoMudo)), 4000);
        dentro(ApoioTeste::esperar(std::move(vencidasOk)), 4600);
        esgotado(ApoioTeste::esperar(std::move(vendasTarde)), 5000);
        dentro(ApoioTeste::esperar(std::move(estoqueOk)), 6500);
        esgotado(ApoioTeste::esperar(std::move(estoque2Tarde)), 7000);
        dentro(ApoioTeste::esperar(std::move(registroDemorado)), 7600);
        QCOMPARE(servidor.requisicoes().size(), 7);
    }

    // Every posting carries a limit, the dispatch one too, although it goes out over a socket of its
    // own: against a server that never answers it ends as a time-out, not a wait of its connection's
    // lifetime. A one-second limit stands for the postings' own (30 s).
    void registroSemConnectionTemLimite()
    {
        QCOMPARE(ServiceBase::limiteRegistro, std::chrono::seconds(30));
        ServidorHttpTeste servidor;
        servidor.definirPadrao(RespostaRoteirizada::nenhuma());
        QNetworkAccessManager cliente;
        const QUrl url(u"http://127.0.0.1:"_qs + servidor.portaTexto() +
                       u"/se1/despacharpedido?pRegistro=1"_qs);
        PedidoHttp pedido{"PUT", url, {{"content-type", "application/json"}}, "{}", std::chrono::seconds(1),
                          true};
        QElapsedTimer relogio;
        relogio.start();
        const auto resultado = ApoioTeste::esperar(enviarHttp(cliente, std::move(pedido)));
        QVERIFY(resultado.falhou());
        QCOMPARE(resultado.falha().motivo, MotivoFalha::TempoEsgotado);
        const qint64 ms = relogio.elapsed();
        QVERIFY2(ms >= 1000 && ms < 2500, qPrintable(QString::number(ms)));
        QCOMPARE(servidor.requisicoes().size(), 1);
        QVERIFY(!servidor.requisicoes()[0].cabecalho("Connection"));
    }
};

NORVAK_TEST_MAIN(TesteTempoLimite)
#include "tst_tempo_limite.moc"
