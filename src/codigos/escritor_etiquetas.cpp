/*
 * Turns each row into one label of an A4 PDF. The constructor sets up the page and starts the
 * painter, escreverLinha places labels by the count in m_escritas and opens sheets as they fill,
 * and concluir closes the document. Lengths come in millimetres and are drawn in points. The first
 * failure stays in m_erro: later rows are then ignored and concluir answers false. The device is
 * only borrowed and must outlive this object, as ending the painter still writes to it.
 */
#include "codigos/escritor_etiquetas.h"

#include "codigos/codigo_barras.h"
#include "infra/categorias_log.h"
#include "page/etiqueta/escritor_etiquetas_modulo.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTextOption>
#include <algorithm>
#include <type_traits>

namespace {
// A point is 1/72 inch and an inch is 25.4 mm, so A4's 210 mm are about 595 points.
constexpr qreal pontosPorMm = 72 / 25.4;
constexpr qreal folga = 2.5 * pontosPorMm;         // inside each label's edge
constexpr qreal moduloMaximo = 0.33 * pontosPorMm; // EAN's nominal module
constexpr int zonaLinear = 10;                     // quiet zone of a linear code, in modules
constexpr int zonaQr = 2;                          // around the QR code, in modules

QRectF mm(QPointF origem, QSizeF tamanho)
{
    return {origem * pontosPorMm, tamanho * pontosPorMm};
}
} // namespace

QRectF EscritorEtiquetas::areaEtiqueta(const ModeloEtiqueta& modelo, int posicaoNaFolha)
{
    // Labels fill the sheet row by row: with 3 columns, position 7 is column 1 of row 2, both
    // counted from zero. The model must have at least one column, or the division fails.
    const int coluna = posicaoNaFolha % modelo.colunas;
    const int linha = posicaoNaFolha / modelo.colunas;
    const QPointF canto(modelo.margemMm.x() + coluna * (modelo.etiquetaMm.width() + modelo.espacoMm.width()),
                        modelo.margemMm.y() +
                            linha * (modelo.etiquetaMm.height() + modelo.espacoMm.height()));
    return mm(canto, modelo.etiquetaMm);
}

EscritorEtiquetas::EscritorEtiquetas(QIODevice& destino, const QString& titulo, ModeloEtiqueta modelo,
                                     CamposEtiqueta campos)
    : m_modelo(std::move(modelo)), m_campos(campos), m_pdf(&destino)
{
    // Resolution and page layout are set before the painter begins, because begin opens the first
    // sheet with whatever is set by then.
    m_pdf.setResolution(72); // the painter works in points
    m_pdf.setTitle(titulo);
    m_pdf.setCreator(u"NORVAK"_qs);
    // The labels are placed from the sheet's own corner: no margins.
    m_pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!m_pintor.begin(&m_pdf))
        m_erro = u"não foi possível começar o PDF"_qs;
    m_fonte = QFont(u"DejaVu Sans"_qs);
}

EscritorEtiquetas::~EscritorEtiquetas()
{
    // The painter is still active here when concluir was not called; ending it writes the rest of
    // the PDF to the device.
    if (m_pintor.isActive())
        m_pintor.end();
}

void EscritorEtiquetas::escreverLinha(const QStringList& celulas, bool)
{
    if (!m_erro.isEmpty())
        return;
    const int naFolha = m_escritas % m_modelo.porFolha();
    // The first sheet is already open from the constructor, so a new one is asked for only when a
    // row needs it. With 24 labels a sheet, row 24 (from zero) opens the second, and a list of
    // exactly 24 rows leaves no blank sheet behind.
    if (m_escritas > 0 && naFolha == 0 && !m_pdf.newPage()) {
        m_erro = u"não foi possível abrir uma nova folha"_qs;
        return;
    }
    desenharEtiqueta(areaEtiqueta(m_modelo, naFolha), celulas);
    ++m_escritas;
}

void EscritorEtiquetas::desenharEtiqueta(const QRectF& area, const QStringList& celulas)
{
    // QStringList::value gives an empty string for a position outside the row, so an absent column
    // leaves its text blank instead of failing.
    const QString material = celulas.value(m_campos.material);
    const QRectF dentro = area.adjusted(folga, folga, -folga, -folga);
    m_pintor.setPen(Qt::black);
    m_pintor.setBrush(Qt::black);

    // The QR code at the right, as tall as the label lets it be.
    const qreal ladoQr = std::min(dentro.height(), dentro.width() * 0.32);
    // On a 70 x 37 mm label the inner area is 65 x 32 mm, so the width decides: the side is 0.32 x
    // 65 = 20.8 mm, centred with 5.6 mm free above and below.
    const QRectF areaQr(dentro.right() - ladoQr, dentro.top() + (dentro.height() - ladoQr) / 2, ladoQr,
                        ladoQr);
    const CodigoBarras qr = CodigoBarras::codificar(ZXing::BarcodeFormat::QRCode, material);
    if (qr.valido() && !material.isEmpty()) {
        // The quiet zone is taken out of the square, not added around it: 21 columns make 25
        // modules, 0.832 mm each in 20.8 mm, and the code is drawn two modules in from every side.
        const qreal modulo = ladoQr / (qr.colunas() + 2 * zonaQr);
        qr.desenhar(m_pintor,
                    areaQr.adjusted(zonaQr * modulo, zonaQr * modulo, -zonaQr * modulo, -zonaQr * modulo));
    }

    // The texts and the linear code at the left.
    QRectF esquerda(dentro.topLeft(), QPointF(areaQr.left() - 1.5 * pontosPorMm, dentro.bottom()));
    QFont fonte = m_fonte;
    fonte.setPointSizeF(9);
    fonte.setBold(true);
    m_pintor.setFont(fonte);
    // Measured against the PDF writer, so that heights and widths come out in the page's points
    // and not in the screen's resolution.
    const qreal alturaCodigo = QFontMetricsF(fonte, &m_pdf).height();
    m_pintor.drawText(QRectF(esquerda.topLeft(), QSizeF(esquerda.width(), alturaCodigo)),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(fonte, &m_pdf).elidedText(material, Qt::ElideRight, esquerda.width()));
    fonte.setPointSizeF(6.5);
    fonte.setBold(false);
    m_pintor.setFont(fonte);
    const QFontMetricsF medidas(fonte, &m_pdf);
    // The description on at most two lines, the end of a longer one cut with an ellipsis.
    const QRectF areaDescricao(esquerda.left(), esquerda.top() + alturaCodigo, esquerda.width(),
                               2 * medidas.height());
    // The half point of tolerance keeps rounding from cutting a text that fits. A longer one is
    // elided to the width of two lines less four average characters, which leaves room for a first
    // line that breaks at a word before its full width.
    QString descricao = celulas.value(m_campos.descricao);
    if (medidas.boundingRect(areaDescricao, Qt::TextWordWrap, descricao).height() >
        areaDescricao.height() + 0.5)
        descricao = medidas.elidedText(descricao, Qt::ElideRight,
                                       2 * esquerda.width() - medidas.averageCharWidth() * 4);
    m_pintor.drawText(areaDescricao, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, descricao);
    const QRectF areaUnidade(esquerda.left(), areaDescricao.bottom(), esquerda.width(), medidas.height());
    m_pintor.drawText(areaUnidade, Qt::AlignLeft | Qt::AlignVCenter,
                      u"Unid.: "_qs + celulas.value(m_campos.unidade));

    // What is left below the unit, after a 1 mm gap, goes to the linear code, so taller text above
    // means shorter bars.
    esquerda.setTop(areaUnidade.bottom() + 1 * pontosPorMm);
    desenharLinear(esquerda, material, celulas.value(m_campos.codigoExtra).trimmed());
}

void EscritorEtiquetas::desenharLinear(const QRectF& area, const QString& material, const QString& extra)
{
    const bool ean = CodigoBarras::ehGtin13(extra);
    const QString texto = ean ? extra : material;
    const CodigoBarras codigo =
        CodigoBarras::codificar(ean ? ZXing::BarcodeFormat::EAN13 : ZXing::BarcodeFormat::Code128, texto);
    // Neither bars nor text are drawn in this case; the rest of the label stays as it is.
    if (!codigo.valido() || texto.isEmpty())
        return;
    // The module shrinks until code and quiet zones fit the width, up to the nominal size. In 42.7
    // mm, 95 columns take 115 modules and would allow 0.37 mm, so 0.33 is used; 145 columns take
    // 165 modules and get about 0.26 mm.
    const qreal modulo = std::min(moduloMaximo, area.width() / (codigo.colunas() + 2 * zonaLinear));
    // Only a warning: the code is drawn all the same.
    if (modulo < 0.19 * pontosPorMm)
        qCWarning(logEtiqueta) << "código" << texto << "estreito demais para a etiqueta";
    QFont fonte = m_fonte;
    fonte.setPointSizeF(6.5);
    const qreal alturaTexto = QFontMetricsF(fonte, &m_pdf).height();
    // The bars start after the left quiet zone; width left over by the module limit falls to their
    // right. The text's height is taken off the area first, so the text ends at the area's bottom.
    const QRectF barras(area.left() + zonaLinear * modulo, area.top(), codigo.colunas() * modulo,
                        area.height() - alturaTexto);
    codigo.desenhar(m_pintor, barras);
    m_pintor.setFont(fonte);
    m_pintor.drawText(QRectF(barras.left(), barras.bottom(), barras.width(), alturaTexto), Qt::AlignCenter,
                      texto);
}

bool EscritorEtiquetas::concluir()
{
    // The painter is ended even after an earlier error, but that error's message is kept. A second
    // call finds it inactive and gives the same answer.
    if (m_pintor.isActive() && !m_pintor.end() && m_erro.isEmpty())
        m_erro = u"não foi possível concluir o PDF"_qs;
    return m_erro.isEmpty();
}

// What the client takes from this module by name (escritor_etiquetas_modulo.h).
extern "C" __attribute__((visibility("default"))) EscritorRelatorio*
norvak_criar_escritor_etiquetas(QIODevice& destino, const QString& titulo, const ModeloEtiqueta& modelo,
                                const CamposEtiqueta& campos)
{
    // A C symbol carries no parameter types, so a signature that drifts from the one the client
    // calls through has to be stopped at compile time.
    static_assert(std::is_same_v<decltype(&norvak_criar_escritor_etiquetas), EscritorEtiquetasModulo::Criar>);
    // The caller owns the returned object.
    return new EscritorEtiquetas(destino, titulo, modelo, campos);
}
