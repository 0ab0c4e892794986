/*
 * Shows a page, an optional search narrowing and a sort order over records that the subclass
 * keeps. A row of the page plus m_primeira gives a position, and registroNaPosicao turns that into
 * a record index, through m_linhasBusca while a search applies. Page and search changes both end
 * in moverJanela, the one place that removes and inserts rows for the view. The search index is
 * filled by timer slices, and a typed term narrows the rows once it covers the records. Sorting
 * reorders the records first, then brings the mark, the index and the narrowing into line.
 */
#include "page/lista/tabela_data_source.h"

#include "infra/constantes.h"
#include "infra/texto_limitado.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {
// How long one slice of the search index may hold the event loop.
constexpr qint64 fatiaPreparoMs = 8;
} // namespace

TabelaDataSource::TabelaDataSource(QObject* pai) : QAbstractTableModel(pai)
{
    // An interval of 0 fires again once pending events are handled, so input gets its turn between
    // two slices.
    m_preparo.setInterval(0);
    connect(&m_preparo, &QTimer::timeout, this, &TabelaDataSource::prepararBusca);
}

QVariantList TabelaDataSource::descricoesQml() const
{
    QVariantList lista;
    for (const DescricaoColuna& c : descricaoColunas())
        lista.append(QVariantMap{{u"legenda"_qs, c.legenda},
                                 {u"dica"_qs, c.dica},
                                 {u"numerica"_qs, c.numerica},
                                 {u"largura"_qs, c.largura},
                                 {u"expandir"_qs, c.expandir}});
    return lista;
}

QString TabelaDataSource::textoIntervalo() const
{
    const FormatoNumero& f = Constantes::formatoNumeroInteiro();
    const int n = total();
    // With 115 records and 20 rows per page, the page at m_primeira 100 gives "101–115 de 115":
    // the last row is cut to the total.
    const int primeira = n == 0 ? 0 : m_primeira + 1;
    const int ultima = std::min(m_primeira + m_linhasPorPagina, n);
    return f.formatar(primeira) + u'–' + f.formatar(ultima) + u" de "_qs + f.formatar(n);
}

QList<int> TabelaDataSource::opcoesPara(int total, int atual)
{
    QList<int> opcoes;
    for (int tamanho : tamanhosPagina)
        if (tamanho <= total || tamanho == atual)
            opcoes.append(tamanho);
    // definirPagina accepts sizes outside tamanhosPagina. With a total of 60 and 25 rows per page,
    // 10, 20, 50 becomes 10, 20, 25, 50.
    if (!opcoes.contains(atual)) {
        opcoes.append(atual);
        std::sort(opcoes.begin(), opcoes.end());
    }
    return opcoes;
}

QVariantList TabelaDataSource::opcoesLinhasPorPagina() const
{
    QVariantList lista;
    for (int tamanho : opcoesPara(total(), m_linhasPorPagina))
        lista.append(tamanho);
    return lista;
}

// Needs the subclass's quantidadeRegistros(), which is pure virtual here, so the base constructor
// cannot call it. It sets m_exibidas without any model signal, hence only before a view is
// attached.
void TabelaDataSource::exibirPrimeiraPagina()
{
    m_primeira = 0;
    m_exibidas = std::clamp(total(), 0, m_linhasPorPagina);
}

void TabelaDataSource::definirPagina(int primeira, int linhas)
{
    // At least 1, because the page size is a divisor below.
    linhas = std::max(1, linhas);
    const int n = total();
    primeira = std::clamp(primeira, 0, std::max(0, n - 1));
    // Integer division aligns to a page start: with 25 records and 10 rows per page, 37 is first
    // clamped to 24, then becomes 20.
    mudarJanela(primeira / linhas * linhas, linhas);
}

void TabelaDataSource::proximaPagina()
{
    if (temProximaPagina())
        mudarJanela(m_primeira + m_linhasPorPagina, m_linhasPorPagina);
}

void TabelaDataSource::paginaAnterior()
{
    if (temPaginaAnterior())
        mudarJanela(std::max(0, m_primeira - m_linhasPorPagina), m_linhasPorPagina);
}

// Rows that stay keep their delegates: only the difference is removed or inserted, and the rest is
// told that its data changed. Every row exposed at each step stands for a record: rows go before the
// window moves, and new rows come after it has moved.
void TabelaDataSource::mudarJanela(int primeira, int linhas)
{
    if (primeira == m_primeira && linhas == m_linhasPorPagina)
        return;
    moverJanela(primeira, linhas, total(), {});
}

// `mudanca` runs once the rows that go are gone, before the window moves: what changes the rows'
// meaning (a new narrowing) goes there, and `totalDepois` is the total it leaves.
void TabelaDataSource::moverJanela(int primeira, int linhas, int totalDepois,
                                   const std::function<void()>& mudanca)
{
    // The rows the new window will hold: a total of 25 from row 20 with 10 per page leaves 5, so a
    // full page of 10 loses rows 5 to 9.
    const int depois = std::clamp(totalDepois - primeira, 0, linhas);
    if (depois < m_exibidas) {
        // rowCount() returns m_exibidas, so it must change between the begin and end calls, here
        // and in the insertion below.
        beginRemoveRows({}, depois, m_exibidas - 1);
        m_exibidas = depois;
        endRemoveRows();
    }
    if (mudanca)
        mudanca();
    m_primeira = primeira;
    m_linhasPorPagina = linhas;
    // Covers just the rows that stayed, which now stand for other records; without rows, the last
    // index would be invalid.
    if (m_exibidas > 0)
        emit dataChanged(index(0, 0), index(m_exibidas - 1, columnCount() - 1));
    if (depois > m_exibidas) {
        beginInsertRows({}, m_exibidas, depois - 1);
        m_exibidas = depois;
        endInsertRows();
    }
    emit paginaChanged();
}

QVariant TabelaDataSource::getRow(int posicao) const
{
    // Checked against total(), not the loaded count, because registroNaPosicao indexes the
    // narrowing without a check of its own.
    if (posicao < 0 || posicao >= total())
        return {};
    QStringList celulas;
    for (int c = 0; c < columnCount(); ++c)
        celulas.append(textoExibido(posicao, c));
    return QVariantMap{{u"celulas"_qs, celulas}, {u"marcada"_qs, marcadaExibida(posicao)}};
}

QString TabelaDataSource::textoExibido(int posicao, int coluna) const
{
    return limitarTexto(textoCelula(registroNaPosicao(posicao), coluna));
}

bool TabelaDataSource::marcadaExibida(int posicao) const
{
    return registroMarcado(registroNaPosicao(posicao));
}

void TabelaDataSource::buscar(const QString& termo)
{
    if (termo == m_termo)
        return;
    m_termo = termo;
    // A blank term needs no index, so it applies even while one is being built.
    if (m_indice.quantidade() == quantidadeRegistros() || termo.trimmed().isEmpty()) {
        aplicarBusca();
    } else if (!m_preparandoBusca) {
        // A term typed during the build only replaces m_termo; prepararBusca applies whichever is
        // current when it finishes.
        m_preparandoBusca = true;
        m_preparo.start();
    }
    emit buscaChanged();
}

void TabelaDataSource::prepararBusca()
{
    QElapsedTimer relogio;
    relogio.start();
    std::vector<bool> numericas;
    for (const DescricaoColuna& c : descricaoColunas())
        numericas.push_back(c.numerica);
    const int colunas = columnCount();
    QStringList celulas;
    // Each slice resumes where the index ends, so index row i is record i. The clock is read
    // before each record, so a slice can overrun by the time of one.
    while (m_indice.quantidade() < quantidadeRegistros() && relogio.elapsed() < fatiaPreparoMs) {
        const int posicao = m_indice.quantidade();
        celulas.clear();
        // Reads records directly, past any narrowing, and limits the text as data() does, so a
        // search matches what is shown.
        for (int c = 0; c < colunas; ++c)
            celulas.append(limitarTexto(textoCelula(posicao, c)));
        m_indice.adicionar(celulas, numericas);
    }
    if (m_indice.quantidade() < quantidadeRegistros())
        return;
    m_preparo.stop();
    m_preparandoBusca = false;
    aplicarBusca();
    emit buscaChanged();
}

void TabelaDataSource::aplicarBusca()
{
    const QString termo = m_termo.trimmed();
    if (termo.isEmpty()) {
        // Without a narrowing there is nothing to undo, and the current page stays.
        if (!m_linhasBusca)
            return;
    } else {
        // A longer term only narrows what the shorter one left.
        const bool estreita = m_linhasBusca && !m_termoAplicado.isEmpty() &&
                              BuscaLinhas::dobrar(termo).contains(BuscaLinhas::dobrar(m_termoAplicado));
        // "mat" after "ma" looks only at the rows left by "ma"; "m" after "ma" goes through the
        // whole index again.
        trocarLinhasBusca(m_indice.procurar(termo, estreita ? &*m_linhasBusca : nullptr), 0);
        m_termoAplicado = termo;
        return;
    }
    m_termoAplicado.clear();
    trocarLinhasBusca(std::nullopt, 0);
}

// Rows go while the old narrowing still maps them; then every row left or added stands for a record
// of the new one.
void TabelaDataSource::trocarLinhasBusca(std::optional<std::vector<int>> linhas, int primeira)
{
    const int novoTotal = linhas ? int(linhas->size()) : quantidadeRegistros();
    primeira = std::clamp(primeira, 0, std::max(0, novoTotal - 1)) / m_linhasPorPagina * m_linhasPorPagina;
    // Calls moverJanela directly because mudarJanela would return early when the window keeps its
    // place, although its rows now stand for other records. The lambda may capture by reference,
    // as it runs before the call returns.
    moverJanela(primeira, m_linhasPorPagina, novoTotal, [&] { m_linhasBusca = std::move(linhas); });
}

void TabelaDataSource::detalhar(int linhaDaPagina)
{
    if (linhaDaPagina >= 0 && linhaDaPagina < m_exibidas)
        detalharRegistro(registroNaPosicao(m_primeira + linhaDaPagina));
}

// The inverse of registroNaPosicao: with the narrowing 3, 7, 12, record 7 is at position 1 and
// record 5 gives -1.
int TabelaDataSource::posicaoDoRegistro(int registro) const
{
    if (registro < 0 || registro >= quantidadeRegistros())
        return -1;
    if (!m_linhasBusca)
        return registro;
    const auto achado = std::find(m_linhasBusca->begin(), m_linhasBusca->end(), registro);
    return achado == m_linhasBusca->end() ? -1 : int(achado - m_linhasBusca->begin());
}

void TabelaDataSource::marcarLido(int registro)
{
    const int posicao = posicaoDoRegistro(registro);
    if (posicao < 0)
        return;
    // Stored as a record index, not a position, so a change of search leaves it valid. A record
    // hidden by the search returned above and left the former mark in place.
    m_registroLido = registro;
    definirPagina(posicao, m_linhasPorPagina);
    // definirPagina emits nothing when the page is already on display, so the mark and posicaoLida
    // are announced here.
    if (m_exibidas > 0)
        emit dataChanged(index(0, 0), index(m_exibidas - 1, columnCount() - 1), {PapelLida});
    emit paginaChanged();
}

void TabelaDataSource::detalharLido()
{
    // Takes the record index as it is, so the form opens even when the search hides the row.
    if (m_registroLido >= 0)
        detalharRegistro(m_registroLido);
}

int TabelaDataSource::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_exibidas;
}

int TabelaDataSource::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(descricaoColunas().size());
}

QVariant TabelaDataSource::data(const QModelIndex& indice, int papel) const
{
    // Rejects rows beyond the page before they are mapped to a record.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Despite its name this is a record index, which is why it can be compared with m_registroLido
    // below.
    const int posicao = registroNaPosicao(m_primeira + indice.row());
    switch (papel) {
    case Qt::DisplayRole:
        return limitarTexto(textoCelula(posicao, indice.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(descricaoColunas()[indice.column()].numerica
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    case PapelNumerica:
        return descricaoColunas()[indice.column()].numerica;
    case PapelMarcada:
        return registroMarcado(posicao);
    case PapelLida:
        return posicao == m_registroLido;
    case PapelResumo: {
        QStringList partes;
        for (int coluna = 0; coluna < std::min(2, columnCount()); ++coluna)
            partes << descricaoColunas()[coluna].legenda + u' ' + limitarTexto(textoCelula(posicao, coluna));
        return partes.join(u", "_qs);
    }
    default:
        return {};
    }
}

QVariant TabelaDataSource::headerData(int secao, Qt::Orientation orientacao, int papel) const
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

QHash<int, QByteArray> TabelaDataSource::roleNames() const
{
    auto nomes = QAbstractTableModel::roleNames();
    nomes.insert(PapelNumerica, "numerica");
    nomes.insert(PapelMarcada, "marcada");
    nomes.insert(PapelLida, "lida");
    nomes.insert(PapelResumo, "resumo");
    return nomes;
}

Qt::ItemFlags TabelaDataSource::flags(const QModelIndex& indice) const
{
    // Rows can be tapped but never selected.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void TabelaDataSource::sort(int coluna, Qt::SortOrder ordem)
{
    if (coluna < 0 || coluna >= columnCount())
        return;
    // The records have already moved when this returns; the rest only updates what refers to them
    // by index.
    const std::vector<int> nova = ordenarRegistros(coluna, ordem == Qt::AscendingOrder);
    if (nova.empty())
        return;
    // nova lists former indexes by new place: with 2, 0, 1, a mark on record 2 moves to 0.
    if (m_registroLido >= 0) // the mark goes with its record
        m_registroLido = int(std::find(nova.begin(), nova.end(), m_registroLido) - nova.begin());
    if (m_indice.quantidade() == quantidadeRegistros())
        m_indice.permutar(nova);
    else
        m_indice.limpar(); // half built: built again in the new order
    // The old narrowing holds indexes from before the sort, so the search runs over the whole
    // index, not within it.
    if (m_linhasBusca) {
        // The same rows remain, in the new order; the page stays.
        trocarLinhasBusca(m_indice.procurar(m_termoAplicado), m_primeira);
        return;
    }
    if (m_exibidas > 0)
        emit dataChanged(index(0, 0), index(m_exibidas - 1, columnCount() - 1));
    if (m_registroLido >= 0)
        emit paginaChanged(); // the marked row moved
}
