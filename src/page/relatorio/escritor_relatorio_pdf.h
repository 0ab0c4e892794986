#pragma once
#include "page/lista/tabela_data_source.h"
#include "page/relatorio/escritor_relatorio.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

class QIODevice;

// What goes above the rows of every page of a list report.
struct CabecalhoRelatorio {
    QString titulo;
    QString linhaEmissao; // company, user, date and time
    QString filtro;       // the filter in words
    QList<DescricaoColuna> colunas;
    QColor corMarcacao; // background of marked rows, as on screen (its alpha over white paper)
};

// A list report as an A4 PDF drawn with QPainter: on every page the title, who and when, the filter
// and the captions, then a fixed number of rows (so the page count is known before the first page:
// "Página N de M" at the foot). Columns share the width in the proportion of their screen widths;
// the page turns to landscape when they would not fit upright. Long texts end in an ellipsis.
class EscritorRelatorioPdf : public EscritorRelatorio {
public:
    EscritorRelatorioPdf(QIODevice& destino, CabecalhoRelatorio cabecalho, int totalLinhas);
    ~EscritorRelatorioPdf() override;

    void escreverLinha(const QStringList& celulas, bool marcada) override;
    bool concluir() override;
    QString erro() const override { return m_erro; }

    static bool precisaPaisagem(const QList<DescricaoColuna>& colunas);
    int linhasPorPagina() const { return m_linhasPorPagina; }
    int paginas() const { return m_paginas; }

private:
    void iniciarPagina();
    void desenharCelulas(const QStringList& textos, qreal y, bool negrito);

    CabecalhoRelatorio m_cabecalho;
    QPdfWriter m_pdf;
    QPainter m_pintor;
    QFont m_fonte;
    QRectF m_area; // inside the margins, in points
    QList<qreal> m_larguras;
    int m_linhasPorPagina = 1;
    int m_paginas = 1;
    int m_pagina = 0; // 1-based once a page has begun
    int m_linhaNaPagina = 0;
    qreal m_yLinhas = 0; // where the first row of a page goes
    QString m_erro;
};
