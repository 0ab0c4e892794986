// The keyboard-wedge scanner on the real screens, against rows of the loopback test server. Keys
// reach the window as the platform hands them over (the shortcut check first), each with its own
// timestamp: a scanner types a character every few milliseconds, Shift around capitals, then Enter
// or Tab; a person takes a hundred or more. A read never lands in the focused field; a person's keys
// do, in their order; a read marks its row, a second one or Enter opens it; a miss says so; a
// movement form counts by scanning.
#include "apoio/apoio_teste.h"
#include "leitor/apoio_leitura.h"
#include "leitor/preferencias_leitor.h"
#include "page/apoio_telas.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace {
const QChar gs(0x1D);

// A key pressed and released at one moment, through the platform's path into the window.
void teclaEm(QQuickWindow* janela, ulong momento, int chave, const QString& texto = {},
             Qt::KeyboardModifiers modificadores = {})
{
    using Entrega = QWindowSystemInterface::SynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Entrega>(janela, momento, QEvent::KeyPress, chave, modificadores,
                                                    texto);
    QWindowSystemInterface::handleKeyEvent<Entrega>(janela, momento, QEvent::KeyRelease, chave, modificadores,
                                                    texto);
}

int chaveDe(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.isLetter() && c.unicode() < 128)
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    return c == u'-' ? Qt::Key_Minus : Qt::Key_unknown;
}

// Types `texto` from `momento` on, one character every `passo` ms, as a keyboard or a scanner
// emulating one does: Shift around capitals, Ctrl+] for the group separator. Gives the moment of
// the last character.
ulong digitar(QQuickWindow* janela, ulong momento, const QString& texto, int passo)
{
    for (qsizetype i = 0; i < texto.size(); ++i, momento += ulong(passo)) {
        const QChar c = texto[i];
        if (c == gs) {
            teclaEm(janela, momento, Qt::Key_BracketRight, QString(gs), Qt::ControlModifier);
        } else if (c.isUpper()) {
            using Entrega = QWindowSystemInterface::SynchronousDelivery;
            QWindowSystemInterface::handleKeyEvent<Entrega>(janela, momento, QEvent::KeyPress, Qt::Key_Shift,
                                                            {});
            teclaEm(janela, momento, chaveDe(c), QString(c), Qt::ShiftModifier);
            QWindowSystemInterface::handleKeyEvent<Entrega>(janela, momento, QEvent::KeyRelease,
                                                            Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            teclaEm(janela, momento, chaveDe(c), QString(c));
        }
    }
    return momento - ulong(passo);
}

} // namespace

class TesteLeitorTeclado : public QObject, ApoioTelas {
    Q_OBJECT

    // Each test's keys come later than the last test's.
    ulong agora = 1'000'000;

    QQuickWindow* janela() const { return tela->window(); }
    // A scanner: the code at 3 ms a character, the end key 3 ms later.
    void ler(const QString& codigo, int fim = Qt::Key_Return)
    {
        const ulong ultimo = digitar(janela(), agora, codigo, 3);
        teclaEm(janela(), ultimo + 3, fim, fim == Qt::Key_Tab ? u"\t"_qs : u"\r"_qs);
        agora = ultimo + 1000;
    }
    // A person: one key every 150 ms.
    void digitarDevagar(const QString& texto) { agora = digitar(janela(), agora, texto, 150) + 1000; }
    QObject* aviso() const { return tela->telaAtual()->findChild<QObject*>(u"avisoLeitura"_qs); }
    QString textoAviso() const { return texto(u"textoAvisoLeitura"_qs); }
    // The number of the marked row on the page on display, empty when none is marked there.
    QString linhaMarcada() const
    {
        for (int linha = 0; linha < 10; ++linha)
            if (QQuickItem* c = celula(linha, 0); c && c->property("lida").toBool())
                return c->property("display").toString();
        return {};
    }
    bool abrirLista()
    {
        return abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs) && esperarLinhas() &&
               ApoioTeclado::ativar(janela());
    }
    bool focarBusca() const
    {
        tela->item(u"campoBusca"_qs)->forceActiveFocus();
        return QTest::qWaitFor([&] { return tela->item(u"campoBusca"_qs)->hasActiveFocus(); });
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLeitura::materiais())));
        PreferenciasLeitor::instancia()->setIntervaloMs(50);
    }
    void cleanup() { tela.reset(); }

    // The search field has the focus: the code goes to the list, the field stays empty, and the
    // row shows marked on its page; Enter then opens it.
    void leituraMarcaALinhaEEnterAbre()
    {
        QVERIFY(abrirLista());
        QVERIFY(focarBusca());
        QSignalSpy concluida(logica(), SIGNAL(leituraConcluida(bool, QString)));
        ler(u"REF-25"_qs);
        QCOMPARE(concluida.size(), 1);
        QTRY_COMPARE(linhaMarcada(), u"25"_qs);
        QCOMPARE(texto(u"intervaloPagina"_qs), u"21–30 de 30"_qs);
        QCOMPARE(texto(u"campoBusca"_qs), QString());
        QTRY_VERIFY(aviso()->property("opened").toBool());
        QVERIFY(aviso()->property("acerto").toBool());
        QCOMPARE(textoAviso(), u"Código lido: REF-25. Leia de novo ou tecle Enter para abrir."_qs);

        teclaEm(janela(), agora, Qt::Key_Return, u"\r"_qs);
        QVERIFY(tela->esperarTela(u"EstoquePersistePage"_qs));
        QCOMPARE(tela->item(u"campoMaterial"_qs)->property("texto").toString(), u"25"_qs);
    }

    // Tab as the end key; the same code read again opens the form.
    void segundaLeituraAbre()
    {
        QVERIFY(abrirLista());
        ler(u"7"_qs, Qt::Key_Tab); // one character is no read
        QCOMPARE(linhaMarcada(), QString());
        ler(u"REF-7"_qs, Qt::Key_Tab);
        QTRY_COMPARE(linhaMarcada(), u"7"_qs);
        ler(u"REF-7"_qs, Qt::Key_Tab);
        QVERIFY(tela->esperarTela(u"EstoquePersistePage"_qs));
        QCOMPARE(tela->item(u"campoMaterial"_qs)->property("texto").toString(), u"7"_qs);
    }

    // A GS1 code with its group separator finds the material whose extra code holds its GTIN.
    void separadorDeGrupo()
    {
        QVERIFY(abrirLista());
        ler(u"0107891234567895"_qs + gs + u"10L1"_qs + gs + u"3712"_qs);
        QTRY_COMPARE(linhaMarcada(), u"12"_qs);
        QCOMPARE(textoAviso(), u"Código lido: (01)07891234567895(10)L1(37)12. Leia de novo ou tecle Enter "
                               "para abrir."_qs);
    }

    // An unknown code: a red notice, and nothing marked, nothing moved.
    void codigoDesconhecido()
    {
        QVERIFY(abrirLista());
        QVERIFY(tela->clicar(u"proximaPagina"_qs));
        QTRY_COMPARE(texto(u"intervaloPagina"_qs), u"11–20 de 30"_qs);
        ler(u"99999"_qs);
        QTRY_VERIFY(aviso()->property("opened").toBool());
        QVERIFY(!aviso()->property("acerto").toBool());
        QCOMPARE(textoAviso(), u"Código não encontrado: 99999"_qs);
        QCOMPARE(texto(u"intervaloPagina"_qs), u"11–20 de 30"_qs);
        QCOMPARE(linhaMarcada(), QString());
    }

    // A person, slow, or fast but short, or a burst too slow at its end: every key reaches the
    // search field in its order, and no read happens.
    void pessoaDigitaNoCampo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("fim"); // ms from the last character to Enter; 0 for no Enter
        QTest::newRow("devagar") << u"Aço-1"_qs << 150 << 0;
        QTest::newRow("rápida mas curta, com Enter") << u"ab1"_qs << 10 << 10;
        QTest::newRow("rápida e longa, Enter tardio") << u"abcd12"_qs << 10 << 200;
        QTest::newRow("rápida e longa, sem fim") << u"xyz123"_qs << 10 << 0;
    }
    void pessoaDigitaNoCampo()
    {
        QFETCH(QString, texto);
        QFETCH(int, passo);
        QFETCH(int, fim);
        QVERIFY(abrirLista());
        QVERIFY(focarBusca());
        QSignalSpy concluida(logica(), SIGNAL(leituraConcluida(bool, QString)));
        const ulong ultimo = digitar(janela(), agora, texto, passo);
        if (fim > 0)
            teclaEm(janela(), ultimo + ulong(fim), Qt::Key_Return, u"\r"_qs);
        agora = ultimo + 1000;
        QTRY_COMPARE(this->texto(u"campoBusca"_qs), texto);
        QCOMPARE(concluida.size(), 0);
    }

    // A dead key and its letter reach the field as one input method commit, past the window's
    // keys: the keys held before it go first, so that "AÇÃO" stays in its order.
    void acentoPorTeclaMortaNaOrdem()
    {
        QVERIFY(abrirLista());
        QVERIFY(focarBusca());
        agora = digitar(janela(), agora, u"AÇ"_qs, 150) + 150;
        QInputMethodEvent composto;
        composto.setCommitString(u"Ã"_qs);
        QCoreApplication::sendEvent(janela()->focusObject(), &composto);
        digitarDevagar(u"O"_qs);
        QTRY_COMPARE(texto(u"campoBusca"_qs), u"AÇÃO"_qs);
    }

    // A scanner set slower than the default reads once the preference allows for it.
    void leitorLentoPelaPreferencia()
    {
        QVERIFY(abrirLista());
        QVERIFY(focarBusca());
        const ulong ultimo = digitar(janela(), agora, u"REF-3"_qs, 90);
        teclaEm(janela(), ultimo + 90, Qt::Key_Return, u"\r"_qs);
        agora = ultimo + 1000;
        QTRY_COMPARE(texto(u"campoBusca"_qs), u"REF-3"_qs);
        QCOMPARE(linhaMarcada(), QString());

        QMetaObject::invokeMethod(logica(), "buscar", Q_ARG(QString, QString()));
        QCOMPARE(texto(u"campoBusca"_qs), QString());
        PreferenciasLeitor::instancia()->setIntervaloMs(120);
        QTRY_COMPARE(tela->item(u"leitorTeclado"_qs)->property("intervaloMaximoMs").toInt(), 120);
        const ulong outro = digitar(janela(), agora, u"REF-3"_qs, 90);
        teclaEm(janela(), outro + 90, Qt::Key_Return, u"\r"_qs);
        agora = outro + 1000;
        QTRY_COMPARE(linhaMarcada(), u"3"_qs);
        QCOMPARE(texto(u"campoBusca"_qs), QString());
    }

    // The quantity field has the cursor: reading the form's material counts, another material
    // changes nothing, and a person's digits still reach the field.
    void contagemNoFormulario()
    {
        QVERIFY(abrirLista());
        ler(u"7891234567895"_qs);
        QTRY_COMPARE(linhaMarcada(), u"12"_qs);
        ler(u"7891234567895"_qs);
        QVERIFY(tela->esperarTela(u"EstoquePersistePage"_qs));
        QVERIFY(esperarCursorEm(u"campoQuantidade"_qs));
        QQuickItem* entrada = tela->item(u"entrada"_qs, tela->item(u"campoQuantidade"_qs));

        ler(u"7891234567895"_qs);
        ler(u"]C10107891234567895"_qs);
        QTRY_COMPARE(entrada->property("text").toString(), u"2,00"_qs);
        QCOMPARE(logica()->property("quantidade").toDouble(), 2.0);
        QCOMPARE(textoAviso(), u"Qtde Lançamento: 2,00 (+1,00)"_qs);

        ler(u"REF-13"_qs);
        QTRY_COMPARE(textoAviso(), u"Código de outro material: REF-13. A quantidade não mudou."_qs);
        QVERIFY(!aviso()->property("acerto").toBool());
        QCOMPARE(entrada->property("text").toString(), u"2,00"_qs);

        digitarDevagar(u"5"_qs);
        QTRY_COMPARE(entrada->property("text").toString(), u"20,05"_qs);
        QCOMPARE(logica()->property("quantidade").toDouble(), 20.05);
    }
};

NORVAK_TEST_MAIN(TesteLeitorTeclado)
#include "tst_leitor_teclado.moc"
