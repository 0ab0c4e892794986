// The reports of a list: the PDF read back with pdftotext (header, rows in display order with their
// accents, the pages), the CSV read back into the same cells, a cancelled or failed report leaving no
// file, and the list logic's report of a filtered, searched and sorted list with its file name.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"

#include "infra/constantes.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/material_data_source.h"
#include "page/relatorio/escritor_relatorio_pdf.h"
#include "page/relatorio/geracao_relatorio.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using ApoioLista::material;

namespace {
// The list answer with its charset said: the texts hold accents.
RespostaRoteirizada utf8(const QByteArray& json)
{
    return RespostaRoteirizada::http(200, "application/json; charset=utf-8", json);
}

// The fixed clock of the reports: it gives "2026-12-17-1430" in file names and "17/12/2026 14:30"
// in the page header.
const QDateTime momento(QDate(2026, 12, 17), QTime(14, 30));

// Runs pdftotext with "-layout", which keeps the columns side by side as on the page, and "-",
// which sends the text to standard output. A failed run comes back as a text holding the error, so
// the caller's checks fail and can show it.
QString pdfParaTexto(const QString& caminho)
{
    QProcess processo;
    processo.start(u"pdftotext"_qs, {u"-layout"_qs, caminho, u"-"_qs});
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0)
        return u"<pdftotext falhou: %1>"_qs.arg(QString::fromUtf8(processo.readAllStandardError()));
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// A CSV file read back as a spreadsheet would: cells between ";", quoted cells with "" for a quote.
QList<QStringList> lerCsv(const QByteArray& bytes)
{
    // Drops the three bytes of the UTF-8 mark without looking at them; the caller checks first
    // that they are there.
    const QString texto = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> linhas;
    QStringList linha;
    QString celula;
    bool entreAspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreAspas) {
            // Looks one character ahead to tell a doubled quote from the closing one: the cell
            // "1/2""; X" in quotes reads as 1/2"; X, and its ";" does not split it.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                celula.append(u'"');
                ++i;
            } else if (c == u'"') {
                entreAspas = false;
            } else {
                celula.append(c);
            }
        } else if (c == u'"') {
            entreAspas = true;
        } else if (c == u';') {
            // exchange hands the finished cell over and leaves an empty one for the next, so two
            // ";" in a row give an empty cell.
            linha.append(std::exchange(celula, QString()));
        } else if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
            // A line is added when its CR LF is met, so a last line without that ending would be
            // missing from the result and the count of lines would show it.
            linha.append(std::exchange(celula, QString()));
            linhas.append(std::exchange(linha, QStringList()));
            ++i;
        } else {
            // Outside quotes a lone CR or LF lands here and stays in the cell instead of ending
            // the line.
            celula.append(c);
        }
    }
    return linhas;
}

// Rows with codes 1 to n in ascending order, quantity code times 1000.5, and a third value of
// 1000000 for odd codes and 0 for even ones. The number in the text is padded to three digits, so
// up to 999 no row's text is the start of another's: "Nº 007" is not found in "Nº 070".
QList<EstoqueModel> materiais(int n)
{
    QList<EstoqueModel> lista;
    for (int i = 1; i <= n; ++i)
        lista.append(
            material(i, i * 1000.5, i % 2 ? 1000000 : 0, u"AÇÃO Nº %1"_qs.arg(i, 3, 10, QChar(u'0'))));
    return lista;
}

// Hidden and system files count too, so a partial file left under a hidden name would also break
// the exact comparisons.
QStringList arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

// Each test that generates a report sends it to one shared temporary folder under the fixed clock,
// and waits on signals because the rows are written while the event loop turns. The folder and the
// list of opened addresses are shared by the tests and emptied before each one.
class TesteRelatorioLista : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    // Filled by the opener that initTestCase installs in place of the real one, so no viewer
    // starts during the tests.
    QList<QUrl> abertos;

    // To be called before iniciar(), so that the report goes to the test folder and takes its name
    // from the fixed time.
    void preparar(GeracaoRelatorio& relatorio)
    {
        relatorio.setPastaDestino(pasta.path());
        relatorio.setRelogio([] { return momento; });
    }

private slots:
    void initTestCase()
    {
        // Without pdftotext the whole run stops here, instead of failing later with texts that
        // look wrong.
        QVERIFY(!QStandardPaths::findExecutable(u"pdftotext"_qs).isEmpty());
        GeracaoRelatorio::definirAbertura([this](const QUrl& u) {
            abertos.append(u);
            return true;
        });
        // The company and user names are accented on purpose: the page header is searched for them
        // later.
        Constantes::setNomeEmpresaNova(u"Metalúrgica São João"_qs);
        Sessao::alterar([](ValoresSessao& s) { s.nomeUsuario = u"JOSÉ"_qs; });
    }
    void init()
    {
        // Leftovers would break the exact file lists and could also push a new report to a
        // numbered name.
        for (const QString& nome : arquivos(pasta.path()))
            QFile::remove(QDir(pasta.path()).filePath(nome));
        abertos.clear();
    }

    void pdfComTodasAsLinhasNaOrdemEPaginas()
    {
        MaterialDataSource fonte(materiais(70));
        // The rows were built in ascending order, so sorting them descending tells a report that
        // follows the display from one that follows the original list.
        fonte.sort(0, Qt::DescendingOrder);
        GeracaoRelatorio relatorio;
        preparar(relatorio);
        QSignalSpy concluido(&relatorio, &GeracaoRelatorio::concluido);
        QVERIFY(relatorio.iniciar(GeracaoRelatorio::Pdf, &fonte,
                                  {u"Produto Acabado"_qs, u"estoque"_qs, u"Sem filtro: todas as linhas"_qs,
                                   QColor(207, 102, 121, 77)}));
        // iniciar() returns with the work still to be done; the file is complete when concluido
        // arrives.
        QVERIFY(relatorio.gerando());
        QVERIFY(concluido.wait(30000));
        const QString caminho = QDir(pasta.path()).filePath(u"estoque-2026-12-17-1430.pdf"_qs);
        QCOMPARE(concluido[0][0].toString(), caminho);
        QCOMPARE(arquivos(pasta.path()), QStringList{u"estoque-2026-12-17-1430.pdf"_qs});

        const QString texto = pdfParaTexto(caminho);
        // pdftotext ends each page with a form feed, so the empty piece after the last one is
        // skipped and the pieces equal the pages.
        const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY2(paginas.size() == 3, qPrintable(texto.left(400)));
        for (int p = 0; p < 3; ++p) {
            QVERIFY(paginas[p].contains(u"Produto Acabado"_qs));
            QVERIFY(paginas[p].contains(u"Empresa: Metalúrgica São João"_qs));
            QVERIFY(paginas[p].contains(u"Usuário: JOSÉ"_qs));
            QVERIFY(paginas[p].contains(u"17/12/2026 14:30"_qs));
            QVERIFY(paginas[p].contains(u"Descrição Material/Produto"_qs));
            QVERIFY(paginas[p].contains(u"Página %1 de 3"_qs.arg(p + 1)));
        }
        // Every row once, in display order (codes 70 down to 1), with the screen's number format.
        qsizetype antes = -1;
        for (int i = 70; i >= 1; --i) {
            const qsizetype onde = texto.indexOf(u"AÇÃO Nº %1"_qs.arg(i, 3, 10, QChar(u'0')));
            // indexOf gives -1 for a text it does not find, and antes is never below -1, so a
            // missing row fails this check just as a misplaced one does.
            QVERIFY2(onde > antes, qPrintable(QString::number(i)));
            antes = onde;
        }
        // Row 70 holds 70 * 1000.5 = 70035, shown with a point for thousands and three decimals.
        QVERIFY(texto.contains(u"70.035,000"_qs));
        QCOMPARE(relatorio.caminhoArquivo(), caminho);
        QVERIFY(relatorio.abrirArquivo());
        QCOMPARE(abertos, QList<QUrl>{QUrl::fromLocalFile(caminho)});
    }

    // Seven columns lie the page down; three fit upright.
    void orientacao()
    {
        QVERIFY(EscritorRelatorioPdf::precisaPaisagem(MaterialDataSource::definicao().descricoes));
        QVERIFY(
            !EscritorRelatorioPdf::precisaPaisagem({{u"A"_qs, {}, false, 300}, {u"B"_qs, {}, true, 120}}));
    }

    void csvVoltaAsMesmasCelulas()
    {
        QList<EstoqueModel> lista = materiais(3);
        // One row gathers the hard cases: a negative quantity, a quote followed by ";" inside a
        // text, and a text that starts with "=".
        lista.append(material(99, -2.5, 0, u"TUBO 1/2\"; GALV."_qs, u"M"_qs, u"=SOMA(A1)"_qs));
        MaterialDataSource fonte(lista);
        GeracaoRelatorio relatorio;
        preparar(relatorio);
        QSignalSpy concluido(&relatorio, &GeracaoRelatorio::concluido);
        QVERIFY(relatorio.iniciar(GeracaoRelatorio::Csv, &fonte,
                                  {u"Almoxarifado"_qs, u"almoxarifado"_qs, {}, {}}));
        QVERIFY(concluido.wait(10000));
        QCOMPARE(QFileInfo(concluido[0][0].toString()).fileName(), u"almoxarifado-2026-12-17-1430.csv"_qs);
        QFile arquivo(concluido[0][0].toString());
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = arquivo.readAll();
        // Checked before lerCsv(), which cuts these three bytes off blindly.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> linhas = lerCsv(bytes);
        // One line of column titles, three plain rows and the row of hard cases.
        QCOMPARE(linhas.size(), 5);
        QStringList legendas;
        for (const DescricaoColuna& c : fonte.descricoes())
            legendas.append(c.legenda);
        QCOMPARE(linhas[0], legendas);
        for (int posicao = 0; posicao < 3; ++posicao) {
            QStringList esperado;
            for (int c = 0; c < fonte.columnCount(); ++c)
                esperado.append(fonte.textoExibido(posicao, c));
            QCOMPARE(linhas[posicao + 1], esperado);
        }
        QCOMPARE(linhas[1][1], u"1.000,500"_qs);
        // Quotes and ";" survive; a negative number stays a number; a formula-like text stays text.
        QCOMPARE(linhas[4], (QStringList{"99", "-2,500", "0", "0", "TUBO 1/2\"; GALV.", "M", "'=SOMA(A1)"}));
    }

    void canceladoOuFalhoNaoDeixaArquivo()
    {
        // Enough rows for the report to be still running when the test cancels it.
        MaterialDataSource fonte(materiais(20000));
        GeracaoRelatorio relatorio;
        preparar(relatorio);
        QSignalSpy progresso(&relatorio, &GeracaoRelatorio::progressoChanged);
        QSignalSpy cancelado(&relatorio, &GeracaoRelatorio::cancelado);
        QSignalSpy concluido(&relatorio, &GeracaoRelatorio::concluido);
        QVERIFY(
            relatorio.iniciar(GeracaoRelatorio::Pdf, &fonte, {u"Estoque"_qs, u"estoque"_qs, {}, Qt::red}));
        // The rows go in slices: the event loop turns between them.
        QVERIFY(QTest::qWaitFor([&] { return relatorio.linhasEscritas() > 0; }, 5000));
        // Shows that the cancel below falls in the middle of the work and not after its end.
        QVERIFY(relatorio.linhasEscritas() < 20000);
        QVERIFY(progresso.size() >= 2);
        relatorio.cancelar();
        // Checked with no wait: cancelado must be emitted inside cancelar() itself.
        QCOMPARE(cancelado.size(), 1);
        QVERIFY(!relatorio.gerando());
        // The slices run one per turn of the event loop: a turn after the cancel writes nothing more.
        const int escritas = relatorio.linhasEscritas();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(relatorio.linhasEscritas(), escritas);
        QCOMPARE(concluido.size(), 0);
        QCOMPARE(arquivos(pasta.path()), QStringList());

        // A folder that cannot exist: the failure is told, nothing is written.
        QFile bloqueio(QDir(pasta.path()).filePath(u"arquivo"_qs));
        // An ordinary file takes the name "arquivo", so the destination "arquivo/sub" cannot be
        // created beneath it.
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        relatorio.setPastaDestino(QDir(pasta.path()).filePath(u"arquivo/sub"_qs));
        QSignalSpy falhou(&relatorio, &GeracaoRelatorio::falhou);
        // This failure is told at once: iniciar() returns false and falhou has already been
        // emitted when it does, so no wait is needed.
        QVERIFY(!relatorio.iniciar(GeracaoRelatorio::Csv, &fonte, {u"Estoque"_qs, u"estoque"_qs, {}, {}}));
        QCOMPARE(falhou.size(), 1);
        QVERIFY(falhou[0][0].toString().startsWith(u"O relatório não foi gerado: "_qs));
        QCOMPARE(arquivos(pasta.path()), QStringList{u"arquivo"_qs});
    }

    // The list logic: F8 asks for the kind, the report holds the search and the filter in words, and
    // its rows are the narrowed ones in the sorted order; a new load under way cancels it.
    void relatorioDaTelaDeLista()
    {
        ServidorHttpTeste servidor;
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        Sessao::alterar([](ValoresSessao& s) { s.nomeUsuario = u"JOSÉ"_qs; });
        servidor.responder(utf8(ApoioLista::respostaJson(materiais(30))));
        EstoqueListaPageLogica tela;
        tela.setConexao(conexao.get());
        // The screen has a report object of its own, which needs the same folder and clock before
        // its first use.
        preparar(*tela.relatorio());
        QSignalSpy escolher(&tela, &ListaPageLogica::escolherRelatorio);
        tela.tratarAcoesAtalhos(AtalhoTelaIntent(AtalhoTelaType::Imprimir));
        QCOMPARE(escolher.size(), 0); // no rows yet
        tela.refrescarTela();
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        tela.tratarAcoesAtalhos(AtalhoTelaIntent(AtalhoTelaType::Imprimir));
        QCOMPARE(escolher.size(), 1);

        // The search ignores case: "nº 01" matches "Nº 010" to "Nº 019", ten of the thirty rows.
        // Codes 1 to 9 read "Nº 00…" and do not match.
        tela.buscar(u"nº 01"_qs);
        // The search is prepared in the background; sorting and reporting wait for it, so that the
        // report gets the narrowed rows.
        QVERIFY(QTest::qWaitFor([&] { return !tela.fonteDados()->preparandoBusca(); }, 5000));
        // With false the first column sorts in descending order, hence the loop below from 19 down
        // to 10.
        tela.ordenar(0, false);
        QSignalSpy concluido(tela.relatorio(), &GeracaoRelatorio::concluido);
        QVERIFY(tela.gerarPdf(QColor(207, 102, 121, 77)));
        QVERIFY(concluido.wait(10000));
        QCOMPARE(QFileInfo(concluido[0][0].toString()).fileName(), u"estoque-2026-12-17-1430.pdf"_qs);
        const QString texto = pdfParaTexto(concluido[0][0].toString());
        QVERIFY(texto.contains(u"Busca: “nº 01”"_qs));
        QVERIFY(texto.contains(u"Página 1 de 1"_qs));
        qsizetype antes = -1;
        for (int i = 19; i >= 10; --i) {
            const qsizetype onde = texto.indexOf(u"AÇÃO Nº 0%1"_qs.arg(i));
            QVERIFY2(onde > antes, qPrintable(QString::number(i)));
            antes = onde;
        }
        // 020 and 009 are the neighbours just outside the match on either side, so finding one
        // would mean that the report ignored the search.
        QVERIFY(!texto.contains(u"AÇÃO Nº 020"_qs));
        QVERIFY(!texto.contains(u"AÇÃO Nº 009"_qs));

        // A second report in the same minute gets a name of its own.
        QVERIFY(tela.gerarCsv());
        QVERIFY(concluido.wait(10000));
        QVERIFY(tela.gerarCsv());
        QVERIFY(concluido.wait(10000));
        // Index 0 is the PDF, 1 the first CSV and 2 the second. The suffix is 2 and not 3, so the
        // PDF of the same minute, with its other extension, does not count.
        QCOMPARE(QFileInfo(concluido[2][0].toString()).fileName(), u"estoque-2026-12-17-1430-2.csv"_qs);

        // A reload replacing the rows stops the report under way.
        servidor.definirPadrao(utf8(ApoioLista::respostaJson(materiais(30000))));
        tela.refrescarTela();
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        // Clears the search, so that the report covers all 30000 rows and not a narrowed few.
        tela.buscar(QString());
        QSignalSpy cancelado(tela.relatorio(), &GeracaoRelatorio::cancelado);
        QVERIFY(tela.gerarPdf(Qt::red));
        tela.refrescarTela();
        // Asking for the reload does not stop the report yet; the cancel comes by the time the
        // load has ended.
        QVERIFY(tela.relatorio()->gerando());
        QVERIFY(QTest::qWaitFor([&] { return !tela.carregando(); }, 5000));
        QCOMPARE(cancelado.size(), 1);
        // The PDF and the two CSV files from before; the cancelled PDF adds none.
        QCOMPARE(arquivos(pasta.path()).size(), 3);
    }
};

NORVAK_TEST_MAIN(TesteRelatorioLista)
#include "tst_relatorio_lista.moc"
