#pragma once
#include "page/lista/busca_linhas.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class CodigoLido;

// What the table shows of one column: caption, tooltip, alignment and width.
struct DescricaoColuna {
    QString legenda;
    QString dica;          // tooltip of the caption; empty for none
    bool numerica = false; // right-aligned
    int largura = 100;     // preferred width in units
    bool expandir = false; // takes what the table has left over
};

// What the filter dialog of a list offers: the captions, and the server field behind each, in the same
// order.
struct FiltrosTabela {
    QStringList legendas;
    QStringList campos;
};

// The row source of a paged list screen. It owns the records of one load (in a subclass: see
// RegistrosDataSource) and shows a window of them, the page on display: rowCount() is the number of rows of
// that page, never the number of records, so the table builds rows only for the page. Sorting
// reorders the records themselves and keeps the page. No row is ever selected.
//
// A search term narrows the rows to those whose shown texts hold it (see BuscaLinhas): positions then
// count only the rows that remain. The index is built from the cells' own texts the first time a term
// is typed, a slice of rows per turn of the event loop, so that typing never waits for it; the term
// applies once it is complete (preparandoBusca meanwhile).
//
// A code read by a scanner marks its record (registroLido, the role "lida"), which keeps the mark
// through sorts and searches until another read or the next load.
class TabelaDataSource : public QAbstractTableModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int total READ total NOTIFY paginaChanged)
    Q_PROPERTY(int totalCarregado READ totalCarregado CONSTANT)
    Q_PROPERTY(QString busca READ busca NOTIFY buscaChanged)
    Q_PROPERTY(bool preparandoBusca READ preparandoBusca NOTIFY buscaChanged)
    Q_PROPERTY(QVariantList descricoes READ descricoesQml CONSTANT)
    Q_PROPERTY(int primeiraLinha READ primeiraLinha NOTIFY paginaChanged)
    Q_PROPERTY(int linhasPorPagina READ linhasPorPagina NOTIFY paginaChanged)
    Q_PROPERTY(bool temPaginaAnterior READ temPaginaAnterior NOTIFY paginaChanged)
    Q_PROPERTY(bool temProximaPagina READ temProximaPagina NOTIFY paginaChanged)
    Q_PROPERTY(QString textoIntervalo READ textoIntervalo NOTIFY paginaChanged)
    Q_PROPERTY(QVariantList opcoesLinhasPorPagina READ opcoesLinhasPorPagina NOTIFY paginaChanged)
    // Where the record a read marked shows, positions counted as the pager does; -1 when none is
    // marked or the search hides it.
    Q_PROPERTY(int posicaoLida READ posicaoLida NOTIFY paginaChanged)

public:
    // PapelResumo: what a screen reader says of a row, its first two columns with their captions
    // ("Material 1001, Estoque 358,308": the material and its balance).
    enum Papel { PapelNumerica = Qt::UserRole + 1, PapelMarcada, PapelLida, PapelResumo };
    Q_ENUM(Papel)

    static constexpr std::array<int, 4> tamanhosPagina{10, 20, 50, 100};

    explicit TabelaDataSource(QObject* pai = nullptr);

    // The number of rows shown, all pages together (the exact total the pager shows).
    int total() const { return m_linhasBusca ? int(m_linhasBusca->size()) : quantidadeRegistros(); }
    // The number of records loaded, whatever the search.
    int totalCarregado() const { return quantidadeRegistros(); }
    QString busca() const { return m_termo; }
    bool preparandoBusca() const { return m_preparandoBusca; }
    // Narrows the rows to those holding the term (empty: all rows) and shows the first page.
    Q_INVOKABLE void buscar(const QString& termo);

    // What a row shows, all pages together (posicao below total()): the text of a cell, as the table
    // draws it, and whether the row is marked.
    QString textoExibido(int posicao, int coluna) const;
    bool marcadaExibida(int posicao) const;
    // What each column shows, in column order; to QML as [{legenda, dica, numerica, largura, expandir}].
    const QList<DescricaoColuna>& descricoes() const { return descricaoColunas(); }
    QVariantList descricoesQml() const;
    int primeiraLinha() const { return m_primeira; }
    int linhasPorPagina() const { return m_linhasPorPagina; }
    bool temPaginaAnterior() const { return m_primeira > 0; }
    bool temProximaPagina() const { return m_primeira + m_linhasPorPagina < total(); }
    // "1–10 de 120" (numbers grouped as in pt_BR); "0–0 de 0" without records.
    QString textoIntervalo() const;
    // The sizes of tamanhosPagina that do not exceed the total, and always the current one.
    QVariantList opcoesLinhasPorPagina() const;
    static QList<int> opcoesPara(int total, int atual);

    // Shows the page that holds `primeira` with `linhas` rows per page: the first row is aligned to
    // the page size and kept inside the records.
    void definirPagina(int primeira, int linhas);
    Q_INVOKABLE void proximaPagina();
    Q_INVOKABLE void paginaAnterior();

    // The cells of the record at a position (texts, column by column) and its marking, or null when
    // the position is not below the number of records.
    Q_INVOKABLE QVariant getRow(int posicao) const;
    // Opens the form of the record on a row of the page on display.
    Q_INVOKABLE void detalhar(int linhaDaPagina);

    // The loaded record a read code names (CodigoLido::comparar): the first exact match in display
    // order, else the first by GTIN; -1 for none. Whatever the search: it looks at every record.
    virtual int localizarRegistro(const CodigoLido& codigo) const = 0;
    // The record a read marked (its place among all records), -1 for none.
    int registroLido() const { return m_registroLido; }
    int posicaoLida() const { return m_registroLido < 0 ? -1 : posicaoDoRegistro(m_registroLido); }
    // Where a record shows, -1 when the search hides it.
    int posicaoDoRegistro(int registro) const;
    // Marks a record that the search shows, and shows the page that holds it.
    void marcarLido(int registro);
    // Opens the form of the marked record, as a tap on its row does.
    Q_INVOKABLE void detalharLido();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Sorts the records by one column (see ordenarRegistros) and redraws the page on display.
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

signals:
    void paginaChanged();
    void buscaChanged();
    // A row was tapped: the screen opens the form with this record (a copy of the record held here).
    void abrirPersiste(const QVariant& registro);

protected:
    virtual int quantidadeRegistros() const = 0;
    virtual const QList<DescricaoColuna>& descricaoColunas() const = 0;
    virtual QString textoCelula(int posicao, int coluna) const = 0;
    virtual bool registroMarcado(int posicao) const = 0;
    // Reorders the records in place by the column's sort value; gives the new order (each new
    // position's former one), empty when nothing moved.
    virtual std::vector<int> ordenarRegistros(int coluna, bool crescente) = 0;
    virtual void detalharRegistro(int posicao) = 0;
    // The subclass's constructor, once its records are in: the first page, before any view looks.
    void exibirPrimeiraPagina();

private:
    void mudarJanela(int primeira, int linhas);
    void moverJanela(int primeira, int linhas, int totalDepois, const std::function<void()>& mudanca);
    void trocarLinhasBusca(std::optional<std::vector<int>> linhas, int primeira);
    int registroNaPosicao(int posicao) const
    {
        return m_linhasBusca ? (*m_linhasBusca)[size_t(posicao)] : posicao;
    }
    void prepararBusca();
    void aplicarBusca();

    BuscaLinhas m_indice;
    QTimer m_preparo; // builds the index a slice at a time
    QString m_termo;
    QString m_termoAplicado;                       // the term m_linhasBusca answers
    std::optional<std::vector<int>> m_linhasBusca; // the records left by the term, in display order
    bool m_preparandoBusca = false;

    int m_primeira = 0;
    int m_linhasPorPagina = tamanhosPagina[0];
    int m_exibidas = 0; // rows of the page on display
    int m_registroLido = -1;
};
