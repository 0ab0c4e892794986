/*
 * Draws a report page by page with a QPainter on a QPdfWriter. The constructor fixes the page
 * layout, column widths and page count, then draws the first page's frame; escreverLinha adds rows
 * and calls iniciarPagina when a page is full. Once m_erro is set, further rows are ignored.
 * concluir must be called to finish the document and learn whether it was written.
 */
#include "page/relatorio/escritor_relatorio_pdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace {
constexpr int pontosPorPolegada = 72; // painter coordinates in points
constexpr qreal alturaLinha = 15;
constexpr qreal folgaCelula = 4;
constexpr qreal alturaRodape = 20;
// The screen widths (units) that still fit an upright A4 page readably.
constexpr int larguraRetrato = 700;

// Blends the colour over white, so the fill itself is opaque: pure red at alpha 0.5 gives (1, 0.5,
// 0.5).
QColor sobreBranco(const QColor& cor)
{
    const qreal a = cor.alphaF();
    return QColor::fromRgbF(float(1 - a + cor.redF() * a), float(1 - a + cor.greenF() * a),
                            float(1 - a + cor.blueF() * a));
}
} // namespace

bool EscritorRelatorioPdf::precisaPaisagem(const QList<DescricaoColuna>& colunas)
{
    // A sum of exactly 700 still stays upright.
    int soma = 0;
    for (const DescricaoColuna& c : colunas)
        soma += c.largura;
    return soma > larguraRetrato;
}

EscritorRelatorioPdf::EscritorRelatorioPdf(QIODevice& destino, CabecalhoRelatorio cabecalho, int totalLinhas)
    : m_cabecalho(std::move(cabecalho)), m_pdf(&destino)
{
    m_pdf.setResolution(pontosPorPolegada);
    m_pdf.setTitle(m_cabecalho.titulo);
    m_pdf.setCreator(u"NORVAK"_qs);
    // The layout has to be set before the painter begins, because begin opens the first page with
    // it.
    m_pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    precisaPaisagem(m_cabecalho.colunas) ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(28, 28, 28, 28), QPageLayout::Point));
    if (!m_pintor.begin(&m_pdf)) {
        m_erro = u"não foi possível começar o PDF"_qs;
        return;
    }
    m_fonte = QFont(u"DejaVu Sans"_qs);
    m_fonte.setPointSizeF(8);
    m_area = QRectF(QPointF(0, 0), m_pdf.pageLayout().paintRectPoints().size());

    qreal soma = 0;
    for (const DescricaoColuna& c : m_cabecalho.colunas)
        soma += c.largura;
    // Widths of 100 and 300 on a 539-point area become 134.75 and 404.25. The sum is checked to
    // avoid dividing by zero.
    for (const DescricaoColuna& c : m_cabecalho.colunas)
        m_larguras.append(soma > 0 ? m_area.width() * c.largura / soma : 0);

    // Title (16 pt), issue line, filter line, then the captions.
    m_yLinhas = 24 + 14 + 14 + 6 + alturaLinha;
    // Upright A4 leaves 786 points of height inside the margins: (786 - 73 - 20) / 15 = 46.2, so
    // 46 rows. A list of 100 rows then takes 3 pages, and an empty list still gets one.
    m_linhasPorPagina = std::max(1, int((m_area.height() - m_yLinhas - alturaRodape) / alturaLinha));
    m_paginas = std::max(1, int(std::ceil(double(totalLinhas) / m_linhasPorPagina)));
    iniciarPagina();
}

EscritorRelatorioPdf::~EscritorRelatorioPdf()
{
    // Ends the painter when the report is dropped without concluir, while m_pdf still exists.
    if (m_pintor.isActive())
        m_pintor.end();
}

void EscritorRelatorioPdf::iniciarPagina()
{
    // The painter's begin already opened the first page, so newPage is called only from the second
    // on.
    if (m_pagina > 0 && !m_pdf.newPage()) {
        m_erro = u"não foi possível abrir uma nova página"_qs;
        return;
    }
    ++m_pagina;
    m_linhaNaPagina = 0;
    QFont titulo = m_fonte;
    titulo.setPointSizeF(15);
    titulo.setBold(true);
    m_pintor.setPen(Qt::black);
    m_pintor.setFont(titulo);
    m_pintor.drawText(QRectF(0, 0, m_area.width(), 24), Qt::AlignLeft | Qt::AlignVCenter, m_cabecalho.titulo);
    m_pintor.setFont(m_fonte);
    m_pintor.drawText(QRectF(0, 24, m_area.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                      m_cabecalho.linhaEmissao);
    m_pintor.drawText(QRectF(0, 38, m_area.width(), 14), Qt::AlignLeft | Qt::AlignVCenter,
                      m_cabecalho.filtro);

    const qreal yLegendas = m_yLinhas - alturaLinha;
    m_pintor.fillRect(QRectF(0, yLegendas, m_area.width(), alturaLinha), QColor(0xdd, 0xdd, 0xdd));
    QStringList legendas;
    for (const DescricaoColuna& c : m_cabecalho.colunas)
        legendas.append(c.legenda);
    desenharCelulas(legendas, yLegendas, true);

    const qreal yRodape = m_area.height() - alturaRodape + 6;
    m_pintor.setFont(m_fonte);
    m_pintor.setPen(QColor(0x55, 0x55, 0x55));
    m_pintor.drawLine(QPointF(0, yRodape), QPointF(m_area.width(), yRodape));
    m_pintor.drawText(QRectF(0, yRodape, m_area.width(), alturaRodape - 6), Qt::AlignLeft | Qt::AlignVCenter,
                      m_cabecalho.titulo);
    m_pintor.drawText(QRectF(0, yRodape, m_area.width(), alturaRodape - 6), Qt::AlignRight | Qt::AlignVCenter,
                      u"Página %1 de %2"_qs.arg(m_pagina).arg(m_paginas));
    m_pintor.setPen(Qt::black);
}

void EscritorRelatorioPdf::desenharCelulas(const QStringList& textos, qreal y, bool negrito)
{
    QFont fonte = m_fonte;
    fonte.setBold(negrito);
    m_pintor.setFont(fonte);
    // Measured against the PDF device, so that the cut matches the width of the text as drawn
    // there, not on a screen.
    const QFontMetricsF medidas(fonte, &m_pdf);
    qreal x = 0;
    for (qsizetype i = 0; i < m_larguras.size(); ++i) {
        const QRectF celula(x + folgaCelula, y, m_larguras[i] - 2 * folgaCelula, alturaLinha);
        const bool numerica = m_cabecalho.colunas[i].numerica;
        // value(i) gives an empty text when the row has fewer cells than there are columns.
        const QString texto = medidas.elidedText(textos.value(i), Qt::ElideRight, celula.width());
        m_pintor.drawText(celula, (numerica ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, texto);
        x += m_larguras[i];
    }
}

void EscritorRelatorioPdf::escreverLinha(const QStringList& celulas, bool marcada)
{
    if (!m_erro.isEmpty())
        return;
    // The new page waits for a row that needs it. With 46 rows a page, a list of 46 ends on page 1
    // with no blank page after it, as m_paginas counted.
    if (m_linhaNaPagina == m_linhasPorPagina)
        iniciarPagina();
    const qreal y = m_yLinhas + m_linhaNaPagina * alturaLinha;
    // The fill comes first, since the rule and the texts are drawn over it.
    if (marcada)
        m_pintor.fillRect(QRectF(0, y, m_area.width(), alturaLinha), sobreBranco(m_cabecalho.corMarcacao));
    m_pintor.setPen(QColor(0xcc, 0xcc, 0xcc));
    m_pintor.drawLine(QPointF(0, y + alturaLinha), QPointF(m_area.width(), y + alturaLinha));
    m_pintor.setPen(Qt::black);
    desenharCelulas(celulas, y, false);
    ++m_linhaNaPagina;
}

bool EscritorRelatorioPdf::concluir()
{
    // An earlier error is kept, as it tells the cause better than the failure to end.
    if (m_pintor.isActive() && !m_pintor.end() && m_erro.isEmpty())
        m_erro = u"não foi possível concluir o PDF"_qs;
    return m_erro.isEmpty();
}
