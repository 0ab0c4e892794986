// A stock exit end to end against the reference server: login as "gerente", the stock menu,
// "Prod.Acabado", a tapped row, 5,00 as "SAIDA MANUAL", F12 and "Sim"; the list that comes back shows
// the material's balance 5 lower. Against a server with sessions (every request with the login's
// token) and against one without (the old protocol, as a company's own ERP server speaks it). And
// the session that ends on the server while the form is being filled in.
#include "apoio/apoio_teste.h"
#include "apoio_ponta_a_ponta.h"
#include "apoio_teclado.h"
#include "banco_em_teste.h"

#include "infra/constantes.h"
#include "page/mensagem_falha.h"

#include <QApplication>
#include <QTest>

class TesteEstoquePontaAPonta : public QObject {
    Q_OBJECT

    // The row of the list whose form the tests open.
    static constexpr int linhaEscolhida = 3;

    // A cell's text of a row on the page on display.
    static QString celula(const TelaTeste& tela, int linha, int coluna)
    {
        QQuickItem* tabela = tela.item(u"linhasTabela"_qs);
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(tabela, "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(coluna, linha)));
        return item ? item->property("display").toString() : QString();
    }
    static bool esperarLista(const TelaTeste& tela)
    {
        return QTest::qWaitFor([&] {
            QObject* logica = tela.telaAtual()->property("logica").value<QObject*>();
            return tela.telaAtual()->property("fonte").value<QObject*>() &&
                   !logica->property("carregando").toBool();
        });
    }
    // From the main menu to the finished-product list, its rows in.
    static bool abrirLista(const TelaTeste& tela)
    {
        return tela.clicar(u"entrada:Estoque"_qs) && tela.esperarTela(u"MenuCadastroEstoque"_qs) &&
               tela.clicar(u"botaoMenu:Prod.Acabado"_qs) && tela.esperarTela(u"EstoqueListaPage"_qs) &&
               esperarLista(tela);
    }
    // A tap on the row's description opens its form.
    static bool abrirFormulario(const TelaTeste& tela)
    {
        QQuickItem* descricao = nullptr;
        QMetaObject::invokeMethod(tela.item(u"linhasTabela"_qs), "itemAtCell",
                                  Q_RETURN_ARG(QQuickItem*, descricao),
                                  Q_ARG(QPoint, QPoint(4, linhaEscolhida)));
        return TelaTeste::clicarItem(descricao) && tela.esperarTela(u"EstoquePersistePage"_qs);
    }
    // 5,00 typed into the quantity as keys, and "SAIDA MANUAL".
    static bool preencherSaida(const TelaTeste& tela)
    {
        ApoioTeclado::ativar(tela.window());
        if (!QTest::qWaitFor(
                [&] { return tela.item(u"entrada"_qs, tela.item(u"campoQuantidade"_qs))->hasActiveFocus(); }))
            return false;
        for (Qt::Key k : {Qt::Key_5, Qt::Key_0, Qt::Key_0})
            ApoioTeclado::tecla(tela.window(), k);
        // Keys this fast might be a scanner's: the form holds them until no end key follows.
        if (!QTest::qWaitFor(
                [&] { return tela.item(u"campoQuantidade"_qs)->property("text").toString() == u"5,00"_qs; }))
            return false;
        logicaDaTela(tela)->setProperty("tipoMovimento", u"SAIDA MANUAL"_qs);
        return true;
    }
    static QObject* logicaDaTela(const TelaTeste& tela)
    {
        return tela.telaAtual()->property("logica").value<QObject*>();
    }
    static QObject* caixaAtual(const TelaTeste& tela)
    {
        return tela.window()->property("caixas").value<QObject*>()->property("caixaAtual").value<QObject*>();
    }
    // The system box on display, once it is open; null when none comes.
    static QQuickItem* caixaAberta(const TelaTeste& tela)
    {
        if (!QTest::qWaitFor([&] { return caixaAtual(tela) != nullptr; }))
            return nullptr;
        return caixaAtual(tela)->property("contentItem").value<QQuickItem*>();
    }
    // Answers the box on display with the button of this text.
    static bool responder(const TelaTeste& tela, const QString& texto)
    {
        QQuickItem* conteudo = caixaAberta(tela);
        return conteudo && QTest::qWaitFor([&] {
                   QQuickItem* botao = tela.item(u"botao"_qs + texto, conteudo);
                   return botao && botao->isVisible();
               }) &&
               TelaTeste::clicarItem(tela.item(u"botao"_qs + texto, conteudo));
    }

private slots:
    void saidaDeEstoqueMudaOSaldoListado_data()
    {
        QTest::addColumn<bool>("comSessao");
        QTest::newRow("servidor com sessões") << true;
        QTest::newRow("servidor sem sessões") << false;
    }
    void saidaDeEstoqueMudaOSaldoListado()
    {
        QFETCH(bool, comSessao);
        ApoioPontaAPonta::ServidorDemo demo(comSessao);
        const norvak::teste::ServidorEmTeste& servidor = demo.servidor;
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        ApoioPontaAPonta::apontarPara(servidor);

        TelaTeste tela;
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, u"gerente"_qs));
        QVERIFY(abrirLista(tela));

        const QString material = celula(tela, linhaEscolhida, 0);
        const QString saldoAntes = celula(tela, linhaEscolhida, 1);
        QVERIFY(!material.isEmpty());
        const double antes = Constantes::localeBrasil().toDouble(saldoAntes);

        QVERIFY(abrirFormulario(tela));
        QCOMPARE(tela.item(u"campoMaterial"_qs)->property("texto").toString(), material);
        QVERIFY(preencherSaida(tela));
        ApoioTeclado::tecla(tela.window(), Qt::Key_F12);
        QVERIFY(responder(tela, u"Sim"_qs));

        QVERIFY(tela.esperarTela(u"EstoqueListaPage"_qs));
        QTRY_COMPARE(celula(tela, linhaEscolhida, 1),
                     Constantes::formatoDecimalQuantidade3().formatar(antes - 5));
        QCOMPARE(celula(tela, linhaEscolhida, 0), material);
        QCOMPARE(ConexaoServidor::daSessao()->temSessao(), comSessao);
        QVERIFY(!Sessao::aguardandoLogin());
    }

    // The session ends on the server while the form is being filled in (its idle time runs out), and
    // "Salvar" meets the 401: the login opens over the form with the user's name, what was typed
    // stays, and after the password the user is on the form again, where the movement is offered
    // once more. The server books it only on the user's word, and once.
    void sessaoEncerradaComOFormularioPreenchido_data()
    {
        QTest::addColumn<bool>("enviarNaOferta");
        QTest::newRow("Sim na oferta") << true;
        QTest::newRow("Não na oferta, depois Salvar") << false;
    }
    void sessaoEncerradaComOFormularioPreenchido()
    {
        QFETCH(bool, enviarNaOferta);
        ApoioPontaAPonta::ServidorDemo demo;
        QVERIFY2(demo.servidor.ok(), qPrintable(demo.servidor.saida()));
        ApoioPontaAPonta::apontarPara(demo.servidor);
        TelaTeste tela;
        QVERIFY(ApoioPontaAPonta::entrarComo(tela, u"gerente"_qs));
        QVERIFY(abrirLista(tela));
        QVERIFY(abrirFormulario(tela));

        // What the server holds of the material, read straight from its database.
        const std::string doMaterial =
            " WHERE material = " + tela.item(u"campoMaterial"_qs)->property("texto").toString().toStdString();
        const auto saldoMilli = [&] {
            return norvak::teste::contarSql(demo.banco(), "SELECT saldo_milli FROM material" + doMaterial);
        };
        const auto lancamentos = [&] {
            return norvak::teste::contarSql(demo.banco(), "SELECT COUNT(*) FROM movimento" + doMaterial);
        };
        const std::int64_t saldoAntes = saldoMilli();
        const std::int64_t lancamentosAntes = lancamentos();
        QVERIFY(saldoAntes >= 0 && lancamentosAntes >= 0);

        QVERIFY(preencherSaida(tela));
        QVERIFY(
            TelaTeste::digitarEm(tela.item(u"entrada"_qs, tela.item(u"campoObservacao"_qs)), u"SESSAO"_qs));
        QVERIFY(
            norvak::teste::executarSql(demo.banco(), "UPDATE sessao SET ultimo_uso = ultimo_uso - 28801"));
        ApoioTeclado::tecla(tela.window(), Qt::Key_F12);
        QVERIFY(responder(tela, u"Sim"_qs));

        // The login over the screen is made when the session ends, at the server's answer.
        QObject* reentrada = nullptr;
        QTRY_VERIFY((reentrada = tela.window()->findChild<QObject*>(u"ReentradaPopup"_qs)));
        QTRY_VERIFY(reentrada->property("opened").toBool());
        auto* login = reentrada->property("contentItem").value<QQuickItem*>();
        QCOMPARE(tela.item(u"campoUsuarioReentrada"_qs, login)->property("text").toString(), u"gerente"_qs);
        // Beneath it, the form as it was typed; nothing booked.
        QCOMPARE(tela.nomeTelaAtual(), u"EstoquePersistePage"_qs);
        QCOMPARE(tela.item(u"campoQuantidade"_qs)->property("text").toString(), u"5,00"_qs);
        QCOMPARE(tela.item(u"campoObservacao"_qs)->property("text").toString(), u"SESSAO"_qs);
        QCOMPARE(logicaDaTela(tela)->property("tipoMovimento").toString(), u"SAIDA MANUAL"_qs);
        QCOMPARE(lancamentos(), lancamentosAntes);

        QVERIFY(TelaTeste::digitarEm(tela.item(u"campoSenhaReentrada"_qs, login), u"gerente"_qs));
        QVERIFY(TelaTeste::clicarItem(tela.item(u"botaoLoginReentrada"_qs, login)));
        QTRY_VERIFY(!reentrada->property("visible").toBool());
        QCOMPARE(tela.nomeTelaAtual(), u"EstoquePersistePage"_qs);

        // The offer waits for the user's word; until then nothing goes out.
        QQuickItem* oferta = caixaAberta(tela);
        QVERIFY(oferta);
        QCOMPARE(tela.item(u"textoMensagem"_qs, oferta)->property("text").toString(),
                 MensagemFalha::reenvioAposLogin());
        QCOMPARE(lancamentos(), lancamentosAntes);
        if (enviarNaOferta) {
            QVERIFY(responder(tela, u"Sim"_qs));
        } else {
            QVERIFY(responder(tela, u"Não"_qs));
            QTRY_COMPARE(caixaAtual(tela), nullptr);
            QCOMPARE(tela.nomeTelaAtual(), u"EstoquePersistePage"_qs);
            QCOMPARE(tela.item(u"campoQuantidade"_qs)->property("text").toString(), u"5,00"_qs);
            ApoioTeclado::tecla(tela.window(), Qt::Key_F12);
            QVERIFY(responder(tela, u"Sim"_qs));
        }

        QVERIFY(tela.esperarTela(u"EstoqueListaPage"_qs));
        QVERIFY(esperarLista(tela));
        QCOMPARE(lancamentos(), lancamentosAntes + 1);
        QCOMPARE(saldoMilli(), saldoAntes - 5000);
        // Offered once: no other box and no other login on the list.
        QCOMPARE(caixaAtual(tela), nullptr);
        QVERIFY(!Sessao::aguardandoLogin());
    }
};

NORVAK_TEST_MAIN(TesteEstoquePontaAPonta)
#include "tst_estoque_ponta_a_ponta.moc"
