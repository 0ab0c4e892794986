// The dashboard against the real reference server: login, the main menu's "Dashboard" entry, and
// the seven figures as the server computes them, for the first periods and after a change.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"

#include "infra/constantes.h"

#include <QApplication>
#include <QTest>

namespace {
// What the server answers for one figure, as the screen writes it.
QString figuraDoServidor(const norvak::teste::ServidorEmTeste& servidor, const std::string& consulta)
{
    const auto resposta = servidor.get("/se1/dashboard?" + consulta);
    if (resposta.status != 200)
        return u"status %1"_qs.arg(resposta.status);
    return Constantes::instancia()->formatarDinheiro(resposta.json().at(0).at("VALOR").get<double>());
}

std::string periodo(const char* chave, int dias)
{
    return std::string(chave) + "=?filter=diasPeriodo%7C%7C$cont%7C%7C" + std::to_string(dias);
}
} // namespace

class TesteDashboardPontaAPonta : public QObject {
    Q_OBJECT

    static QString texto(const TelaTeste& tela, const QString& nome)
    {
        QQuickItem* item = tela.item(nome);
        return item ? item->property("text").toString() : u"<sem item %1>"_qs.arg(nome);
    }

    // Every figure on screen against the server's own answers for these day counts.
    static void conferir(const TelaTeste& tela, const norvak::teste::ServidorEmTeste& servidor,
                         int financeiro, int fluxo, int vendas)
    {
        const std::pair<const char*, std::string> figuras[] = {
            {"Receitas", periodo("pCtaReceberBaixadas", financeiro)},
            {"Despesas", periodo("pCtaPagarBaixadas", financeiro)},
            {"A Receber", periodo("pCtaReceberFluxo", fluxo)},
            {"A Pagar", periodo("pCtaPagarFluxo", fluxo)},
            {"Recebimentos Vencidos", "pCtaReceberVencidas=0"},
            {"Pagamentos Vencidos", "pCtaPagarVencidas=0"},
            {"Total das Vendas", periodo("pPedVendasGeral", vendas)},
        };
        for (const auto& [rotulo, consulta] : figuras) {
            const QString esperado = figuraDoServidor(servidor, consulta);
            QTRY_COMPARE_WITH_TIMEOUT(texto(tela, u"valor:"_qs + QString::fromUtf8(rotulo)), esperado, 5000);
        }
        QVERIFY(!tela.item(u"avisoCargaIncompleta"_qs)->isVisible());
    }

private slots:
    void figurasDoServidorDeReferencia()
    {
        ApoioPontaAPonta::ServidorDemo demo;
        norvak::teste::ServidorEmTeste& servidor = demo.servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        // The test's own reading of the figures, in a session of its own.
        QVERIFY(servidor.entrar("gerente", "gerente"));
        ApoioPontaAPonta::apontarPara(servidor);

        TelaTeste tela;
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, u"gerente"_qs));
        QVERIFY(tela.clicar(u"entrada:Dashboard"_qs));
        QVERIFY(tela.esperarTela(u"DashboardPage"_qs));
        conferir(tela, servidor, 7, 7, 7);

        // A year of sales: every figure comes again, the sales for 360 days.
        QObject* logica = tela.telaAtual()->property("logica").value<QObject*>();
        QMetaObject::invokeMethod(logica, "selecionarPeriodoVendas", Q_ARG(QString, u"Último Ano"_qs));
        conferir(tela, servidor, 7, 7, 360);

        QVERIFY(tela.clicar(u"botaoVoltar"_qs));
        QVERIFY(tela.esperarTela(u"MenuPage"_qs));
        QVERIFY(!Sessao::aguardandoLogin());
    }
};

NORVAK_TEST_MAIN(TesteDashboardPontaAPonta)
#include "tst_dashboard_ponta_a_ponta.moc"
