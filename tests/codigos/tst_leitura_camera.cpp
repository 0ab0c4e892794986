// Reading codes from camera frames without a camera: codes of every stock format drawn with zxing-cpp's
// writer, photographed (turned, tilted, out of focus, noisy) and pushed as frames of each pixel format
// through a QVideoSink; GS1 codes as a scanner sends them; the wait before the same code again; the
// newest frame winning while the reader is busy; and a generated video played through QMediaPlayer.
#include "amostras_leitura.h"
#include "apoio/apoio_teste.h"
#include "quadro_video.h"

#include "codigos/camera_leitura.h"
#include "codigos/codigo_barras.h"
#include "codigos/decodificador_quadro.h"
#include "codigos/escolha_formato_camera.h"
#include "codigos/leitor_codigos.h"

#include <QApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

Q_DECLARE_METATYPE(ZXing::BarcodeFormat)
Q_DECLARE_METATYPE(QVideoFrameFormat::PixelFormat)
Q_DECLARE_METATYPE(FormatoCamera)

namespace {
using ZXing::BarcodeFormat;
using Pixel = QVideoFrameFormat::PixelFormat;

// A code held at an angle and tilted, slightly out of focus and noisy, in a 640 x 480 frame.
QImage foto(const CodigoBarras& codigo, qreal angulo = 8)
{
    ParametrosFoto p;
    p.quadro = QSize(640, 480);
    p.modulo = codigo.linear() ? 480.0 / (codigo.colunas() + 20) : 200.0 / (codigo.linhas() + 8);
    p.angulo = angulo;
    p.inclinacao = 15;
    p.eixoInclinacao = 30;
    p.desfoque = 0.6;
    p.ruido = 3;
    p.sombra = 0.2;
    std::mt19937 aleatorio(7);
    return fotografarCodigo(codigo, p, aleatorio);
}

QImage foto(BarcodeFormat formato, const QString& conteudo)
{
    return foto(CodigoBarras::codificar(formato, conteudo));
}

// The codes a reader says for these frames, pushed one after the other into its sink as a camera
// would, each once the reader has finished the one before.
QStringList lerQuadros(const QList<QVideoFrame>& quadros)
{
    QVideoSink sink;
    LeitorCodigos leitor;
    leitor.setVideoSink(&sink);
    QSignalSpy lidos(&leitor, &LeitorCodigos::codigoLido);
    QSignalSpy quadrosLidos(&leitor, &LeitorCodigos::quadroLido);
    for (const QVideoFrame& q : quadros) {
        const qsizetype antes = quadrosLidos.size();
        sink.setVideoFrame(q);
        if (!QTest::qWaitFor([&] { return quadrosLidos.size() > antes; }, 10000))
            return {u"<quadro não lido>"_qs};
    }
    QStringList textos;
    for (const auto& sinal : lidos)
        textos.append(sinal[0].toString());
    return textos;
}

// A GS1 element string as zint writes it in a symbology (71 DataMatrix, 58 QR), as a picture.
QImage gs1DoZint(int simbologia, const QString& dados, const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(u"gs1-%1.png"_qs.arg(simbologia));
    QProcess zint;
    zint.start(u"zint"_qs, {u"-b"_qs, QString::number(simbologia), u"--gs1"_qs, u"--scale=3"_qs, u"-d"_qs,
                            dados, u"-o"_qs, arquivo});
    if (!zint.waitForFinished(30000) || zint.exitCode() != 0)
        return {};
    // zint leaves no quiet zone around a 2D symbol: the label's white around it.
    const QImage simbolo(arquivo);
    QImage etiqueta(simbolo.size() + QSize(60, 60), QImage::Format_RGB32);
    etiqueta.fill(Qt::white);
    QPainter(&etiqueta).drawImage(30, 30, simbolo);
    QImage quadro(640, 480, QImage::Format_RGB32);
    quadro.fill(QColor(90, 90, 90));
    QPainter(&quadro).drawImage((640 - etiqueta.width()) / 2, (480 - etiqueta.height()) / 2, etiqueta);
    return quadro;
}
} // namespace

class TesteLeituraCamera : public QObject {
    Q_OBJECT

private slots:
    // Every stock format, each in turn in every pixel format a camera gives: the Y plane of the YUV
    // formats read where it lies, the RGB formats in their byte order.
    void cadaFormatoEmCadaPixel_data()
    {
        QTest::addColumn<BarcodeFormat>("formato");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QString>("esperado");
        const QList<std::tuple<BarcodeFormat, QString, QString>> codigos{
            {BarcodeFormat::EAN13, u"789123456789"_qs, u"7891234567895"_qs},
            {BarcodeFormat::EAN8, u"9638507"_qs, u"96385074"_qs},
            {BarcodeFormat::UPCA, u"03600029145"_qs, u"036000291452"_qs},
            {BarcodeFormat::UPCE, u"0123456"_qs, u"01234565"_qs},
            {BarcodeFormat::Code128, u"MAT-1042/b"_qs, u"MAT-1042/b"_qs},
            {BarcodeFormat::Code39, u"PALETE 77"_qs, u"PALETE 77"_qs},
            {BarcodeFormat::ITF, u"17891234567892"_qs, u"17891234567892"_qs},
            {BarcodeFormat::QRCode, u"1042"_qs, u"1042"_qs},
            {BarcodeFormat::DataMatrix, u"LOTE-2024-03"_qs, u"LOTE-2024-03"_qs},
        };
        for (const auto& [formato, conteudo, esperado] : codigos)
            QTest::newRow(ZXing::ToString(formato)) << formato << conteudo << esperado;
    }
    void cadaFormatoEmCadaPixel()
    {
        QFETCH(BarcodeFormat, formato);
        QFETCH(QString, conteudo);
        QFETCH(QString, esperado);
        const QImage imagem = foto(formato, conteudo);
        const QList<Pixel> pixels{Pixel::Format_NV12,     Pixel::Format_NV21,     Pixel::Format_YUV420P,
                                  Pixel::Format_YV12,     Pixel::Format_YUYV,     Pixel::Format_UYVY,
                                  Pixel::Format_BGRA8888, Pixel::Format_XRGB8888, Pixel::Format_RGBA8888};
        for (Pixel pixel : pixels) {
            const QVideoFrame quadro = quadroDeVideo(imagem, pixel);
            QVERIFY(quadro.isValid());
            QCOMPARE(lerQuadros({quadro}), QStringList{esperado});
        }
    }

    // GS1 content goes down as a scanner sends it: the symbology identifier in front, the fields
    // separated by the group separator.
    // A phone held upright: its sensor is mounted sideways, so the code lies turned a quarter in the
    // landscape frame, in the formats a phone's V4L2 camera gives.
    void telefoneDeEmPe()
    {
        for (const qreal angulo : {90.0, 270.0}) {
            const QImage imagem =
                foto(CodigoBarras::codificar(BarcodeFormat::EAN13, u"789123456789"_qs), angulo);
            for (Pixel pixel : {Pixel::Format_NV12, Pixel::Format_YUYV})
                QCOMPARE(lerQuadros({quadroDeVideo(imagem, pixel)}), QStringList{u"7891234567895"_qs});
        }
    }

    // The format asked of a camera: about 1280 x 720, fast enough, read without conversion.
    void formatoDaCamera_data()
    {
        QTest::addColumn<QList<FormatoCamera>>("formatos");
        QTest::addColumn<int>("escolhido");
        QTest::newRow("telefone: o sensor inteiro é lento")
            << QList<FormatoCamera>{{{3264, 2448}, 15, Pixel::Format_NV12},
                                    {{1920, 1080}, 30, Pixel::Format_NV12},
                                    {{1280, 720}, 30, Pixel::Format_NV12},
                                    {{640, 480}, 30, Pixel::Format_NV12}}
            << 2;
        QTest::newRow("webcam: 720p em YUYV é lento, em MJPEG precisa de conversão")
            << QList<FormatoCamera>{{{1280, 720}, 10, Pixel::Format_YUYV},
                                    {{640, 480}, 30, Pixel::Format_YUYV},
                                    {{1280, 720}, 30, Pixel::Format_Jpeg}}
            << 1;
        QTest::newRow("só MJPEG") << QList<FormatoCamera>{{{640, 480}, 30, Pixel::Format_Jpeg},
                                                          {{1280, 720}, 30, Pixel::Format_Jpeg}}
                                  << 1;
        QTest::newRow("nenhum formato dito") << QList<FormatoCamera>{} << -1;
    }
    void formatoDaCamera()
    {
        QFETCH(QList<FormatoCamera>, formatos);
        QFETCH(int, escolhido);
        QCOMPARE(EscolhaFormatoCamera::escolher(formatos), escolhido);
    }

    void gs1ComoLeitor()
    {
        QTemporaryDir pasta;
        const QString separador(QChar(0x1D));
        const QString campos = u"010789123456789510LOTE1"_qs + separador + u"17260101"_qs;
        // GS1-128 from zxing-cpp's writer: ñ stands for FNC1.
        const QImage gs1128 = foto(BarcodeFormat::Code128, QChar(0xF1) + u"010789123456789510LOTE1"_qs +
                                                               QChar(0xF1) + u"17260101"_qs);
        const QString elementos = u"[01]07891234567895[10]LOTE1[17]260101"_qs;
        const QImage dataMatrix = gs1DoZint(71, elementos, pasta.path());
        const QImage qr = gs1DoZint(58, elementos, pasta.path());
        QVERIFY2(!dataMatrix.isNull() && !qr.isNull(), "zint não gerou os códigos GS1");
        QCOMPARE(lerQuadros({quadroDeVideo(gs1128, Pixel::Format_NV12),
                             quadroDeVideo(dataMatrix, Pixel::Format_NV12),
                             quadroDeVideo(qr, Pixel::Format_BGRA8888)}),
                 (QStringList{u"]C1"_qs + campos, u"]d2"_qs + campos, u"]Q3"_qs + campos}));
    }

    // The same code held in view is said once, and again once 1.5 s have gone by; another code at once.
    void mesmoCodigoEsperaUmSegundoEMeio()
    {
        const QImage a = foto(BarcodeFormat::QRCode, u"A-1"_qs);
        const QImage b = foto(BarcodeFormat::QRCode, u"B-2"_qs);
        QVideoSink sink;
        LeitorCodigos leitor;
        qint64 agora = 10000;
        leitor.setRelogio([&] { return agora; });
        leitor.setVideoSink(&sink);
        QSignalSpy lidos(&leitor, &LeitorCodigos::codigoLido);
        QSignalSpy quadros(&leitor, &LeitorCodigos::quadroLido);
        // A new frame each time, as a camera sends: the sink ignores the frame it already holds.
        const auto empurrar = [&](const QImage& imagem, qint64 momento) {
            agora = momento;
            const qsizetype antes = quadros.size();
            sink.setVideoFrame(quadroDeVideo(imagem, Pixel::Format_NV12));
            return QTest::qWaitFor([&] { return quadros.size() > antes; }, 10000);
        };
        QVERIFY(empurrar(a, 10000));
        QVERIFY(empurrar(a, 10400));
        QVERIFY(empurrar(b, 10500));
        QVERIFY(empurrar(a, 11499));
        QVERIFY(empurrar(a, 11500));
        QStringList textos;
        for (const auto& s : lidos)
            textos.append(s[0].toString());
        QCOMPARE(textos, (QStringList{u"A-1"_qs, u"B-2"_qs, u"A-1"_qs}));
    }

    // Frames that come while one is read: only the newest waits, the ones before it are skipped.
    void quadroMaisNovoVence()
    {
        QVideoSink sink;
        LeitorCodigos leitor;
        leitor.setVideoSink(&sink);
        QSignalSpy lidos(&leitor, &LeitorCodigos::codigoLido);
        const QStringList codigos{u"P-1"_qs, u"P-2"_qs, u"P-3"_qs, u"P-4"_qs};
        QList<QVideoFrame> quadros;
        for (const QString& c : codigos)
            quadros.append(quadroDeVideo(foto(BarcodeFormat::QRCode, c), Pixel::Format_NV12));
        // All four before the event loop turns: the first is being read when the others arrive.
        for (const QVideoFrame& q : quadros)
            sink.setVideoFrame(q);
        QTRY_COMPARE_WITH_TIMEOUT(leitor.quadrosLidos(), 2, 10000);
        QCOMPARE(leitor.quadrosPulados(), 2);
        QCOMPARE(lidos.size(), 2);
        QCOMPARE(lidos[0][0].toString(), u"P-1"_qs);
        QCOMPARE(lidos[1][0].toString(), u"P-4"_qs);
    }

    // A view that is not on screen reads nothing, and drops the frame that waited.
    void inativoNaoLe()
    {
        QVideoSink sink;
        LeitorCodigos leitor;
        leitor.setVideoSink(&sink);
        leitor.setAtivo(false);
        QSignalSpy quadros(&leitor, &LeitorCodigos::quadroLido);
        sink.setVideoFrame(quadroDeVideo(foto(BarcodeFormat::QRCode, u"X"_qs), Pixel::Format_NV12));
        // A frame read after it shows the first was never taken.
        leitor.setAtivo(true);
        sink.setVideoFrame(quadroDeVideo(foto(BarcodeFormat::QRCode, u"Y"_qs), Pixel::Format_NV12));
        QVERIFY(quadros.wait(10000));
        QCOMPARE(leitor.quadrosLidos(), 1);
    }

    // A short clip made by ffmpeg from generated pictures, played by QMediaPlayer into the sink the
    // reader watches: its three codes, in order, each once.
    void videoGeradoTocadoNoLeitor()
    {
        QVERIFY(!QStandardPaths::findExecutable(u"ffmpeg"_qs).isEmpty());
        QTemporaryDir pasta;
        const QStringList codigos{u"7891234567895"_qs, u"MAT-2048"_qs, u"17891234567892"_qs};
        const QList<std::pair<BarcodeFormat, QString>> conteudos{{BarcodeFormat::EAN13, u"789123456789"_qs},
                                                                 {BarcodeFormat::Code128, u"MAT-2048"_qs},
                                                                 {BarcodeFormat::ITF, u"17891234567892"_qs}};
        QImage vazio(640, 480, QImage::Format_RGB32);
        vazio.fill(QColor(90, 90, 90));
        int n = 0;
        const auto gravar = [&](const QImage& imagem, int vezes) {
            for (int i = 0; i < vezes; ++i)
                imagem.save(QDir(pasta.path()).filePath(u"q%1.png"_qs.arg(n++, 3, 10, QChar(u'0'))));
        };
        gravar(vazio, 3);
        for (const auto& [formato, conteudo] : conteudos) {
            gravar(foto(formato, conteudo), 8);
            gravar(vazio, 3);
        }
        const QString video = QDir(pasta.path()).filePath(u"leitura.avi"_qs);
        QProcess ffmpeg;
        ffmpeg.start(u"ffmpeg"_qs, {u"-v"_qs, u"error"_qs, u"-framerate"_qs, u"10"_qs, u"-i"_qs,
                                    QDir(pasta.path()).filePath(u"q%03d.png"_qs), u"-c:v"_qs, u"mjpeg"_qs,
                                    u"-q:v"_qs, u"2"_qs, u"-pix_fmt"_qs, u"yuvj420p"_qs, video});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());

        QVideoSink sink;
        LeitorCodigos leitor;
        leitor.setVideoSink(&sink);
        QSignalSpy lidos(&leitor, &LeitorCodigos::codigoLido);
        QMediaPlayer tocador;
        tocador.setVideoSink(&sink);
        QSignalSpy estado(&tocador, &QMediaPlayer::mediaStatusChanged);
        tocador.setSource(QUrl::fromLocalFile(video));
        tocador.play();
        QTRY_VERIFY_WITH_TIMEOUT(tocador.mediaStatus() == QMediaPlayer::EndOfMedia ||
                                     tocador.error() != QMediaPlayer::NoError,
                                 30000);
        QCOMPARE(tocador.error(), QMediaPlayer::NoError);
        QTRY_COMPARE_WITH_TIMEOUT(lidos.size(), 3, 10000);
        QStringList textos;
        for (const auto& s : lidos)
            textos.append(s[0].toString());
        QCOMPARE(textos, codigos);
    }

    // With no camera here, the view's camera says so in words and offers no torch.
    void semCameraDizEmPalavras()
    {
        CameraLeitura camera;
        QVERIFY(!camera.temCamera());
        camera.setLigada(true);
        QCOMPARE(camera.situacao(), CameraLeitura::textoSemCamera());
        QVERIFY(!camera.ativa());
        QVERIFY(!camera.temLanterna());
        camera.alternarLanterna();
        QVERIFY(!camera.lanternaLigada());
    }
};

NORVAK_TEST_MAIN(TesteLeituraCamera)
#include "tst_leitura_camera.moc"
