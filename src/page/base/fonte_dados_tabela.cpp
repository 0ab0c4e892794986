/*
 * Serves a list to the table one page at a time, as a window over records that the subclass holds.
 * Three fields describe the window: its first record, its page size and the rows now exposed.
 * After exibirPrimeiraPagina sets them up in silence, paging calls work out a target and leave the
 * change to mudarJanela, which pairs each change of the row count with its model signals. Reads by
 * a view go the other way: data() adds the window's start to the row and asks the subclass for
 * that record.
 */
#include "page/base/fonte_dados_tabela.h"

#include "infra/constantes.h"
#include "infra/texto_limitado.h"

#include <algorithm>

QVariantList FonteDadosTabela::colunas() const
{
    QVariantList lista;
    for (const DescricaoColuna& c : descricaoColunas())
        lista.append(QVariantMap{{QStringLiteral("legenda"), c.legenda},
                                 {QStringLiteral("dica"), c.dica},
                                 {QStringLiteral("numerica"), c.numerica},
                                 {QStringLiteral("largura"), c.largura},
                                 {QStringLiteral("expandir"), c.expandir}});
    return lista;
}

QString FonteDadosTabela::textoIntervalo() const
{
    const FormatoNumero& f = Constantes::formatoNumeroInteiro();
    const int n = total();
    // Positions count from 0 but are shown from 1. With 95 records and a window of 10 starting at
    // 90, this gives 91 and the min below cuts 100 down to 95.
    const int primeira = n == 0 ? 0 : m_primeira + 1;
    const int ultima = std::min(m_primeira + m_linhasPorPagina, n);
    return f.formatar(primeira) + u'–' + f.formatar(ultima) + QStringLiteral(" de ") + f.formatar(n);
}

QList<int> FonteDadosTabela::opcoesPara(int total, int atual)
{
    QList<int> opcoes;
    for (int tamanho : tamanhosPagina)
        if (tamanho <= total || tamanho == atual)
            opcoes.append(tamanho);
    // A current size outside tamanhosPagina goes in at the end, so the list has to be sorted
    // again: total 35 and current 25 give 10, 20, then 10, 20, 25.
    if (!opcoes.contains(atual)) {
        opcoes.append(atual);
        std::sort(opcoes.begin(), opcoes.end());
    }
    return opcoes;
}

QVariantList FonteDadosTabela::opcoesLinhasPorPagina() const
{
    QVariantList lista;
    for (int tamanho : opcoesPara(total(), m_linhasPorPagina))
        lista.append(tamanho);
    return lista;
}

void FonteDadosTabela::exibirPrimeiraPagina()
{
    // Sets the row count without insert signals, so a view already attached would miss these rows.
    // It can't run in this class's own constructor, because total() needs the subclass's override.
    m_primeira = 0;
    m_exibidas = std::clamp(total(), 0, m_linhasPorPagina);
}

void FonteDadosTabela::definirPagina(int primeira, int linhas)
{
    // A page size below 1 would break the division further down.
    linhas = std::max(1, linhas);
    const int n = total();
    // The inner max keeps the clamp's upper bound at 0 when there are no records, since a bound of
    // -1 would lie below the lower one.
    primeira = std::clamp(primeira, 0, std::max(0, n - 1));
    // Integer division drops the remainder: row 37 with 10 per page starts at 30. Row 500 of 95
    // records with 20 per page is first clamped to 94, then starts at 80.
    mudarJanela(primeira / linhas * linhas, linhas);
}

void FonteDadosTabela::proximaPagina()
{
    if (temProximaPagina())
        mudarJanela(m_primeira + m_linhasPorPagina, m_linhasPorPagina);
}

void FonteDadosTabela::paginaAnterior()
{
    if (temPaginaAnterior())
        mudarJanela(std::max(0, m_primeira - m_linhasPorPagina), m_linhasPorPagina);
}

// Rows that stay keep their delegates: only the difference is removed or inserted, and the rest is
// told that its data changed. Every row exposed at each step stands for a record: rows go before the
// window moves, and new rows come after it has moved.
void FonteDadosTabela::mudarJanela(int primeira, int linhas)
{
    if (primeira == m_primeira && linhas == m_linhasPorPagina)
        return;
    // Rows the new window can fill. Going from records 80-89 to 90 of 95 leaves 5: rows 5 to 9 are
    // removed and rows 0 to 4 refreshed. Going back refreshes those 5 first, then inserts rows 5
    // to 9.
    const int depois = std::clamp(total() - primeira, 0, linhas);
    if (depois < m_exibidas) {
        beginRemoveRows({}, depois, m_exibidas - 1);
        m_exibidas = depois;
        endRemoveRows();
    }
    m_primeira = primeira;
    m_linhasPorPagina = linhas;
    // With no rows left, the last index would be row -1, which is not a valid cell.
    if (m_exibidas > 0)
        emit dataChanged(index(0, 0), index(m_exibidas - 1, columnCount() - 1));
    if (depois > m_exibidas) {
        beginInsertRows({}, m_exibidas, depois - 1);
        m_exibidas = depois;
        endInsertRows();
    }
    // Comes last so that the pager's properties are read again with the window and the row count
    // already settled.
    emit paginaAlterada();
}

QVariant FonteDadosTabela::getRow(int posicao) const
{
    // The position counts over all records, not over the page as in detalhar, so records outside
    // the window can be read too.
    if (posicao < 0 || posicao >= total())
        return {};
    QStringList celulas;
    for (int c = 0; c < columnCount(); ++c)
        celulas.append(limitarTexto(textoCelula(posicao, c)));
    return QVariantMap{{QStringLiteral("celulas"), celulas}, {QStringLiteral("marcada"), registroMarcado(posicao)}};
}

void FonteDadosTabela::detalhar(int linhaDaPagina)
{
    if (linhaDaPagina >= 0 && linhaDaPagina < m_exibidas)
        detalharRegistro(m_primeira + linhaDaPagina);
}

int FonteDadosTabela::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_exibidas; }

int FonteDadosTabela::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(descricaoColunas().size());
}

QVariant FonteDadosTabela::data(const QModelIndex& indice, int papel) const
{
    // Rejects rows beyond the exposed ones, so the position computed below stays within the
    // records.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int posicao = m_primeira + indice.row();
    switch (papel) {
    case Qt::DisplayRole:
        return limitarTexto(textoCelula(posicao, indice.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(descricaoColunas()[indice.column()].numerica ? Qt::AlignRight | Qt::AlignVCenter
                                                                                : Qt::AlignLeft | Qt::AlignVCenter);
    case PapelNumerica:
        return descricaoColunas()[indice.column()].numerica;
    case PapelMarcada:
        return registroMarcado(posicao);
    default:
        return {};
    }
}

QVariant FonteDadosTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const DescricaoColuna& c = descricaoColunas()[secao];
    switch (papel) {
    case Qt::DisplayRole:
        return c.legenda;
    case Qt::ToolTipRole:
        return c.dica.isEmpty() ? QVariant() : QVariant(c.dica);
    case PapelNumerica:
        return c.numerica;
    default:
        return {};
    }
}

QHash<int, QByteArray> FonteDadosTabela::roleNames() const
{
    // Starts from the inherited names so that delegates can still reach the standard roles by
    // name.
    auto nomes = QAbstractTableModel::roleNames();
    nomes.insert(PapelNumerica, "numerica");
    nomes.insert(PapelMarcada, "marcada");
    return nomes;
}

Qt::ItemFlags FonteDadosTabela::flags(const QModelIndex& indice) const
{
    // Rows can be tapped but never selected.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void FonteDadosTabela::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= columnCount())
        return;
    // Any record may have moved, so the whole page is refreshed. The window and the row count stay
    // as they were, hence no paginaAlterada.
    ordenarRegistros(coluna, ordem == Qt::AscendingOrder);
    if (m_exibidas > 0)
        emit dataChanged(index(0, 0), index(m_exibidas - 1, columnCount() - 1));
}
