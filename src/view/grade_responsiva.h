#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The column classes of one grid column, by width class ("" for the extra-small class).
// "col-10 col-md-6 order-1" gives tamanhos {"": 10, "md": 6} and ordens {"": 1}.
struct ClassesColuna {
    QHash<QString, int> tamanhos;
    QHash<QString, int> ordens;
};

// Where one column goes: its line within the row and its first column and span, in grid columns.
struct PosicaoColuna {
    int indice = 0; // the column's position among the row's children
    int linha = 0;
    int inicio = 0;
    int tamanho = 0;
    friend bool operator==(const PosicaoColuna&, const PosicaoColuna&) = default;
};

// The responsive grid: its settings, shared by every row of the program, and its arithmetic.
// Screens that use the grid set it when they open (the forms and the dashboard: 12 columns, gutter 10).
class GradeResponsiva : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int colunas READ colunas NOTIFY configuracaoChanged)
    Q_PROPERTY(double gutter READ gutter NOTIFY configuracaoChanged)

public:
    static GradeResponsiva* instancia();
    static GradeResponsiva* create(QQmlEngine*, QJSEngine*);

    int colunas() const { return m_colunas; }
    // Space between two columns: each column is padded by half of it on its left and right.
    double gutter() const { return m_gutter; }
    Q_INVOKABLE void configurar(int colunas, double gutter);

    // Reads a class text such as "col-12 col-sm-12 col-xl-6 order-0"; unknown words are logged and skipped.
    static ClassesColuna interpretar(const QString& classes);
    // Span of a column in a width class: the class's own size or, mobile first, the nearest smaller
    // class that has one; a column without any size spans the whole row. Limited to 1..colunas.
    static int tamanhoPara(const ClassesColuna& classes, const QString& classeLargura, int colunas);
    // Position of a column among its row's columns, by the same rule; 0 when no order is given.
    static int ordemPara(const ClassesColuna& classes, const QString& classeLargura);
    // Lays columns out in order (stable for equal orders), wrapping onto a new line when the next
    // column does not fit in what is left of the line. The answer is in display order.
    static QList<PosicaoColuna> distribuir(const QStringList& classes, const QString& classeLargura,
                                           int colunas);

    // For QML and tests: [{indice, linha, inicio, tamanho}, ...] in display order.
    Q_INVOKABLE QVariantList distribuirColunas(const QStringList& classes,
                                               const QString& classeLargura) const;

signals:
    void configuracaoChanged();

private:
    GradeResponsiva() = default;
    int m_colunas = 12;
    double m_gutter = 30;
};
