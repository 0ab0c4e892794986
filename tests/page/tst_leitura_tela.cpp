// The camera view on the real list screen under Xvfb, where there is no camera: "Escanear" at phone
// size opens it and it says in words that there is no camera; a frame pushed into its VideoOutput's
// sink is read and handed to the list as a scanner's code, which marks its row; at desktop size, without a
// camera, there is no "Escanear". The labels' choice offers both sheets.
#include "apoio/apoio_teste.h"
#include "apoio_telas.h"
#include "quadro_video.h"

#include "amostras_leitura.h"
#include "codigos/camera_leitura.h"
#include "leitor/apoio_leitura.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>

class TesteLeituraTela : public QObject, ApoioTelas {
    Q_OBJECT

    bool abrirLista(int largura)
    {
        return abrir(u"/estoquelista"_qs, u"EstoqueListaPage"_qs, u"111"_qs,
                     {{u"width"_qs, largura}, {u"height"_qs, 800}}) &&
               esperarLinhas();
    }

    // The number of the marked row on the page on display, empty when none is marked there.
    QString linhaMarcada() const
    {
        for (int linha = 0; linha < 10; ++linha)
            if (QQuickItem* c = celula(linha, 0); c && c->property("lida").toBool())
                return c->property("display").toString();
        return {};
    }

    // Popups live in the window's overlay, outside the page.
    QQuickItem* noOverlay(const QString& nome) const
    {
        return tela->item(nome, tela->window()->contentItem());
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLeitura::materiais())));
    }
    void cleanup() { tela.reset(); }

    void semCameraNoTelefoneDizEmPalavrasELeQuadros()
    {
        QVERIFY(abrirLista(400));
        QQuickItem* visor = tela->item(u"visorLeitura"_qs);
        QVERIFY(visor);
        QVERIFY(!visor->isVisible());
        QVERIFY(tela->clicar(u"botaoEscanear"_qs));
        QTRY_VERIFY(visor->isVisible());
        QTRY_COMPARE(texto(u"situacaoCamera"_qs), CameraLeitura::textoSemCamera());
        QVERIFY(tela->item(u"situacaoCamera"_qs)->isVisible());
        QVERIFY(!tela->item(u"botaoLanterna"_qs)->isVisible());

        // A frame in the view's own sink: read, shown, and handed to the list, which marks material 12,
        // whose extra code is the EAN-13 read.
        QSignalSpy concluida(logica(), SIGNAL(leituraConcluida(bool, QString)));
        auto* sink = tela->item(u"saidaVideo"_qs)->property("videoSink").value<QVideoSink*>();
        QVERIFY(sink);
        ParametrosFoto foto;
        std::mt19937 aleatorio(3);
        sink->setVideoFrame(quadroDeVideo(
            fotografarCodigo(CodigoBarras::codificar(ZXing::BarcodeFormat::EAN13, u"789123456789"_qs), foto,
                             aleatorio),
            QVideoFrameFormat::Format_NV12));
        QTRY_COMPARE(texto(u"ultimoLido"_qs), u"Lido: 7891234567895"_qs);
        QTRY_COMPARE(concluida.size(), 1);
        QVERIFY(concluida.first().first().toBool());
        QTRY_COMPARE(linhaMarcada(), u"12"_qs);

        QVERIFY(tela->clicar(u"fecharCamera"_qs));
        QTRY_VERIFY(!visor->isVisible());
    }

    void semCameraNoDesktopNaoHaEscanear()
    {
        QVERIFY(abrirLista(1280));
        QQuickItem* botao = tela->item(u"botaoEscanear"_qs);
        QVERIFY(!botao || !botao->isVisible());
    }

    void escolhaDeEtiquetasOfereceAsDuasFolhas()
    {
        QVERIFY(abrirLista(1280));
        QMetaObject::invokeMethod(tela->telaAtual(), "escolherRelatorio");
        auto* menu = tela->telaAtual()->findChild<QObject*>(u"menuRelatorio"_qs);
        QTRY_VERIFY(menu->property("opened").toBool());
        QTRY_VERIFY(noOverlay(u"relatorioEtiquetas"_qs) && noOverlay(u"relatorioEtiquetas"_qs)->isVisible());
        QVERIFY(TelaTeste::clicarItem(noOverlay(u"relatorioEtiquetas"_qs)));
        auto* escolha = tela->telaAtual()->findChild<QObject*>(u"escolhaEtiquetas"_qs);
        QVERIFY(escolha);
        QTRY_VERIFY(escolha->property("opened").toBool());
        QTRY_VERIFY(noOverlay(u"modeloEtiqueta1"_qs) && noOverlay(u"modeloEtiqueta1"_qs)->isVisible());
        QCOMPARE(noOverlay(u"modeloEtiqueta0"_qs)->property("text").toString(),
                 u"3 × 8 — 24 por folha (70 × 37 mm)"_qs);
        QCOMPARE(noOverlay(u"modeloEtiqueta1"_qs)->property("text").toString(),
                 u"2 × 7 — 14 por folha (99,1 × 38,1 mm)"_qs);
        QVERIFY(noOverlay(u"modeloEtiqueta0"_qs)->property("checked").toBool());
    }
};

NORVAK_TEST_MAIN(TesteLeituraTela)
#include "tst_leitura_tela.moc"
