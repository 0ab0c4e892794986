// The dashboard's load against the scriptable loopback server: the seven queries in order with the
// day counts of the chosen periods, a newer load winning over an older one, and what failures leave.
#include "apoio/apoio_teste.h"
#include "apoio/mensagens_registradas.h"
#include "apoio/servidor_http_teste.h"
#include "apoio/sessao_servidor_teste.h"

#include "page/dashboard/dashboard_page_logica.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The tests script answers into a loopback HTTP server, start a load on DashboardPageLogica and
// then compare the request lines the server saw with the figures the page holds. Scripted answers
// are used up in the order requests arrive, so a test queues them before it starts a load, and
// attaches its signal spies first as well. A load runs through the event loop and ends with
// cargaTerminada, whose argument tells whether it was complete. Request lines and figures are
// listed in one shared order, which lets a plain list comparison tie each answer to its figure.
Q_DECLARE_METATYPE(RespostaRoteirizada)

namespace {
// Sits between the parameter name and the day count. The two pipes on each side of $cont are
// percent-encoded while the dollar sign stays raw, and the tests compare this byte for byte.
const QByteArray filtro = "=?filter=diasPeriodo%7C%7C$cont%7C%7C";

// The request lines of one load, in the order the dashboard sends them.
QList<QByteArray> linhasDaCarga(int financeiro, int fluxo, int vendas)
{
    // Builds the whole request line, method and version included. For example ("pPedVendasGeral",
    // 360) ends in "%7C%7C360 HTTP/1.1".
    const auto periodo = [](const char* chave, int dias) {
        return "GET /se1/dashboard?" + QByteArray(chave) + filtro + QByteArray::number(dias) + " HTTP/1.1";
    };
    // The two overdue queries carry a fixed 0 and no period, so changing a drop-down must leave
    // them as they are. The financial days feed two lines, the cash-flow days two and the sales
    // days one.
    return {periodo("pCtaReceberBaixadas", financeiro), "GET /se1/dashboard?pCtaReceberVencidas=0 HTTP/1.1",
            periodo("pCtaPagarBaixadas", financeiro),   "GET /se1/dashboard?pCtaPagarVencidas=0 HTTP/1.1",
            periodo("pCtaReceberFluxo", fluxo),         periodo("pCtaPagarFluxo", fluxo),
            periodo("pPedVendasGeral", vendas)};
}

// The bytes go into the JSON as they are, so "5.5" becomes the number in [{"VALOR":5.5}]. The
// delay in milliseconds lets a test hold an answer back while something else happens.
RespostaRoteirizada valor(const QByteArray& numero, int atrasoMs = 0)
{
    return RespostaRoteirizada::json(R"([{"VALOR":)" + numero + "}]").depoisDe(atrasoMs);
}

// The figures in the order of the load.
QList<double> figuras(const DashboardPageLogica& tela)
{
    // This order must match linhasDaCarga: position i here is the figure filled by query i there.
    // Swapping two entries would make correct answers look misplaced.
    return {tela.totalReceitas(), tela.totalRecebimentosVencidos(),
            tela.totalDespesas(), tela.totalPagamentosVencidos(),
            tela.totalReceber(),  tela.totalPagar(),
            tela.totalVendas()};
}

QList<QByteArray> linhasRecebidas(const ServidorHttpTeste& servidor)
{
    // Keeps the server's arrival order, which is what the tests on query order rely on.
    QList<QByteArray> linhas;
    for (const RequisicaoRecebida& r : servidor.requisicoes())
        linhas << r.linha;
    return linhas;
}
} // namespace

// Qt Test calls init before every test function and every data row, so no scripted answer or
// recorded request is carried from one row to the next.
class TesteDashboard : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    // The page receives only the raw pointer, so this member keeps the connection alive for as
    // long as the test's page uses it, and even after the page is gone in
    // telaFechadaDescartaACarga.
    std::shared_ptr<ConexaoServidor> conexao;

    // Scripts seven answers 1..7 (the sixth a fraction), one per query.
    void roteirizarCarga(double base = 0)
    {
        // All seven values differ, so an answer landing in the wrong figure shows up. With base
        // 100 they are 101, 102, 103, 104, 105, 105.5 and 107; the sixth proves that decimals
        // survive.
        for (int i = 1; i <= 7; ++i)
            servidor->responder(valor(QByteArray::number(base + (i == 6 ? 5.5 : i))));
    }

private slots:
    void init()
    {
        // The server must exist before the session is pointed at it, because its port is read from
        // the running instance.
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioTeste::apontarSessaoPara(servidor->portaTexto());
    }

    void estadoInicial()
    {
        // Setting the connection alone must not fill anything: no load is started here, so these
        // are the values a user sees before the first answer.
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        // The parentheses matter: QList<double>(7, 0.0) is seven zeros, while braces would give a
        // list of the two values 7 and 0.
        QCOMPARE(figuras(tela), QList<double>(7, 0.0));
        QCOMPARE(tela.itemDropDownFinanceiro(), u"Última Semana"_qs);
        QCOMPARE(tela.itemDropDownFluxo(), u"Próxima Semana"_qs);
        QCOMPARE(tela.itemDropDownVendas(), u"Última Semana"_qs);
        QCOMPARE(tela.indiceGrafico(), 0);
        // The drop-downs' texts, produced from the periods in their order.
        QCOMPARE(DashboardPageLogica::dropDownPeriodoAnterior,
                 QStringList({u"Última Semana"_qs, u"Último Mês"_qs, u"Último Ano"_qs}));
        QCOMPARE(DashboardPageLogica::dropDownPeriodoPosterior,
                 QStringList({u"Próxima Semana"_qs, u"Próximo Mês"_qs, u"Próximo Ano"_qs}));
        const QVariantList serieZero{0.0};
        // One series for each sales period, each holding a single zero point. Each inner list is
        // wrapped in its own variant, so the result is three nested lists and not one flat list of
        // three numbers.
        QCOMPARE(tela.graficos(), QVariantList({serieZero, serieZero, serieZero}));
        QVERIFY(!tela.cargaIncompleta());
    }

    void ordemEDiasPorPeriodo_data()
    {
        // An empty drop means a plain carregarDados; otherwise it names the drop-down whose
        // selection starts the load.
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QList<int>>("dias"); // summary, cash flow, sales
        // The chart index follows the sales period only: 0 for the week, 1 for the month, 2 for
        // the year. The financial and cash-flow rows therefore keep 0 even when their own period
        // changes.
        QTest::addColumn<int>("indice");
        QTest::newRow("primeira carga") << QString() << QString() << QList<int>{7, 7, 7} << 0;
        QTest::newRow("resumo último mês") << "financeiro"
                                           << "Último Mês" << QList<int>{30, 7, 7} << 0;
        QTest::newRow("resumo último ano") << "financeiro"
                                           << "Último Ano" << QList<int>{360, 7, 7} << 0;
        QTest::newRow("fluxo próximo mês") << "fluxo"
                                           << "Próximo Mês" << QList<int>{7, 30, 7} << 0;
        QTest::newRow("fluxo próximo ano") << "fluxo"
                                           << "Próximo Ano" << QList<int>{7, 360, 7} << 0;
        QTest::newRow("vendas último mês") << "vendas"
                                           << "Último Mês" << QList<int>{7, 7, 30} << 1;
        QTest::newRow("vendas último ano") << "vendas"
                                           << "Último Ano" << QList<int>{7, 7, 360} << 2;
        // The week is already the selected period. Choosing it again must still emit
        // periodosChanged and send all seven queries.
        QTest::newRow("vendas semana de novo") << "vendas"
                                               << "Última Semana" << QList<int>{7, 7, 7} << 0;
    }
    void ordemEDiasPorPeriodo()
    {
        QFETCH(QString, drop);
        QFETCH(QString, periodo);
        QFETCH(QList<int>, dias);
        QFETCH(int, indice);
        // Queued before the page acts, since the selection methods below start the load
        // themselves.
        roteirizarCarga();
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        QSignalSpy redesenhos(&tela, &DashboardPageLogica::redesenhada);
        QSignalSpy fim(&tela, &DashboardPageLogica::cargaTerminada);
        QSignalSpy periodos(&tela, &DashboardPageLogica::periodosChanged);
        // No carregarDados follows a selection: if a selection stopped loading by itself, the wait
        // for cargaTerminada below would time out.
        if (drop == u"financeiro")
            tela.selecionarPeriodoFinanceiro(periodo);
        else if (drop == u"fluxo")
            tela.selecionarPeriodoFluxo(periodo);
        else if (drop == u"vendas")
            tela.selecionarPeriodoVendas(periodo);
        else
            tela.carregarDados();
        // Checked before the event loop runs again, so the change of period has to be announced
        // during the call and not when the answers come.
        QCOMPARE(periodos.size(), drop.isEmpty() ? 0 : 1);
        QVERIFY(fim.wait(5000));

        // A change in one drop-down reloads all seven figures, with the other two periods keeping
        // their days. For "fluxo próximo mês" the days are 7, 30, 7, so only the fifth and sixth
        // lines carry 30.
        QCOMPARE(linhasRecebidas(*servidor), linhasDaCarga(dias[0], dias[1], dias[2]));
        for (const RequisicaoRecebida& r : servidor->requisicoes()) {
            // Comparing with a filled optional makes a missing header fail as a missing one,
            // distinct from a header with another value.
            QCOMPARE(r.cabecalho("content-type"), std::optional<QByteArray>("application/json"));
            QCOMPARE(r.cabecalho("Connection"), std::optional<QByteArray>("Keep-Alive"));
        }
        // Each answer lands in its own figure, and the screen is told once, at the end.
        QCOMPARE(figuras(tela), QList<double>({1, 2, 3, 4, 5, 5.5, 7}));
        QCOMPARE(redesenhos.size(), 1);
        // The first argument of cargaTerminada is true for a load in which no query failed or was
        // refused.
        QCOMPARE(fim.at(0).at(0).toBool(), true);
        QVERIFY(!tela.cargaIncompleta());
        QCOMPARE(tela.indiceGrafico(), indice);
    }

    // Only the drop-down's own texts choose a period: one of the other drop-down, or any other text
    // that merely names a week, a month or a year, is ignored.
    void periodoForaDaListaNaoCarrega()
    {
        // The five texts cover the other drop-down's list, a text that only contains the right
        // words, a different case and missing accents. The match has to be exact.
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        tela.selecionarPeriodoVendas(u"Próximo Ano"_qs);
        tela.selecionarPeriodoFluxo(u"Último Mês"_qs);
        tela.selecionarPeriodoFinanceiro(u"Semana do Ano"_qs);
        tela.selecionarPeriodoFinanceiro(u"última semana"_qs);
        tela.selecionarPeriodoVendas(u"Ultimo Mes"_qs);
        // Nothing was sent, and the checks below show that the earlier selections and the chart
        // index stay as well.
        QCOMPARE(servidor->requisicoesAteAgora(), 0);
        QCOMPARE(tela.itemDropDownVendas(), u"Última Semana"_qs);
        QCOMPARE(tela.itemDropDownFluxo(), u"Próxima Semana"_qs);
        QCOMPARE(tela.itemDropDownFinanceiro(), u"Última Semana"_qs);
        QCOMPARE(tela.indiceGrafico(), 0);
    }

    void cargaMaisNovaVence()
    {
        // The older load's first answer comes while the newer load is still waiting for its own.
        servidor->responder(valor("111", 300));
        // The timing makes the overlap. The older load's answer leaves about 300 ms after its
        // request, while the newer load's first answer is held for 700 ms, so the stale 111
        // arrives while the newer load is still waiting.
        servidor->responder(valor("1", 700));
        for (int i = 2; i <= 7; ++i)
            servidor->responder(valor(QByteArray::number(i)));
        // Any request beyond the eight scripted ones gets 999. If the older load went on, it would
        // use up answers meant for the newer one and 999 would appear among the figures.
        servidor->definirPadrao(valor("999"));
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        QSignalSpy redesenhos(&tela, &DashboardPageLogica::redesenhada);
        tela.carregarDados();
        // The older request must reach the server before the newer load starts, otherwise the 111
        // could go to the wrong load.
        QVERIFY(servidor->esperarRequisicoes(1));
        tela.selecionarPeriodoVendas(u"Último Ano"_qs);
        // Only the newer load may redraw the screen; the dropped one must not announce anything.
        QTRY_COMPARE_WITH_TIMEOUT(redesenhos.size(), 1, 5000);

        QCOMPARE(figuras(tela), QList<double>({1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(tela.indiceGrafico(), 2);
        // The older load sent nothing after its dropped answer.
        const auto linhas = linhasRecebidas(*servidor);
        // Eight is the older load's single query plus the seven of the newer one.
        QCOMPARE(linhas.size(), 8);
        QCOMPARE(linhas.first(), linhasDaCarga(7, 7, 7).first());
        QCOMPARE(linhas.mid(1), linhasDaCarga(7, 7, 360));
    }

    void falhasDeixamAvisoEValoresAnteriores_data()
    {
        // These answers serve the second load only. The first load always completes, so a figure
        // the second one does not reach must still show the first one's value.
        QTest::addColumn<QList<RespostaRoteirizada>>("respostas");
        // Queries the second load sends before it stops. In each row this equals the number of
        // scripted answers, so none is left over to disturb the third load.
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QList<double>>("esperadas");
        QTest::addColumn<bool>("completa");
        // Figures of the first load: 1..7 with 5.5 as the sixth; the second load's answers follow.
        const auto ok = [](int n) { return valor(QByteArray::number(n)); };
        // The first two figures are already replaced when the third answer cannot be parsed, so
        // the result mixes 10 and 20 with the old 3, 4, 5, 5.5 and 7.
        QTest::newRow("resposta ilegível na terceira")
            << QList<RespostaRoteirizada>{ok(10), ok(20), RespostaRoteirizada::json("[{\"VALOR\":")} << 3
            << QList<double>{10, 20, 3, 4, 5, 5.5, 7} << false;
        // The text "12,5" does not convert to a number. It must stop the load at its first query
        // and not be read as 12 or 0, so all seven old figures stay.
        QTest::newRow("valor com vírgula na primeira")
            << QList<RespostaRoteirizada>{RespostaRoteirizada::json(R"([{"VALOR":"12,5"}])")} << 1
            << QList<double>{1, 2, 3, 4, 5, 5.5, 7} << false;
        // Valid JSON without a row is a failure and not a zero: the seventh figure keeps its old
        // 7.
        QTest::newRow("lista vazia na última") << QList<RespostaRoteirizada>{ok(10),
                                                                             ok(20),
                                                                             ok(30),
                                                                             ok(40),
                                                                             ok(50),
                                                                             ok(60),
                                                                             RespostaRoteirizada::json("[]")}
                                               << 7 << QList<double>{10, 20, 30, 40, 50, 60, 7} << false;
        // The status is 200, but the broken transfer counts as a failed query. The fifth figure
        // stays 5 and the last two queries are not sent.
        QTest::newRow("conexão cortada na quinta")
            << QList<RespostaRoteirizada>{ok(10), ok(20), ok(30), ok(40),
                                          RespostaRoteirizada::truncada(200, "application/json",
                                                                        "[{\"VALOR\":1}]")}
            << 5 << QList<double>{10, 20, 30, 40, 5, 5.5, 7} << false;
        // A refused figure reads as zero and the load goes on, with the notice that it is not complete.
        QTest::newRow("recusa vira zero")
            << QList<RespostaRoteirizada>{ok(10), RespostaRoteirizada::http(404, "text/plain", "sem rota"),
                                          ok(30), RespostaRoteirizada::http(200, "text/html", "<html/>"),
                                          ok(50), ok(60),
                                          ok(70)}
            << 7 << QList<double>{10, 0, 30, 0, 50, 60, 70} << false;
    }
    void falhasDeixamAvisoEValoresAnteriores()
    {
        QFETCH(QList<RespostaRoteirizada>, respostas);
        QFETCH(int, enviadas);
        QFETCH(QList<double>, esperadas);
        QFETCH(bool, completa);
        roteirizarCarga();
        // These queue up behind the seven answers of the first load.
        for (const auto& r : respostas)
            servidor->responder(r);
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        QSignalSpy fim(&tela, &DashboardPageLogica::cargaTerminada);
        QSignalSpy redesenhos(&tela, &DashboardPageLogica::redesenhada);
        tela.carregarDados();
        // The first load has to end before the period changes; otherwise the second would replace
        // it and the old figures would never be set.
        QVERIFY(fim.wait(5000));
        tela.selecionarPeriodoFluxo(u"Próximo Mês"_qs);
        QVERIFY(fim.wait(5000));

        // Index 1 is the second load. Its redraw is counted below too: a load that stops early
        // still redraws once, so the screen shows the figures it did obtain.
        QCOMPARE(fim.at(1).at(0).toBool(), completa);
        QCOMPARE(tela.cargaIncompleta(), !completa);
        QCOMPARE(redesenhos.size(), 2);
        QCOMPARE(figuras(tela), esperadas);
        // No query of a stopped load is sent after the one that failed.
        QCOMPARE(servidor->requisicoesAteAgora(), 7 + enviadas);

        // A later complete load clears the notice.
        roteirizarCarga(100);
        // The same page object is used again, so this proves that the incomplete state does not
        // stick.
        tela.carregarDados();
        QVERIFY(fim.wait(5000));
        QVERIFY(!tela.cargaIncompleta());
        QCOMPARE(figuras(tela), QList<double>({101, 102, 103, 104, 105, 105.5, 107}));
    }

    void servidorForaDoArDeixaZeros()
    {
        // The port has to be read while the server still exists; after the reset nothing listens
        // there and connecting fails.
        const QString portaFechada = servidor->portaTexto();
        servidor.reset();
        conexao = ApoioTeste::apontarSessaoPara(portaFechada);
        DashboardPageLogica tela;
        tela.setConexao(conexao.get());
        QSignalSpy fim(&tela, &DashboardPageLogica::cargaTerminada);
        tela.carregarDados();
        QVERIFY(fim.wait(6000));
        // An unreachable server must still end the load with a signal, reporting it as incomplete,
        // and not leave the page waiting.
        QCOMPARE(fim.at(0).at(0).toBool(), false);
        QVERIFY(tela.cargaIncompleta());
        QCOMPARE(figuras(tela), QList<double>(7, 0.0));
    }

    void telaFechadaDescartaACarga()
    {
        // The 200 ms keep the answer pending until the page has been destroyed.
        servidor->responder(valor("1", 200));
        servidor->definirPadrao(valor("2"));
        auto tela = std::make_unique<DashboardPageLogica>();
        tela->setConexao(conexao.get());
        tela->carregarDados();
        // Makes sure the query is in flight; destroying the page earlier would test a load that
        // never reached the server.
        QVERIFY(servidor->esperarRequisicoes(1));
        // The discard is logged at debug level, so the category must be enabled before the answer
        // arrives for the test to see it.
        QLoggingCategory::setFilterRules(u"norvak.dashboard.debug=true"_qs);
        MensagensRegistradas mensagens;
        tela.reset();
        // The answer arrives for a screen that is gone: nothing breaks and nothing more is asked.
        const QString descartada = u"carga concluída depois que a tela fechou: descartada"_qs;
        // Besides keeping the line out of the output, this makes Qt Test fail the test if the
        // message does not come.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(descartada));
        QTRY_VERIFY(mensagens.contem(descartada));
        QLoggingCategory::setFilterRules(QString());
        // Still one request: the late answer did not trigger the second query, which the default
        // answer would have served.
        QCOMPARE(servidor->requisicoesAteAgora(), 1);
    }
};

NORVAK_TEST_MAIN(TesteDashboard)
#include "tst_dashboard.moc"
