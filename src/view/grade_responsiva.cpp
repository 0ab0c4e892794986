/*
 * Turns column class texts into row, start and size for a given width class. distribuirColunas
 * gives the configured column count to distribuir, which parses each text, resolves its order and
 * size, sorts, and then fills rows from the left. Configuration is held by one shared object,
 * while the calculation is static and takes the count as an argument.
 */
#include "view/grade_responsiva.h"

#include "infra/categorias_log.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QVariantMap>
#include <algorithm>
#include <optional>

namespace {
const QStringList& classesLargura()
{
    // Ordered from narrowest to widest, which the downward search relies on; the first entry is
    // the key of classes without a width, such as "col-10".
    static const QStringList classes{QString(), u"sm"_qs, u"md"_qs, u"lg"_qs, u"xl"_qs};
    return classes;
}

// The value for a width class: its own, or that of the nearest smaller class that has one.
std::optional<int> valorMobileFirst(const QHash<QString, int>& valores, const QString& classeLargura)
{
    // An unknown width class starts at index 0. With "col-10 col-md-6", "lg" falls back to md and
    // gives 6, while "sm" gives 10.
    for (qsizetype i = std::max<qsizetype>(classesLargura().indexOf(classeLargura), 0); i >= 0; --i) {
        const auto achado = valores.constFind(classesLargura()[i]);
        if (achado != valores.cend())
            return *achado;
    }
    return std::nullopt;
}
} // namespace

GradeResponsiva* GradeResponsiva::instancia()
{
    static GradeResponsiva* unica = new GradeResponsiva;
    return unica;
}

GradeResponsiva* GradeResponsiva::create(QQmlEngine*, QJSEngine*)
{
    // The same object for C++ and QML; the engine must not delete it.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

void GradeResponsiva::configurar(int colunas, double gutter)
{
    // A refused call leaves the earlier values in force. At least one column is needed because
    // tamanhoPara clamps between 1 and colunas.
    if (colunas < 1 || gutter < 0) {
        qCWarning(logTela) << "grade: configuração recusada, colunas" << colunas << "gutter" << gutter;
        return;
    }
    if (colunas == m_colunas && gutter == m_gutter)
        return;
    m_colunas = colunas;
    m_gutter = gutter;
    emit configuracaoChanged();
}

ClassesColuna GradeResponsiva::interpretar(const QString& classes)
{
    static const QRegularExpression palavra(u"^(col|order)(?:-(sm|md|lg|xl))?-(\\d+)$"_qs);
    ClassesColuna resultado;
    for (const QString& classe : classes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = palavra.match(classe);
        if (!m.hasMatch()) {
            qCWarning(logTela) << "grade: classe de coluna desconhecida" << classe;
            continue;
        }
        auto& destino = m.captured(1) == QLatin1String("col") ? resultado.tamanhos : resultado.ordens;
        // A repeated key overwrites the earlier one, so "col-4 col-6" counts as 6.
        destino.insert(m.captured(2), m.captured(3).toInt());
    }
    return resultado;
}

int GradeResponsiva::tamanhoPara(const ClassesColuna& classes, const QString& classeLargura, int colunas)
{
    // Without a size the column takes the full row; of 12 columns, "col-0" gives 1 and "col-20"
    // gives 12.
    return std::clamp(valorMobileFirst(classes.tamanhos, classeLargura).value_or(colunas), 1, colunas);
}

int GradeResponsiva::ordemPara(const ClassesColuna& classes, const QString& classeLargura)
{
    // Columns without an order count as 0 and so come before "order-1".
    return valorMobileFirst(classes.ordens, classeLargura).value_or(0);
}

QList<PosicaoColuna> GradeResponsiva::distribuir(const QStringList& classes, const QString& classeLargura,
                                                 int colunas)
{
    struct Item {
        int indice;
        int ordem;
        int tamanho;
    };
    QList<Item> itens;
    for (int i = 0; i < classes.size(); ++i) {
        const ClassesColuna c = interpretar(classes[i]);
        itens.append({i, ordemPara(c, classeLargura), tamanhoPara(c, classeLargura, colunas)});
    }
    // A stable sort keeps columns of equal order in the sequence they were given.
    std::stable_sort(itens.begin(), itens.end(),
                     [](const Item& a, const Item& b) { return a.ordem < b.ordem; });

    QList<PosicaoColuna> posicoes;
    int linha = 0;
    int usado = 0;
    for (const Item& item : itens) {
        // With 12 columns, sizes 6, 4 and 4 start at 0 and 6; the third would reach 14, so it
        // opens the next row at 0.
        if (usado > 0 && usado + item.tamanho > colunas) {
            ++linha;
            usado = 0;
        }
        // indice is the position before sorting, which lets the caller match the result to its own
        // column.
        posicoes.append({item.indice, linha, usado, item.tamanho});
        usado += item.tamanho;
    }
    return posicoes;
}

QVariantList GradeResponsiva::distribuirColunas(const QStringList& classes,
                                                const QString& classeLargura) const
{
    QVariantList lista;
    for (const PosicaoColuna& p : distribuir(classes, classeLargura, m_colunas))
        lista.append(QVariantMap{{u"indice"_qs, p.indice},
                                 {u"linha"_qs, p.linha},
                                 {u"inicio"_qs, p.inicio},
                                 {u"tamanho"_qs, p.tamanho}});
    return lista;
}
