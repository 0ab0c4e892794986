/*
 * Places the visible children on the lines of the shared grid. The width class and the children's
 * class texts go to GradeResponsiva::distribuir, and updatePolish() turns the grid positions it
 * answers into pixels. New grid settings, another window width and changed column classes each end
 * in polish().
 */
#include "view/linha_grade.h"

#include "infra/biblioteca.h"
#include "view/coluna_grade.h"
#include "view/grade_responsiva.h"

#include <QQuickWindow>
#include <algorithm>

LinhaGrade::LinhaGrade(QQuickItem* pai) : ItemDisposicao(pai)
{
    connect(GradeResponsiva::instancia(), &GradeResponsiva::configuracaoChanged, this, [this] { polish(); });
}

double LinhaGrade::larguraJanela() const
{
    if (m_larguraFixa >= 0)
        return m_larguraFixa;
    return m_janela ? m_janela->width() : width();
}

void LinhaGrade::setLarguraJanela(double largura)
{
    if (qFuzzyCompare(largura, m_larguraFixa))
        return;
    m_larguraFixa = largura;
    emit larguraJanelaChanged();
    polish();
}

QString LinhaGrade::classeLargura() const
{
    return Biblioteca::classeLargura(larguraJanela());
}

void LinhaGrade::seguirJanela(QQuickWindow* janela)
{
    // Without this, a row moved to another window would still follow the width of the former one.
    disconnect(m_conexaoJanela);
    m_janela = janela;
    if (janela)
        m_conexaoJanela = connect(janela, &QWindow::widthChanged, this, [this] {
            // A fixed width hides the window's, so nothing changes for the row then.
            if (m_larguraFixa < 0) {
                emit larguraJanelaChanged();
                polish();
            }
        });
    emit larguraJanelaChanged();
}

QList<QMetaObject::Connection> LinhaGrade::observarFilho(QQuickItem* filho)
{
    if (auto* coluna = qobject_cast<ColunaGrade*>(filho))
        return {connect(coluna, &ColunaGrade::classesChanged, this, [this] { polish(); })};
    return {};
}

void LinhaGrade::itemChange(ItemChange mudanca, const ItemChangeData& dado)
{
    if (mudanca == ItemSceneChange)
        seguirJanela(dado.window);
    ItemDisposicao::itemChange(mudanca, dado);
}

void LinhaGrade::updatePolish()
{
    QList<QQuickItem*> colunas;
    QStringList classes;
    for (QQuickItem* filho : childItems()) {
        if (!filho->isVisible())
            continue;
        // Both lists grow together, so an index answered by distribuir is also the index in
        // colunas; hidden children count in neither.
        colunas.append(filho);
        // A child that is not a ColunaGrade spans the whole row.
        const auto* coluna = qobject_cast<ColunaGrade*>(filho);
        classes.append(coluna ? coluna->classes() : u"col-12"_qs);
    }
    const int total = GradeResponsiva::instancia()->colunas();
    const QList<PosicaoColuna> posicoes = GradeResponsiva::distribuir(classes, classeLargura(), total);

    // A line is as tall as its tallest column, and every column of the line takes that height.
    QList<double> alturas;
    for (const PosicaoColuna& p : posicoes) {
        // Positions come in display order, so a line is at most one beyond the last known and a
        // single append makes room.
        if (alturas.size() <= p.linha)
            alturas.append(0);
        alturas[p.linha] = std::max(alturas[p.linha], colunas[p.indice]->implicitHeight());
    }
    // Holds one entry more than alturas: heights 40 and 60 give 0, 40, 100, the last being the
    // row's whole height, or 0 without visible children.
    QList<double> topos{0};
    for (double altura : alturas)
        topos.append(topos.last() + altura);

    // With a width of 1200 and 12 columns, a start of 6 and a span of 4 give x 600 and width 400.
    const double larguraColuna = width() / total;
    for (const PosicaoColuna& p : posicoes) {
        QQuickItem* coluna = colunas[p.indice];
        coluna->setPosition({p.inicio * larguraColuna, topos[p.linha]});
        coluna->setSize({p.tamanho * larguraColuna, alturas[p.linha]});
    }
    setImplicitHeight(topos.last());
}
