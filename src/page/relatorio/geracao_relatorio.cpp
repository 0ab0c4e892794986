/*
 * Runs one report at a time from a list's row source to a finished file. iniciar opens the file,
 * builds the writer for the chosen format and starts a zero-interval timer. Each timeout then has
 * escreverFatia pass rows to the writer until its time is spent, and the last slice closes the
 * writer and commits the file. Whether a report is under way is read from m_escritor alone, so the
 * order in which the writer and the file are created and dropped matters. Cancelling and failing
 * both go through encerrar.
 */
#include "page/relatorio/geracao_relatorio.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/sessao.h"
#include "page/etiqueta/escritor_etiquetas_modulo.h"
#include "page/relatorio/escritor_csv.h"
#include "page/relatorio/escritor_relatorio_pdf.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// How long one slice of rows may hold the event loop.
constexpr qint64 fatiaMs = 12;

// Hands out a reference to one static function, so that definirAbertura can assign over it and
// every later abrir uses the replacement.
std::function<bool(const QUrl&)>& abertura()
{
    static std::function<bool(const QUrl&)> funcao = [](const QUrl& u) {
        return QDesktopServices::openUrl(u);
    };
    return funcao;
}

QString linhaEmissao(const QDateTime& momento)
{
    const ValoresSessao& sessao = Sessao::valores();
    return u"Empresa: %1   ·   Usuário: %2   ·   Emitido em %3"_qs.arg(
        Constantes::nomeEmpresaNova(), sessao.nomeUsuario.value_or(QString()),
        momento.toString(u"dd/MM/yyyy HH:mm"_qs));
}
} // namespace

// With an interval of 0 the timer fires each time the event loop comes round, so pending window
// events are handled between two slices.
GeracaoRelatorio::GeracaoRelatorio(QObject* pai) : QObject(pai)
{
    m_fatias.setInterval(0);
    connect(&m_fatias, &QTimer::timeout, this, &GeracaoRelatorio::escreverFatia);
}

GeracaoRelatorio::~GeracaoRelatorio()
{
    cancelar();
}

void GeracaoRelatorio::definirAbertura(std::function<bool(const QUrl&)> funcao)
{
    abertura() = std::move(funcao);
}

bool GeracaoRelatorio::abrir(const QUrl& endereco)
{
    const bool aberto = abertura()(endereco);
    if (!aberto)
        qCWarning(logTela) << "nenhum programa abriu" << endereco;
    return aberto;
}

QString GeracaoRelatorio::textoProgresso() const
{
    const FormatoNumero& f = Constantes::formatoNumeroInteiro();
    return f.formatar(m_linha) + u" de "_qs + f.formatar(m_total) + u" linhas"_qs;
}

QString GeracaoRelatorio::nomeArquivo() const
{
    return QFileInfo(m_caminho).fileName();
}

QString GeracaoRelatorio::pastaDestino() const
{
    return m_pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : m_pasta;
}

// A report already in the folder is never written over: when "x.pdf" exists, "x-2.pdf" is tried,
// then "x-3.pdf", up to the first name not taken.
QString GeracaoRelatorio::caminhoLivre(const QString& nome, const QString& extensao) const
{
    const QDir pasta(pastaDestino());
    QString caminho = pasta.filePath(nome + u'.' + extensao);
    for (int n = 2; QFileInfo::exists(caminho); ++n)
        caminho = pasta.filePath(nome + u'-' + QString::number(n) + u'.' + extensao);
    return caminho;
}

bool GeracaoRelatorio::iniciar(Formato formato, TabelaDataSource* fonte, const Pedido& pedido)
{
    // A report under way is left untouched by a second call, since both would share the same file,
    // writer and row counter.
    if (gerando() || !fonte)
        return false;
    // The clock is read once, so the file name and the time printed on the report agree.
    const QDateTime momento = m_relogio ? m_relogio() : QDateTime::currentDateTime();
    if (!QDir().mkpath(pastaDestino())) {
        falhar(u"a pasta %1 não pôde ser criada"_qs.arg(pastaDestino()));
        return false;
    }
    m_destino = caminhoLivre(pedido.nome + u'-' + momento.toString(u"yyyy-MM-dd-HHmm"_qs),
                             formato == Csv ? u"csv"_qs : u"pdf"_qs);
    // The writers take the open file by reference, so it must be open before any of them is built.
    // A failure up to here finds m_escritor still null, and gerando() never turns true.
    m_arquivo = std::make_unique<QSaveFile>(m_destino);
    if (!m_arquivo->open(QIODevice::WriteOnly)) {
        falhar(m_arquivo->errorString());
        return false;
    }
    m_fonte = fonte;
    m_linha = 0;
    // This count is fixed for the whole report: the PDF writer works out its pages from it, and
    // escreverFatia compares the source with it before each slice.
    m_total = fonte->total();
    if (formato == Pdf) {
        m_escritor = std::make_unique<EscritorRelatorioPdf>(
            *m_arquivo,
            CabecalhoRelatorio{pedido.titulo, linhaEmissao(momento), pedido.filtro, fonte->descricoes(),
                               pedido.corMarcacao},
            m_total);
    } else if (formato == Etiquetas) {
        m_escritor = EscritorEtiquetasModulo::criar(*m_arquivo, pedido.titulo, pedido.modeloEtiqueta,
                                                    pedido.camposEtiqueta);
        if (!m_escritor) {
            falhar(u"o módulo das etiquetas não pôde ser carregado"_qs);
            return false;
        }
    } else {
        QStringList legendas;
        std::vector<bool> numericas;
        for (const DescricaoColuna& c : fonte->descricoes()) {
            legendas.append(c.legenda);
            numericas.push_back(c.numerica);
        }
        m_escritor = std::make_unique<EscritorCsv>(*m_arquivo, legendas, std::move(numericas));
    }
    qCInfo(logTela) << "relatório de" << m_total << "linhas em" << m_destino;
    m_fatias.start();
    emit estadoChanged();
    emit progressoChanged();
    return true;
}

void GeracaoRelatorio::escreverFatia()
{
    // The pointer turns null by itself when the source is destroyed, and a different row count
    // would no longer match the total given to the writer. Either way the report is given up.
    if (!m_fonte || m_fonte->total() != m_total) {
        falhar(u"a lista mudou enquanto o relatório era escrito"_qs);
        return;
    }
    QElapsedTimer relogio;
    relogio.start();
    const int colunas = m_fonte->columnCount();
    QStringList celulas;
    // The time is checked before each row, so a slice overruns by at most one row. With no rows
    // the loop is skipped and the first slice goes straight on to finish the file.
    while (m_linha < m_total && relogio.elapsed() < fatiaMs) {
        celulas.clear();
        for (int c = 0; c < colunas; ++c)
            celulas.append(m_fonte->textoExibido(m_linha, c));
        m_escritor->escreverLinha(celulas, m_fonte->marcadaExibida(m_linha));
        ++m_linha;
    }
    emit progressoChanged();
    if (m_linha < m_total)
        return;
    m_fatias.stop();
    // The error text is copied before the writer is destroyed, and the writer goes before the
    // commit because it refers to the file. A writer that failed skips the commit, so the
    // destination is not touched.
    const bool escrito = m_escritor->concluir();
    const QString erroEscrita = m_escritor->erro();
    m_escritor.reset();
    if (!escrito || !m_arquivo->commit()) {
        falhar(escrito ? m_arquivo->errorString() : erroEscrita);
        return;
    }
    m_arquivo.reset();
    // Set only after the commit, so after a failed or cancelled report abrirArquivo and abrirPasta
    // still lead to the last complete one.
    m_caminho = m_destino;
    emit estadoChanged();
    emit concluido(m_caminho);
}

// Drops the writer and the unfinished file (QSaveFile removes its temporary file).
void GeracaoRelatorio::encerrar()
{
    m_fatias.stop();
    if (m_arquivo)
        m_arquivo->cancelWriting();
    // The writer refers to the file, so it is destroyed first.
    m_escritor.reset();
    m_arquivo.reset();
    m_fonte.clear();
}

void GeracaoRelatorio::cancelar()
{
    if (!gerando())
        return;
    encerrar();
    qCInfo(logTela) << "relatório cancelado:" << m_destino;
    emit estadoChanged();
    emit cancelado();
}

void GeracaoRelatorio::falhar(const QString& motivo)
{
    qCWarning(logTela) << "relatório não gerado:" << m_destino << motivo;
    // Asked before encerrar, which drops the writer that gerando() looks at.
    const bool estava = gerando();
    encerrar();
    if (estava)
        emit estadoChanged();
    emit falhou(u"O relatório não foi gerado: %1."_qs.arg(motivo));
}

bool GeracaoRelatorio::abrirArquivo()
{
    return !m_caminho.isEmpty() && abrir(QUrl::fromLocalFile(m_caminho));
}

bool GeracaoRelatorio::abrirPasta()
{
    return !m_caminho.isEmpty() && abrir(QUrl::fromLocalFile(QFileInfo(m_caminho).absolutePath()));
}
