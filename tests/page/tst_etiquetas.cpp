// The labels of a list: the PDF rendered with pdftoppm and every label read back with zxing-cpp (its
// QR code and its linear code, Code 128 of the material or EAN-13 of a valid GTIN-13 extra code), in
// the order the rows are shown, on both sheets; and the list logic's labels of a searched, sorted list.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "codigos/codigo_barras.h"
#include "codigos/escritor_etiquetas.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/material_data_source.h"
#include "page/expedicao/despachar_pedido_lista_page_logica.h"
#include "page/relatorio/geracao_relatorio.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <ZXing/ReadBarcode.h>

using ApoioLista::material;

namespace {
constexpr int dpi = 300;

// What one label reads back as: its QR code and its linear code.
struct Lida {
    QString qr;
    QString linear;
    bool operator==(const Lida&) const = default;
};

// The pages of a PDF as pictures.
QList<QImage> renderizar(const QString& pdf, const QString& pasta)
{
    QProcess pdftoppm;
    pdftoppm.start(u"pdftoppm"_qs, {u"-r"_qs, QString::number(dpi), u"-gray"_qs, u"-png"_qs, pdf,
                                    QDir(pasta).filePath(u"pagina"_qs)});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> paginas;
    for (const QString& nome : QDir(pasta).entryList({u"pagina*.png"_qs}, QDir::Files, QDir::Name))
        paginas.append(QImage(QDir(pasta).filePath(nome)).convertToFormat(QImage::Format_Grayscale8));
    return paginas;
}

// Every label of every page, in sheet order, read by zxing-cpp from its own area.
QList<Lida> lerEtiquetas(const QList<QImage>& paginas, const ModeloEtiqueta& modelo, int quantas)
{
    QList<Lida> lidas;
    for (int i = 0; i < quantas; ++i) {
        const QImage& pagina = paginas.value(i / modelo.porFolha());
        const QRectF area = EscritorEtiquetas::areaEtiqueta(modelo, i % modelo.porFolha());
        const QImage etiqueta =
            pagina.copy(QRectF(area.topLeft() * dpi / 72, area.size() * dpi / 72).toRect());
        const ZXing::ImageView vista(etiqueta.constBits(), etiqueta.width(), etiqueta.height(),
                                     ZXing::ImageFormat::Lum, int(etiqueta.bytesPerLine()));
        Lida lida;
        for (const ZXing::Result& r :
             ZXing::ReadBarcodes(vista, ZXing::DecodeHints().setTryDownscale(false))) {
            if (r.format() == ZXing::BarcodeFormat::QRCode)
                lida.qr = QString::fromStdString(r.text());
            else
                lida.linear = QString::fromStdString(r.text());
        }
        lidas.append(lida);
    }
    return lidas;
}

// Codes with and without a GTIN-13: a valid one (EAN-13), one with a wrong check digit and one too
// short (Code 128 of the material), and none.
QList<EstoqueModel> materiais()
{
    QList<EstoqueModel> lista;
    const QStringList extras{u"7891234567895"_qs, u"7891234567890"_qs, u"78912345"_qs, QString()};
    for (int i = 1; i <= 30; ++i)
        lista.append(
            material(1000 + i * 37, i, 0,
                     u"CHAPA DE AÇO CARBONO LAMINADA A FRIO %1 MM COM TRATAMENTO ANTICORROSIVO"_qs.arg(i),
                     i % 2 ? u"KG"_qs : u"UN"_qs, extras[i % extras.size()]));
    return lista;
}

Lida esperada(const EstoqueModel& m)
{
    const QString codigo = QString::number(*m.material);
    const QString extra = m.texto(m.codextra);
    return {codigo, CodigoBarras::ehGtin13(extra) ? extra : codigo};
}
} // namespace

class TesteEtiquetas : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

private slots:
    void initTestCase() { QVERIFY(!QStandardPaths::findExecutable(u"pdftoppm"_qs).isEmpty()); }

    void gtin13()
    {
        QVERIFY(CodigoBarras::ehGtin13(u"7891234567895"_qs));
        QVERIFY(!CodigoBarras::ehGtin13(u"7891234567890"_qs));
        QVERIFY(!CodigoBarras::ehGtin13(u"789123456789"_qs));
        QVERIFY(!CodigoBarras::ehGtin13(u"78912345678a5"_qs));
        QVERIFY(!CodigoBarras::ehGtin13(QString()));
    }

    // Every row's label, on each sheet, read back with its codes, in the rows' order on screen.
    void cadaEtiquetaVoltaComSeusCodigos_data()
    {
        QTest::addColumn<int>("modelo");
        for (int i = 0; i < ModeloEtiqueta::modelos().size(); ++i)
            QTest::newRow(qPrintable(ModeloEtiqueta::modelos()[i].nome)) << i;
    }
    void cadaEtiquetaVoltaComSeusCodigos()
    {
        QFETCH(int, modelo);
        const ModeloEtiqueta& folha = ModeloEtiqueta::modelos()[modelo];
        MaterialDataSource fonte(materiais());
        fonte.sort(0, Qt::DescendingOrder);
        GeracaoRelatorio relatorio;
        QTemporaryDir destino;
        relatorio.setPastaDestino(destino.path());
        QSignalSpy concluido(&relatorio, &GeracaoRelatorio::concluido);
        QVERIFY(relatorio.iniciar(
            GeracaoRelatorio::Etiquetas, &fonte,
            {u"Etiquetas"_qs, u"etiquetas"_qs, {}, {}, folha, MaterialDataSource::camposEtiqueta()}));
        QVERIFY(concluido.wait(60000));
        const QList<QImage> paginas = renderizar(concluido[0][0].toString(), destino.path());
        QCOMPARE(paginas.size(), (30 + folha.porFolha() - 1) / folha.porFolha());

        QList<Lida> esperadas;
        for (const EstoqueModel& m : fonte.lista())
            esperadas.append(esperada(m));
        QCOMPARE(lerEtiquetas(paginas, folha, 30), esperadas);
    }

    // The list logic makes the labels of the rows on display: searched and sorted, named after the
    // list; a list of orders offers none.
    void etiquetasDaTelaDeLista()
    {
        ServidorHttpTeste servidor;
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        QList<EstoqueModel> lista = materiais();
        servidor.responder(RespostaRoteirizada::http(200, "application/json; charset=utf-8",
                                                     ApoioLista::respostaJson(lista)));
        EstoqueListaPageLogica tela;
        tela.setConexao(conexao.get());
        tela.relatorio()->setPastaDestino(pasta.path());
        QVERIFY(tela.temEtiquetas());
        QCOMPARE(tela.modelosEtiqueta().size(), 2);
        tela.refrescarTela();
        QTRY_VERIFY(tela.fonteDados());
        tela.buscar(u"UN"_qs);
        QTRY_VERIFY(!tela.fonteDados()->preparandoBusca());
        tela.ordenar(0, false);
        QSignalSpy concluido(tela.relatorio(), &GeracaoRelatorio::concluido);
        QVERIFY(!tela.gerarEtiquetas(2));
        QVERIFY(tela.gerarEtiquetas(1));
        QVERIFY(concluido.wait(60000));
        const QString caminho = concluido[0][0].toString();
        QVERIFY(QFileInfo(caminho).fileName().startsWith(u"etiquetas-estoque-"_qs));

        // The rows with the unit UN (even positions), highest code first.
        QList<Lida> esperadas;
        for (int i = 30; i >= 1; --i)
            if (i % 2 == 0)
                esperadas.append(esperada(lista[i - 1]));
        QTemporaryDir paginas;
        QCOMPARE(lerEtiquetas(renderizar(caminho, paginas.path()), ModeloEtiqueta::modelos()[1], 15),
                 esperadas);

        DespacharPedidoListaPageLogica pedidos;
        pedidos.setConexao(conexao.get());
        QVERIFY(!pedidos.temEtiquetas());
        QVERIFY(!pedidos.gerarEtiquetas(0));
    }
};

NORVAK_TEST_MAIN(TesteEtiquetas)
#include "tst_etiquetas.moc"
