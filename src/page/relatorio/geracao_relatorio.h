#pragma once
#include "page/etiqueta/campos_etiqueta.h"
#include "page/etiqueta/modelo_etiqueta.h"
#include "page/lista/tabela_data_source.h"
#include "page/relatorio/escritor_relatorio.h"

#include <QColor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// Writes the rows a list shows (all pages, in display order) to a PDF or CSV file in the user's
// documents folder, named "<nome>-yyyy-MM-dd-HHmm.pdf". The rows go a slice per turn of the event
// loop, so the window keeps answering and the progress shows; cancelar stops at once. The file is
// written under a temporary name and takes its own only when complete (QSaveFile): a cancelled or
// failed report leaves nothing behind.
//
// The file is opened with the system's viewer through an opener that tests and the picture tour
// replace (definirAbertura), so that no viewer starts there.
class GeracaoRelatorio : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool gerando READ gerando NOTIFY estadoChanged)
    Q_PROPERTY(int linhasEscritas READ linhasEscritas NOTIFY progressoChanged)
    Q_PROPERTY(int linhasTotal READ linhasTotal NOTIFY estadoChanged)
    // "12.000 de 100.000 linhas"
    Q_PROPERTY(QString textoProgresso READ textoProgresso NOTIFY progressoChanged)
    // The last complete report, empty before one.
    Q_PROPERTY(QString caminhoArquivo READ caminhoArquivo NOTIFY estadoChanged)
    Q_PROPERTY(QString nomeArquivo READ nomeArquivo NOTIFY estadoChanged)
    Q_PROPERTY(QString pastaDestino READ pastaDestino WRITE setPastaDestino NOTIFY estadoChanged)

public:
    // Etiquetas: a PDF of labels, one a row (EscritorEtiquetas).
    enum Formato { Pdf, Csv, Etiquetas };
    Q_ENUM(Formato)

    // What the report says of the list beyond its rows.
    struct Pedido {
        QString titulo;
        QString nome;   // start of the file name: "estoque"
        QString filtro; // the filter in words
        QColor corMarcacao;
        // For labels: the sheet, and where the rows show what a label prints.
        ModeloEtiqueta modeloEtiqueta = {};
        CamposEtiqueta camposEtiqueta = {};
    };

    explicit GeracaoRelatorio(QObject* pai = nullptr);
    ~GeracaoRelatorio() override;

    bool gerando() const { return m_escritor != nullptr; }
    int linhasEscritas() const { return m_linha; }
    int linhasTotal() const { return m_total; }
    QString textoProgresso() const;
    QString caminhoArquivo() const { return m_caminho; }
    QString nomeArquivo() const;

    // The folder reports go to: the documents folder unless set.
    QString pastaDestino() const;
    void setPastaDestino(const QString& pasta) { m_pasta = pasta; }
    // The date and time on the report and in its name: the clock unless set.
    void setRelogio(std::function<QDateTime()> relogio) { m_relogio = std::move(relogio); }
    // How files are opened (QDesktopServices::openUrl unless set); process-wide.
    static void definirAbertura(std::function<bool(const QUrl&)> abertura);

    // Starts a report of the source's rows; false (with falhou) when none could start.
    bool iniciar(Formato formato, TabelaDataSource* fonte, const Pedido& pedido);
    // Stops a report under way; its file is not left behind.
    Q_INVOKABLE void cancelar();
    // Opens the last report, or the folder it is in, with the system's programs.
    Q_INVOKABLE bool abrirArquivo();
    Q_INVOKABLE bool abrirPasta();

signals:
    void estadoChanged();
    void progressoChanged();
    void concluido(const QString& caminho);
    void cancelado();
    void falhou(const QString& mensagem);

private:
    void escreverFatia();
    void encerrar();
    void falhar(const QString& motivo);
    QString caminhoLivre(const QString& nome, const QString& extensao) const;
    static bool abrir(const QUrl& endereco);

    QString m_pasta;
    std::function<QDateTime()> m_relogio;
    QPointer<TabelaDataSource> m_fonte;
    std::unique_ptr<QSaveFile> m_arquivo;
    std::unique_ptr<EscritorRelatorio> m_escritor;
    QTimer m_fatias;
    QString m_destino; // the file being written
    QString m_caminho;
    int m_linha = 0;
    int m_total = 0;
};
