// The phone's screens driven by a finger, in the real application window at a phone's size (360 x 720)
// fed by the loopback test server: every tappable thing is at least 48 x 48 (the few that are not are
// listed with why), the rows scroll and pull to refresh by dragging, a tap on the main menu while it
// is still sliding in is not lost, and every function key's action has a visible control.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"

#include "model/escrita_registro.h"
#include "page/fila/formulario_guardado.h"
#include "service/estoque_service.h"
#include "service/fila_lancamentos.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr qreal menorAlvo = 48;

bool pequeno(const QQuickItem* item)
{
    return item->width() < menorAlvo || item->height() < menorAlvo;
}

bool temToque(const QQuickItem* item)
{
    const QObjectList filhos = item->children();
    return std::any_of(filhos.begin(), filhos.end(), [](const QObject* filho) {
        return filho->inherits("QQuickTapHandler") && filho->property("enabled").toBool();
    });
}

// Something a finger can tap: an item that takes presses (buttons, fields, mouse areas) or carries an
// enabled TapHandler. A Flickable takes presses to drag, not to tap, and is large anyway; a label takes
// them only to show its whole text, and the tap goes on to what lies beneath; a pane or a popup's
// background takes them only to keep them from what lies behind.
bool tocavel(const QQuickItem* item)
{
    for (const char* classe :
         {"QQuickFlickable", "QQuickText", "QQuickPane", "QQuickOverlay", "QQuickPopupItem"})
        if (item->inherits(classe))
            return false;
    return item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents() || temToque(item);
}

// A target whose tap does what the smaller ones inside it do: a button, or a field's filled box.
bool cobreOsDeDentro(const QQuickItem* item)
{
    return !pequeno(item) && (item->inherits("QQuickAbstractButton") || temToque(item));
}

QString nomeDe(const QQuickItem* item)
{
    const QString classe = QString::fromLatin1(item->metaObject()->className()).section(u'_', 0, 0);
    if (!item->objectName().isEmpty())
        return item->objectName();
    const QString texto = item->property("text").toString();
    return texto.isEmpty() ? classe : classe + u":"_qs + texto;
}

// The tappable items on display (visible, enabled, inside the window) smaller than a finger, with their
// size. One that lies inside a larger target doing the same (a field's entry in its filled box) is not
// one: the finger that misses it lands on the box.
void alvosPequenos(QQuickItem* item, const QRectF& janela, bool coberto, QStringList& achados, int& medidos)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() == 0)
        return;
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const bool alvo = tocavel(item) && area.intersects(janela);
    medidos += alvo ? 1 : 0;
    if (alvo && !coberto && pequeno(item))
        achados << u"%1 %2x%3"_qs.arg(nomeDe(item)).arg(item->width()).arg(item->height());
    for (QQuickItem* filho : item->childItems())
        alvosPequenos(filho, janela, coberto || cobreOsDeDentro(item), achados, medidos);
}
} // namespace

class TesteToque : public QObject, ApoioTelas {
    Q_OBJECT
    QPointingDevice* dedo = QTest::createTouchDevice();
    std::unique_ptr<QTemporaryDir> pasta;

    bool abrirNoTelefone(const QString& rota, const QString& nomeTela)
    {
        return abrir(rota, nomeTela, u"111"_qs, {{u"width"_qs, 360}, {u"height"_qs, 720}});
    }
    void tocar(QPointF ponto) const
    {
        QTest::touchEvent(tela->window(), dedo).press(0, ponto.toPoint());
        QTest::touchEvent(tela->window(), dedo).release(0, ponto.toPoint());
    }
    static QPointF centro(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    // A finger's drag in small steps, as a touch screen reports it: a move about every 16 ms (the wait
    // is the finger's pace; Flickable reads a drag and its speed from the events' times).
    void arrastar(QPointF de, QPointF para) const
    {
        QTest::touchEvent(tela->window(), dedo).press(0, de.toPoint());
        constexpr int passos = 12;
        for (int i = 1; i <= passos; ++i) {
            QTest::qWait(16);
            const QPointF ponto = de + (para - de) * i / passos;
            QTest::touchEvent(tela->window(), dedo).move(0, ponto.toPoint());
        }
        QTest::touchEvent(tela->window(), dedo).release(0, para.toPoint());
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(40))));
        servidor->responderPara(
            "/se1/producao?pLista=",
            RespostaRoteirizada::json(
                R"([{"MATERIAL":11,"SALDO_PROD":1.5,"STATUS":"S","DESC_COMPLETA":"BOBINA"}])"));
        servidor->responderPara(
            "/se1/despacharpedido?pLista=",
            RespostaRoteirizada::json(
                R"([{"PEDIDO":100,"DT_PEDIDO":"2024-03-05","CLIENTE":9,"VLR_TOTAL":12.5}])"));
        pasta = std::make_unique<QTemporaryDir>();
        FilaLancamentos::sondagem() = {std::chrono::hours(1), std::chrono::hours(1)};
    }
    void cleanup()
    {
        tela.reset();
        FilaLancamentos::instancia()->fechar();
        FilaLancamentos::sondagem() = {};
    }

    void alvosDoTelefone_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("nomeTela");
        QTest::addColumn<QString>("preparo");
        QTest::newRow("login") << u"/"_qs << u"LoginPage"_qs << QString();
        QTest::newRow("menu") << u"/menu"_qs << u"MenuPage"_qs << QString();
        QTest::newRow("lista") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << QString();
        QTest::newRow("formulario") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"formulario"_qs;
        QTest::newRow("escanear") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"escanear"_qs;
        QTest::newRow("fila") << u"/fila_lancamentos"_qs << u"FilaLancamentosPage"_qs << u"guardado"_qs;
        QTest::newRow("servidor") << u"/config_ip"_qs << u"PageConfigIP"_qs << QString();
        QTest::newRow("menu do estoque")
            << u"/estoque/menu_estoque"_qs << u"MenuCadastroEstoque"_qs << QString();
        QTest::newRow("filtro") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"filtro"_qs;
        QTest::newRow("relatorio") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"relatorio"_qs;
        QTest::newRow("caixa") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"caixa"_qs;
        QTest::newRow("producao") << u"/producaolista"_qs << u"ProducaoListaPage"_qs << u"formulario"_qs;
        QTest::newRow("expedicao") << u"/despacharpedidolista"_qs << u"DespacharPedidoListaPage"_qs
                                   << u"formulario"_qs;
    }
    void alvosDoTelefone()
    {
        QFETCH(QString, rota);
        QFETCH(QString, nomeTela);
        QFETCH(QString, preparo);
        QVERIFY(abrirNoTelefone(rota, nomeTela));
        if (nomeTela.endsWith(u"ListaPage"_qs))
            QVERIFY(esperarLinhas());
        if (preparo == u"formulario"_qs)
            QVERIFY(abrirPersiste(0, QString(nomeTela).replace(u"Lista"_qs, u"Persiste"_qs), 0));
        if (preparo == u"filtro"_qs) {
            QMetaObject::invokeMethod(logica(), "chamarFiltro");
            QVERIFY(tela->esperarTela(u"FiltroPage"_qs));
        }
        if (preparo == u"relatorio"_qs) {
            // F8's choice of report, as the PDF button opens it.
            QObject* menu = tela->telaAtual()->findChild<QObject*>(u"menuRelatorio"_qs);
            QVERIFY(menu);
            tocar(centro(tela->item(u"botaoRelatorio"_qs)));
            QTRY_VERIFY(menu->property("opened").toBool());
        }
        if (preparo == u"caixa"_qs) {
            QObject* caixas = tela->window()->property("caixas").value<QObject*>();
            QMetaObject::invokeMethod(caixas, "gerarDialogBoxConfirmacao",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(tela->telaAtual())),
                                      Q_ARG(QVariant, QVariant()));
            QTRY_VERIFY(caixa() && caixa()->property("opened").toBool());
        }
        if (preparo == u"guardado"_qs) {
            // A stock exit kept while the server is away: the outbox shows it and "Enviar agora".
            FilaLancamentos* fila = FilaLancamentos::instancia();
            QVERIFY(fila->abrir(pasta->path(), ConexaoServidor::daSessao()));
            servidor->fecharPorta();
            MovimentoEstoque saida;
            saida.material = 1;
            saida.operacaoMovto = u"SAIDA MANUAL"_qs;
            saida.lanctoEstoque = 2;
            saida.codusuario = u"7"_qs;
            LancamentoGuardado guardado;
            guardado.lancamento = EstoqueService::lancamento(saida);
            guardado.chave = QUuid::createUuid();
            guardado.resumo = u"Material 1 · MATERIAL 1 · SAIDA MANUAL 2,00"_qs;
            guardado.formulario = FormularioGuardado::montar(
                u"/estoquepersiste"_qs, u"Manuteção Estoque"_qs,
                EscritaRegistro::texto(std::optional(ApoioLista::materiais(1).constFirst())));
            QVERIFY(fila->guardar(guardado));
            QTRY_VERIFY(tela->item(u"botaoEnviarAgora"_qs) &&
                        tela->item(u"botaoEnviarAgora"_qs)->isVisible());
        }
        if (preparo == u"escanear"_qs)
            tela->telaAtual()->setProperty("escaneando", true);
        QTRY_VERIFY(!tela->pilha()->property("busy").toBool());
        // The few below 48, and why: a scroll bar is a mouse's handle (a finger drags the content
        // itself); a read-only field's text takes presses only to select it for copying, and does
        // nothing on a tap.
        const QStringList aceitos{u"ScrollBar"_qs, u"textoCampo"_qs};
        QStringList achados;
        int medidos = 0;
        alvosPequenos(tela->window()->contentItem(), QRectF(QPointF(), tela->window()->size()), false,
                      achados, medidos);
        QVERIFY2(medidos >= 3, qPrintable(QString::number(medidos)));
        achados.removeIf([&](const QString& achado) { return aceitos.contains(achado.section(u' ', 0, 0)); });
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(u", "_qs)));
    }

    // A drag down past the rows' top reloads the list, and the rows scroll under a finger that drags
    // them.
    void linhasPuxamParaAtualizarERolam()
    {
        QVERIFY(abrirNoTelefone(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QQuickItem* linhas = tela->item(u"linhasTabela"_qs);
        const qsizetype antes = servidor->requisicoes().size();
        const QPointF topo = linhas->mapToScene(QPointF(linhas->width() / 2, 20));
        arrastar(topo, topo + QPointF(0, 200));
        QTRY_COMPARE(servidor->requisicoes().size(), antes + 1);
        QVERIFY(servidor->requisicoes().constLast().alvo().startsWith("/se1/estoque?pLista="));
        QTRY_VERIFY(!logica()->property("atualizandoPorArraste").toBool());

        logica()->setProperty("linhasPorPagina", 20);
        QTRY_VERIFY(linhas->property("contentHeight").toReal() > linhas->height());
        const QPointF meio = centro(linhas);
        arrastar(meio + QPointF(0, 100), meio - QPointF(0, 100));
        QTRY_VERIFY(linhas->property("contentY").toReal() > 50);
    }

    // A tap on a main-menu entry while the menu still slides in opens its screen once the menu is at
    // rest.
    void toqueDuranteATransicaoNaoSePerde()
    {
        QVERIFY(abrirNoTelefone(u"/"_qs, u"LoginPage"_qs));
        QMetaObject::invokeMethod(tela->window(), "navegar", Q_ARG(QVariant, u"/menu"_qs));
        QVERIFY(tela->pilha()->property("busy").toBool());
        QQuickItem* estoque = tela->item(u"entrada:Estoque"_qs);
        QVERIFY(estoque);
        tocar(estoque->mapToScene(QPointF(40, estoque->height() / 2)));
        QVERIFY(tela->esperarTela(u"MenuCadastroEstoque"_qs));
    }

    // What a function key does on a large window has a control a finger reaches on a phone: F8 the
    // report, F11 the filter, Ctrl+F the search field (lists), F12 "Salvar" (forms). F2 and F9 raise
    // actions no screen acts on.
    void teclasTemControleVisivel()
    {
        QVERIFY(abrirNoTelefone(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        for (const QString& nome :
             {u"botaoRelatorio"_qs, u"botaoFiltro"_qs, u"campoBusca"_qs, u"botaoEscanear"_qs})
            QVERIFY2(tela->item(nome) && tela->item(nome)->isVisible() && tela->item(nome)->isEnabled(),
                     qPrintable(nome));
        tocar(centro(tela->item(u"botaoFiltro"_qs)));
        QVERIFY(tela->esperarTela(u"FiltroPage"_qs));
        QMetaObject::invokeMethod(tela->window(), "voltar");
        QVERIFY(tela->esperarTela(u"EstoqueListaPage"_qs));
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs, 0));
        QQuickItem* salvar = tela->item(u"botaoSalvar"_qs);
        QVERIFY(salvar && salvar->isVisible());
        tocar(centro(salvar));
        // An empty quantity: "Salvar" ran the form's check, as F12 does.
        QVERIFY(QTest::qWaitFor([&] { return caixa() && caixa()->property("opened").toBool(); }));
        QVERIFY(caixa()->property("mensagem").toString().startsWith(u"QTDE LANÇAMENTO"_qs));
    }

    // A keyboard that takes the lower part of the window (the compositor's shrinks it; the window's own
    // takes that room from the screens) never covers the field typed into: the form scrolls it into view.
    void campoDigitadoFicaAcimaDoTeclado()
    {
        QVERIFY(abrirNoTelefone(u"/estoquelista"_qs, u"EstoqueListaPage"_qs));
        QVERIFY(esperarLinhas());
        QVERIFY(abrirPersiste(0, u"EstoquePersistePage"_qs, 0));
        tela->window()->resize(360, 300);
        QQuickItem* observacao = tela->item(u"campoObservacao"_qs);
        QQuickItem* entrada = tela->item(u"entrada"_qs, observacao);
        const auto visivel = [&] {
            const QRectF area = entrada->mapRectToScene(QRectF(0, 0, entrada->width(), entrada->height()));
            return area.top() >= 0 && area.bottom() <= tela->window()->height();
        };
        QTRY_COMPARE(tela->window()->height(), 300);
        QVERIFY(!visivel());
        // Below the window's foot, out of a finger's reach: the focus comes as Tab's would.
        entrada->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(visivel());
    }
};

NORVAK_TEST_MAIN(TesteToque)
#include "tst_toque.moc"
