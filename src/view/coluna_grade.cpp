/*
 * Keeps each side's padding at half the shared gutter, at construction and after each
 * configuration change: a gutter of 24 gives 12 per side.
 */
#include "view/coluna_grade.h"

#include "view/grade_responsiva.h"

ColunaGrade::ColunaGrade(QQuickItem* pai) : PilhaVertical(pai)
{
    seguirGutter();
    connect(GradeResponsiva::instancia(), &GradeResponsiva::configuracaoChanged, this,
            &ColunaGrade::seguirGutter);
}

void ColunaGrade::seguirGutter()
{
    setPaddingHorizontal(GradeResponsiva::instancia()->gutter() / 2);
}

void ColunaGrade::setClasses(const QString& classes)
{
    if (classes == m_classes)
        return;
    m_classes = classes;
    emit classesChanged();
}
