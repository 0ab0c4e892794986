#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>

// What the table shows of one column: caption, tooltip, alignment and width.
struct DescricaoColuna {
    QString legenda;
    QString dica;            // tooltip of the caption; empty for none
    bool numerica = false;   // right-aligned
    int largura = 100;       // preferred width in units
    bool expandir = false;   // takes what the table has left over
};

// The row source of a paged list screen. It owns the records of one load (in a subclass: see
// FonteDadosDe) and shows a window of them, the page on display: rowCount() is the number of rows of
// that page, never the number of records, so the table builds rows only for the page. Sorting
// reorders the records themselves and keeps the page. No row is ever selected.
class FonteDadosTabela : public QAbstractTableModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int total READ total CONSTANT)
    Q_PROPERTY(QVariantList colunas READ colunas CONSTANT)
    Q_PROPERTY(int primeiraLinha READ primeiraLinha NOTIFY paginaAlterada)
    Q_PROPERTY(int linhasPorPagina READ linhasPorPagina NOTIFY paginaAlterada)
    Q_PROPERTY(bool temPaginaAnterior READ temPaginaAnterior NOTIFY paginaAlterada)
    Q_PROPERTY(bool temProximaPagina READ temProximaPagina NOTIFY paginaAlterada)
    Q_PROPERTY(QString textoIntervalo READ textoIntervalo NOTIFY paginaAlterada)
    Q_PROPERTY(QVariantList opcoesLinhasPorPagina READ opcoesLinhasPorPagina NOTIFY paginaAlterada)

public:
    enum Papel { PapelNumerica = Qt::UserRole + 1, PapelMarcada };
    Q_ENUM(Papel)

    static constexpr std::array<int, 4> tamanhosPagina{10, 20, 50, 100};

    explicit FonteDadosTabela(QObject* pai = nullptr) : QAbstractTableModel(pai) {}

    // The number of records (the exact total the pager shows).
    int total() const { return quantidadeRegistros(); }
    // [{legenda, dica, numerica, largura, expandir}] in column order.
    QVariantList colunas() const;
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

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Sorts the records by one column (see ordenarRegistros) and redraws the page on display.
    void sort(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder) override;

signals:
    void paginaAlterada();
    // A row was tapped: the screen opens the form with this record (a copy of the record held here).
    void abrirFormulario(const QVariant& registro);

protected:
    virtual int quantidadeRegistros() const = 0;
    virtual const QList<DescricaoColuna>& descricaoColunas() const = 0;
    virtual QString textoCelula(int posicao, int coluna) const = 0;
    virtual bool registroMarcado(int posicao) const = 0;
    // Reorders the records in place by the column's sort value.
    virtual void ordenarRegistros(int coluna, bool crescente) = 0;
    virtual void detalharRegistro(int posicao) = 0;
    // The subclass's constructor, once its records are in: the first page, before any view looks.
    void exibirPrimeiraPagina();

private:
    void mudarJanela(int primeira, int linhas);

    int m_primeira = 0;
    int m_linhasPorPagina = tamanhosPagina[0];
    int m_exibidas = 0; // rows of the page on display
};
