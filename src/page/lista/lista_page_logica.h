#pragma once
#include "infra/atalhos_desktop_web.h"
#include "model/filtro.h"
#include "page/lista/tabela_data_source.h"
#include "page/logica_conectada.h"
#include "page/relatorio/geracao_relatorio.h"
#include "service/abandono_carga.h"
#include "service/resultado_servico.h"
#include "service/service_base.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class ConexaoServidor;

// The logic of a paged list screen (stock, production, dispatch): its state, the loads (through the
// connection it is handed, LogicaConectada), the filter, the sort and the page size. A screen derives from it
// and gives its title and its list request (consultar), which builds the screen's own row source;
// ListaPageBase.qml draws it.
//
// Loads are not serialised: a pull-to-refresh, a filter and the reload after a form may be pending
// together, each one that completes replaces the rows (the last to complete wins), and a load that
// completes after the screen has gone is dropped. Answers are decoded on a worker thread: a new load
// abandons the decodings already running (they would be replaced anyway), and closing the screen
// abandons all of them; an abandoned load changes nothing on screen. A failing load never leaves the spinner
// up: the first one shows what failed where the table would be (falhaCarga, with "Tentar novamente"), a later
// one keeps the rows and raises avisarFalha for the red notice.
//
// Away from the server (no connection, host not found, time-out; not a refusal, not an ended session)
// the list shows rows the server cannot confirm now, marked (textoSemConexao) until a load reaches it
// again: the rows on display, or, when there are none yet, the whole list as the server last sent it to
// this user, kept on disk (ListaGuardada). A form opened from them says its balance is an estimate; a
// posting never changes them, so nothing on screen passes for booked that the server has not booked.
class ListaPageLogica : public LogicaConectada {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString titulo READ titulo NOTIFY tituloChanged)
    Q_PROPERTY(
        int linhasPorPagina READ linhasPorPagina WRITE setLinhasPorPagina NOTIFY linhasPorPaginaChanged)
    // -1 while no column has been sorted.
    Q_PROPERTY(int indiceColunaOrdenada READ indiceColunaOrdenada NOTIFY ordenacaoChanged)
    Q_PROPERTY(bool ordemCrescente READ ordemCrescente NOTIFY ordenacaoChanged)
    Q_PROPERTY(QStringList colunas READ colunas CONSTANT)
    Q_PROPERTY(QStringList campos READ campos CONSTANT)
    // The last answer of the filter dialog (campo already turned into the server's field name), or null.
    Q_PROPERTY(QVariant filtro READ filtroVariant NOTIFY filtroChanged)
    // null until the first load has completed.
    Q_PROPERTY(TabelaDataSource* fonteDados READ fonteDados NOTIFY fonteDadosChanged)
    Q_PROPERTY(bool carregando READ carregando NOTIFY cargaChanged)
    Q_PROPERTY(bool atualizandoPorArraste READ atualizandoPorArraste NOTIFY cargaChanged)
    Q_PROPERTY(QString falhaCarga READ falhaCarga NOTIFY cargaChanged)
    // "Filtro: Descrição contém AÇO" while the rows on display are a filtered load; empty otherwise.
    Q_PROPERTY(QString textoFiltroAtivo READ textoFiltroAtivo NOTIFY cargaChanged)
    // The search typed in the list's header: narrows the loaded rows, and the next loads' rows too.
    Q_PROPERTY(QString textoBusca READ textoBusca NOTIFY buscaChanged)
    // "Dados de 05/03/2024 14:30: sem conexão com o servidor" while the server cannot be reached, with
    // the time the rows on display were sent; empty once a load reaches it again.
    Q_PROPERTY(QString textoSemConexao READ textoSemConexao NOTIFY cargaChanged)
    Q_PROPERTY(bool semConexao READ semConexao NOTIFY cargaChanged)
    // The PDF and CSV reports of the rows on display.
    Q_PROPERTY(GeracaoRelatorio* relatorio READ relatorio CONSTANT)
    // The list's rows are materials: the report choice offers labels, on these sheets.
    Q_PROPERTY(bool temEtiquetas READ temEtiquetas CONSTANT)
    Q_PROPERTY(QStringList modelosEtiqueta READ modelosEtiqueta CONSTANT)

public:
    // What a screen hands the filter dialog, and the server fields behind its captions.
    struct ParametrosFiltro {
        QString titulo;
        QString colunaPadrao;
        FiltrosTabela filtros; // those of the screen's column list (DefinicaoTabela::filtros)
        bool exibirPeriodo = false;
    };

    virtual QString titulo() const = 0;
    int linhasPorPagina() const { return m_linhasPorPagina; }
    void setLinhasPorPagina(int linhas);
    int indiceColunaOrdenada() const { return m_indiceColunaOrdenada; }
    bool ordemCrescente() const { return m_ordemCrescente; }
    const QStringList& colunas() const { return m_parametros.filtros.legendas; }
    const QStringList& campos() const { return m_parametros.filtros.campos; }
    const std::optional<Filtro>& filtro() const { return m_filtro; }
    QVariant filtroVariant() const;
    TabelaDataSource* fonteDados() const { return m_fonteDados; }
    bool carregando() const { return m_cargasPendentes > 0; }
    bool atualizandoPorArraste() const { return m_cargaArraste != 0; }
    QString falhaCarga() const { return m_falhaCarga; }
    QString textoFiltroAtivo() const { return m_textoFiltroAtivo; }
    QString textoBusca() const { return m_textoBusca; }
    bool semConexao() const { return m_semConexao; }
    QString textoSemConexao() const;
    GeracaoRelatorio* relatorio() { return &m_relatorio; }
    // The start of the report's file name ("estoque"): the title in lower case without accents,
    // words joined by "-", unless a screen gives its own.
    virtual QString nomeRelatorio() const;
    // Where the rows show what a label prints; none (the default) for lists that are not of materials.
    virtual CamposEtiqueta camposEtiqueta() const { return {}; }
    // The filter and the search in words (and the mark of rows shown away from the server), for the
    // report's header.
    QString textoFiltroRelatorio() const;

    // Loads the whole list without a filter.
    Q_INVOKABLE void refrescarTela();
    // The same, started by dragging the table down: atualizandoPorArraste until it completes.
    Q_INVOKABLE void puxarParaAtualizar();
    // Asks the screen to open the filter dialog (abrirFiltro); its answer comes to receberFiltro.
    Q_INVOKABLE void chamarFiltro();
    // The dialog's answer: a Filtro map whose campo is the position of the chosen caption, or null
    // when the dialog was left. With a campo, loads the list filtered on that column's server field.
    Q_INVOKABLE void receberFiltro(const QVariant& resposta);
    // Narrows the rows on display to those holding the text in any shown column.
    Q_INVOKABLE void buscar(const QString& texto);
    // Writes the rows on display (every page) to a report, marked rows on the given colour.
    Q_INVOKABLE bool gerarPdf(const QColor& corMarcacao);
    Q_INVOKABLE bool gerarCsv();
    // The labels of the rows on display on the sheet at this position of modelosEtiqueta.
    Q_INVOKABLE bool gerarEtiquetas(int modelo);
    bool temEtiquetas() const { return camposEtiqueta().valido(); }
    static QStringList modelosEtiqueta();
    // F11 (filtrar) opens the filter, F8 (imprimir) asks for the report's kind (escolherRelatorio);
    // every other action is ignored.
    Q_INVOKABLE void tratarAcoesAtalhos(AtalhoTelaIntent intent);
    // Sorts the rows by a column and keeps the header's arrow on it.
    Q_INVOKABLE void ordenar(int coluna, bool crescente);
    // A tap on a caption: ascending on a new column, the other direction on the sorted one.
    Q_INVOKABLE void ordenarPorColuna(int coluna);
    // A code read by a scanner or the camera (see CodigoLido): finds its row among the loaded rows,
    // whatever the search (cleared when it hides the row) or the sort, shows its page and marks it;
    // the marked row read again opens its form as a tap does. An unknown or malformed code changes
    // nothing. leituraConcluida tells the screen how it went.
    Q_INVOKABLE void tratarLeitura(const QString& codigo);

signals:
    void tituloChanged();
    void linhasPorPaginaChanged();
    void ordenacaoChanged();
    void filtroChanged();
    void fonteDadosChanged();
    void cargaChanged();
    void abrirFiltro(const QString& titulo, const QString& colunaPadrao, const QStringList& colunas,
                     bool exibirPeriodo);
    // A row was tapped: open the form with this record, and refrescarTela when it closes.
    void abrirPersiste(const QVariant& registro);
    // A load failed while rows are shown: they stay, and the screen shows this text in red.
    void avisarFalha(const QString& mensagem);
    void buscaChanged();
    // F8: the screen offers the report's kinds.
    void escolherRelatorio();
    // A read found its row (acerto) or not; the message says which, or is empty when the read
    // opened the form.
    void leituraConcluida(bool acerto, const QString& mensagem);

protected:
    using ResultadoCarga = ResultadoServico<std::unique_ptr<TabelaDataSource>>;

    ListaPageLogica(ParametrosFiltro parametros, QObject* pai);
    ~ListaPageLogica() override;

    // The screen's list request with or without a filter, on a client that stays alive until the
    // task completes, handing `abandono` to its service; completes with the screen's row source
    // over the records.
    virtual QCoro::Task<ResultadoCarga> consultar(ConexaoServidor& conexao, std::optional<Filtro> filtro,
                                                  AbandonoCompartilhado abandono) = 0;

    // The screen's list request without a filter ("/estoque?pLista="), whose answer is the kept one.
    virtual QString caminhoLista() const = 0;
    // The screen's row source over an answer (the kept one, read back), decoded as its list request
    // decodes one: decodificarComo<Fonte, Modelo>.
    virtual QCoro::Task<ResultadoCarga> decodificar(ResultadoServico<RespostaHttp> resposta,
                                                    AbandonoCompartilhado abandono) = 0;
    template <typename Fonte, typename Modelo>
    static QCoro::Task<ResultadoCarga> decodificarComo(ResultadoServico<RespostaHttp> resposta,
                                                       AbandonoCompartilhado abandono)
    {
        auto lista =
            co_await ServiceBase::decodificarResposta<Modelo>(std::move(resposta), std::move(abandono));
        co_return criarFonte<Fonte>(std::move(lista));
    }

    // The row source for a service's answer, carrying a refusal or a failure over.
    template <typename Fonte, typename Modelo>
    static ResultadoCarga criarFonte(ResultadoServico<QList<Modelo>> resultado)
    {
        if (!resultado.temValor())
            return resultado.template semValorComo<std::unique_ptr<TabelaDataSource>>();
        return ResultadoCarga::comValor(std::make_unique<Fonte>(std::move(resultado).valor()));
    }

private:
    struct Carga {
        int numero = 0;
        bool primeiraPagina = false; // a filtered load starts on the first page
        QString textoFiltro;         // what the screen says of the filter once these rows are shown
        AbandonoCompartilhado abandono = std::make_shared<AbandonoCarga>();
    };
    void iniciarCarga(std::optional<Filtro> filtro, bool porArraste, const QString& textoFiltro = {});
    QCoro::Task<> carregar(std::optional<Filtro> filtro, Carga carga);
    // With `guardadaEm`, the rows are the kept answer the server sent then.
    void concluirCarga(ResultadoCarga resultado, const Carga& carga,
                       std::optional<QDateTime> guardadaEm = {});
    void trocarFonte(std::unique_ptr<TabelaDataSource> nova, bool primeiraPagina);

    ParametrosFiltro m_parametros;
    int m_linhasPorPagina = TabelaDataSource::tamanhosPagina[0];
    int m_indiceColunaOrdenada = -1;
    bool m_ordemCrescente = true;
    std::optional<Filtro> m_filtro = Filtro{};
    QPointer<TabelaDataSource> m_fonteDados;
    int m_cargasPendentes = 0;
    int m_ultimaCarga = 0;
    int m_cargaArraste = 0; // the pending pull-to-refresh load, 0 when none
    QList<AbandonoCompartilhado> m_abandonosPendentes;
    QString m_falhaCarga;
    QString m_textoFiltroAtivo;
    QString m_textoBusca;
    QDateTime m_horaLinhas;   // when the server sent the rows on display
    int m_cargaDasLinhas = 0; // the load that brought them
    bool m_semConexao = false;
    GeracaoRelatorio m_relatorio;
};
