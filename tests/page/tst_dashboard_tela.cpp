// The dashboard screen in the real application window, fed by the scriptable loopback server:
// money texts and balance colours, the grid at both sides of the 1200-unit limit, the notice of an
// incomplete load, taps and keys that change nothing, and a period chosen in its drop-down.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio/sessao_servidor_teste.h"
#include "apoio/tela_teste.h"

#include <QApplication>
#include <QColor>
#include <QTest>
#include <memory>

namespace {
// The balance line's red and blue, light enough to read on the dark card.
const QColor vermelho(u"#EF9A9A"_qs);
const QColor azul(u"#90CAF9"_qs);

RespostaRoteirizada valor(const QByteArray& numero, int atrasoMs = 0)
{
    return RespostaRoteirizada::json(R"([{"VALOR":)" + numero + "}]").depoisDe(atrasoMs);
}

// The labels of the seven figures and of the cash-flow balance.
const QStringList rotulosValores{u"Receitas"_qs,
                                 u"Despesas"_qs,
                                 u"A Receber"_qs,
                                 u"A Pagar"_qs,
                                 u"Saldo"_qs,
                                 u"Recebimentos Vencidos"_qs,
                                 u"Pagamentos Vencidos"_qs,
                                 u"Total das Vendas"_qs};
} // namespace

class TesteDashboardTela : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    std::unique_ptr<TelaTeste> tela;
    QString porta;

    // The application at this width, past the login, with the dashboard on top.
    bool abrirPainel(int largura)
    {
        tela = std::make_unique<TelaTeste>();
        if (!tela->carregou() || !tela->esperarTela(u"LoginPage"_qs))
            return false;
        // The login screen reads the stored server address into the session: this comes after it.
        ApoioTeste::apontarSessaoPara(porta);
        tela->window()->setWidth(largura);
        if (!QTest::qWaitFor([&] { return tela->window()->width() == largura; }))
            return false;
        QMetaObject::invokeMethod(tela->window(), "navegar", Q_ARG(QVariant, u"/menu_dashboard"_qs));
        return tela->esperarTela(u"DashboardPage"_qs);
    }

    QString texto(const QString& nome) const
    {
        QQuickItem* item = tela->item(nome);
        return item ? item->property("text").toString() : u"<sem item %1>"_qs.arg(nome);
    }
    QString valorDe(const QString& rotulo) const { return texto(u"valor:"_qs + rotulo); }
    QColor corDoSaldo() const { return tela->item(u"saldoResumo"_qs)->property("color").value<QColor>(); }
    QQuickItem* aviso() const { return tela->item(u"avisoCargaIncompleta"_qs); }
    QObject* caixas() const { return tela->window()->property("caixas").value<QObject*>(); }
    // Scrolls the list until the item stands near the top of the window.
    void mostrar(QQuickItem* item) const
    {
        QQuickItem* lista = tela->item(u"listaPainel"_qs);
        auto* conteudo = lista->property("contentItem").value<QQuickItem*>();
        lista->setProperty("contentY", item->mapToItem(conteudo, QPointF(0, 0)).y() - 20);
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        porta = servidor->portaTexto();
    }
    void cleanup() { tela.reset(); }

    void primeiroQuadroValoresECores_data()
    {
        QTest::addColumn<QByteArray>("receitas");
        QTest::addColumn<QByteArray>("despesas");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("despesas maiores")
            << QByteArray("1000") << QByteArray("1500") << "Saldo: R$ -500,00" << vermelho;
        QTest::newRow("iguais") << QByteArray("1000") << QByteArray("1000.0") << "Saldo: R$ 0,00" << azul;
        QTest::newRow("receitas maiores")
            << QByteArray("\"2500.75\"") << QByteArray("1000") << "Saldo: R$ 1.500,75" << azul;
    }
    void primeiroQuadroValoresECores()
    {
        QFETCH(QByteArray, receitas);
        QFETCH(QByteArray, despesas);
        QFETCH(QString, saldo);
        QFETCH(QColor, cor);
        // In the order of the load; the first answer waits, so the first frames can be seen.
        for (const QByteArray& v : {receitas, QByteArray("10"), despesas, QByteArray("20.25"),
                                    QByteArray("200"), QByteArray("350.5"), QByteArray("1234567.891")})
            servidor->responder(valor(v, v == receitas ? 500 : 0));
        QVERIFY(abrirPainel(400));

        for (const QString& rotulo : rotulosValores)
            QCOMPARE(valorDe(rotulo), u"R$ 0,00"_qs);
        QCOMPARE(texto(u"saldoResumo"_qs), u"Saldo: R$ 0,00"_qs);
        QCOMPARE(corDoSaldo(), azul);
        QCOMPARE(texto(u"contagemEstoqueCritico"_qs), u"0"_qs);
        QVERIFY(!aviso()->isVisible());

        // The sales come last: once they show, the load is over.
        QTRY_COMPARE_WITH_TIMEOUT(valorDe(u"Total das Vendas"_qs), u"R$ 1.234.567,89"_qs, 5000);
        QCOMPARE(texto(u"saldoResumo"_qs), saldo);
        QCOMPARE(corDoSaldo(), cor);
        QCOMPARE(valorDe(u"Recebimentos Vencidos"_qs), u"R$ 10,00"_qs);
        QCOMPARE(valorDe(u"Pagamentos Vencidos"_qs), u"R$ 20,25"_qs);
        QCOMPARE(valorDe(u"A Receber"_qs), u"R$ 200,00"_qs);
        QCOMPARE(valorDe(u"A Pagar"_qs), u"R$ 350,50"_qs);
        QCOMPARE(valorDe(u"Saldo"_qs), u"R$ -150,50"_qs);
        QCOMPARE(texto(u"contagemEstoqueCritico"_qs), u"0"_qs);
        QVERIFY(!aviso()->isVisible());
    }

    void disposicaoPorLargura_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("ladoALado");
        QTest::newRow("1201: xl") << 1201 << true;
        QTest::newRow("1200: lg") << 1200 << false;
        QTest::newRow("telefone") << 400 << false;
    }
    void disposicaoPorLargura()
    {
        QFETCH(int, largura);
        QFETCH(bool, ladoALado);
        servidor->definirPadrao(valor("0"));
        QVERIFY(abrirPainel(largura));
        const QStringList nomes{u"cartaoResumoFinanceiro"_qs, u"cartaoFluxoCaixa"_qs,
                                u"cartao:Recebimentos Vencidos"_qs, u"cartao:Pagamentos Vencidos"_qs};
        QList<QRectF> r;
        for (const QString& nome : nomes) {
            QQuickItem* item = tela->item(nome);
            QVERIFY2(item, qPrintable(nome));
            r << QRectF(item->mapToScene(QPointF(0, 0)), item->size());
        }
        QTRY_VERIFY(r[0].width() > 0);
        if (ladoALado) {
            // Two columns of one row share their top; the right one starts past the left one.
            QCOMPARE(r[1].top(), r[0].top());
            QVERIFY(r[1].left() >= r[0].right());
            QCOMPARE(r[3].top(), r[2].top());
            QVERIFY(r[3].left() >= r[2].right());
            QVERIFY(r[2].top() >= qMax(r[0].bottom(), r[1].bottom()));
            QVERIFY(r[0].width() < largura / 2.0);
        } else {
            for (int i = 1; i < r.size(); ++i) {
                QCOMPARE(r[i].left(), r[0].left());
                QCOMPARE(r[i].width(), r[0].width());
                QVERIFY2(r[i].top() >= r[i - 1].bottom(), qPrintable(nomes[i]));
            }
            QVERIFY(r[0].width() > largura * 0.8);
        }
    }

    void servidorForaDoArMostraAviso()
    {
        // Nothing listens on the port any more.
        servidor.reset();
        QVERIFY(abrirPainel(1280));
        QTRY_VERIFY_WITH_TIMEOUT(aviso()->isVisible(), 6000);
        QCOMPARE(texto(u"textoAvisoCarga"_qs), u"Não foi possível carregar todos os valores do painel."_qs);
        for (const QString& rotulo : rotulosValores)
            QCOMPARE(valorDe(rotulo), u"R$ 0,00"_qs);
        QCOMPARE(corDoSaldo(), azul);
        // No system box: the notice is all the user sees.
        QCOMPARE(caixas()->property("caixaAtual").value<QObject*>(), nullptr);
        QCOMPARE(tela->nomeTelaAtual(), u"DashboardPage"_qs);
    }

    void toquesETeclasNaoFazemNada()
    {
        servidor->definirPadrao(valor("42"));
        QVERIFY(abrirPainel(1280));
        QTRY_COMPARE_WITH_TIMEOUT(valorDe(u"Total das Vendas"_qs), u"R$ 42,00"_qs, 5000);
        QTRY_VERIFY(tela->telaAtual()->hasActiveFocus());
        const qsizetype pedidos = servidor->requisicoes().size();
        const int profundidade = tela->pilha()->property("depth").toInt();

        for (const QString& nome :
             {u"tileReceitas"_qs, u"tileDespesas"_qs, u"cartao:Recebimentos Vencidos"_qs,
              u"cartao:Pagamentos Vencidos"_qs, u"tileVendas"_qs, u"tileEstoque"_qs}) {
            QQuickItem* tile = tela->item(nome);
            QVERIFY2(tile, qPrintable(nome));
            mostrar(tile);
            const QPoint centro = tile->mapToScene(QPointF(tile->width() / 2, 12)).toPoint();
            QTest::mousePress(tela->window(), Qt::LeftButton, {}, centro);
            QVERIFY2(tile->property("pressed").toBool(), qPrintable(nome));
            QTest::mouseRelease(tela->window(), Qt::LeftButton, {}, centro);
        }
        for (const Qt::Key tecla : {Qt::Key_F2, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11, Qt::Key_F12})
            QTest::keyClick(tela->window(), tecla);
        QCOMPARE(servidor->requisicoesAteAgora(), pedidos);
        QCOMPARE(tela->pilha()->property("depth").toInt(), profundidade);
        QCOMPARE(tela->nomeTelaAtual(), u"DashboardPage"_qs);
        QCOMPARE(caixas()->property("caixaAtual").value<QObject*>(), nullptr);
        QCOMPARE(valorDe(u"Receitas"_qs), u"R$ 42,00"_qs);
    }

    void periodoEscolhidoNoSeletor()
    {
        servidor->definirPadrao(valor("0"));
        QVERIFY(abrirPainel(1280));
        QVERIFY(servidor->esperarRequisicoes(7));
        QQuickItem* seletor = tela->item(u"periodoVendas"_qs);
        QVERIFY(seletor);
        mostrar(seletor);
        seletor->forceActiveFocus();
        // Down twice: "Último Mês", then "Último Ano"; the second load wins.
        QTest::keyClick(tela->window(), Qt::Key_Down);
        QTest::keyClick(tela->window(), Qt::Key_Down);
        QCOMPARE(seletor->property("displayText").toString(), u"Último Ano"_qs);
        const QByteArray ultima =
            "GET /se1/dashboard?pPedVendasGeral=?filter=diasPeriodo%7C%7C$cont%7C%7C360 HTTP/1.1";
        QTRY_COMPARE_WITH_TIMEOUT(servidor->requisicoes().constLast().linha, ultima, 5000);
        const QByteArray primeira =
            "GET /se1/dashboard?pCtaReceberBaixadas=?filter=diasPeriodo%7C%7C$cont%7C%7C7 HTTP/1.1";
        const auto& pedidos = servidor->requisicoes();
        QCOMPARE(pedidos.at(pedidos.size() - 7).linha, primeira);

        // The chart shows the third series: one zero drawn as a flat line at the chart's foot.
        QObject* logica = tela->telaAtual()->property("logica").value<QObject*>();
        QTRY_COMPARE(logica->property("indiceGrafico").toInt(), 2);
        QObject* serie = tela->item(u"graficoVendas"_qs)->property("linha").value<QObject*>();
        QVERIFY(serie);
        QCOMPARE(serie->property("count").toInt(), 2);
        for (int i = 0; i < 2; ++i) {
            QPointF ponto;
            QMetaObject::invokeMethod(serie, "at", Q_RETURN_ARG(QPointF, ponto), Q_ARG(int, i));
            QCOMPARE(ponto.y(), 0.0);
        }
        QCOMPARE(serie->property("axisY").value<QObject*>()->property("min").toDouble(), 0.0);
    }
};

NORVAK_TEST_MAIN(TesteDashboardTela)
#include "tst_dashboard_tela.moc"
