// A keyboard-wedge scanner's read on the stock list with 100 000 materials loaded, in the list
// screen's own frame (ListaPageBase, 1280 × 800): from the read's end key, typed after its
// characters at a scanner's pace (3 ms apart, each key with its own timestamp through the
// platform's entry), to the row marked on its page. Timed: the key filter, the pass over the loaded
// rows, the page turned to the row and its cells read; and the same with the frame drawn (Qt Quick's
// software renderer, slower than a real screen's GPU). The rows are sorted by description, so that
// the row read is anywhere among them. The miss reads every row twice over (exact, then by GTIN):
// the longest a read takes. The figure to meet is one frame, 16 ms.
#include "benchmarks_desenhados.h"
#include "gerador_estoque.h"

#include "infra/aplicacao.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/material_data_source.h"
#include "service/decodificacao_json.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <random>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
constexpr int quantidade = 100000;
constexpr int colunaDescricao = 4;

// The stock list's logic with its request answered at once by a generated 100 000-material answer.
class ListaSemRede : public EstoqueListaPageLogica {
protected:
    QCoro::Task<ResultadoCarga> consultar(ConexaoServidor&, std::optional<Filtro>,
                                          AbandonoCompartilhado) override
    {
        static const QByteArray bytes = DecodificacaoJson::comFolga(gerarRespostaEstoque(quantidade));
        co_return criarFonte<MaterialDataSource>(decodificarLista<EstoqueModel>(bytes));
    }
};

void tecla(QQuickWindow* janela, QEvent::Type tipo, ulong momento, int chave, const QString& texto)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(janela, momento, tipo,
                                                                                        chave, {}, texto);
}

struct Tela {
    QQmlEngine motor;
    QQuickWindow janela;
    ListaSemRede logica; // outlives the page, whose bindings read it to the end
    std::unique_ptr<QQuickItem> pagina;
    ulong momento = 1'000'000;

    Tela()
    {
        Aplicacao::configurarMotor(motor);
        QQmlComponent componente(&motor);
        componente.setData("import Norvak\nListaPageBase { tituloTabela: \"Lista de Materiais\" }", QUrl());
        pagina.reset(qobject_cast<QQuickItem*>(componente.createWithInitialProperties(
            {{u"logica"_qs, QVariant::fromValue<QObject*>(&logica)}})));
        if (!pagina)
            qFatal("ListaPageBase: %s", qPrintable(componente.errorString()));
        janela.resize(1280, 800);
        pagina->setParentItem(janela.contentItem());
        pagina->setSize(QSizeF(1280, 800));
        janela.show();
        logica.refrescarTela();
        while (!logica.fonteDados() || logica.carregando())
            QCoreApplication::processEvents();
        logica.ordenar(colunaDescricao, true);
        desenhar();
    }
    void desenhar() { benchmark::DoNotOptimize(janela.grabWindow()); }
    // The code's characters at a scanner's pace; the moment for its end key.
    ulong digitar(const QString& codigo)
    {
        for (QChar c : codigo) {
            tecla(&janela, QEvent::KeyPress, momento, Qt::Key_unknown, QString(c));
            tecla(&janela, QEvent::KeyRelease, momento, Qt::Key_unknown, QString(c));
            momento += 3;
        }
        return momento;
    }
    void fim(QEvent::Type tipo, ulong quando) { tecla(&janela, tipo, quando, Qt::Key_Return, u"\r"_qs); }
    // Reads every cell of the page on display, as the table's delegates do.
    void lerPagina() const
    {
        const TabelaDataSource& fonte = *logica.fonteDados();
        for (int linha = 0; linha < fonte.rowCount(); ++linha)
            for (int coluna = 0; coluna < fonte.columnCount(); ++coluna)
                benchmark::DoNotOptimize(fonte.data(fonte.index(linha, coluna), TabelaDataSource::PapelLida));
    }
};

std::unique_ptr<Tela> telaAberta;

Tela& tela()
{
    if (!telaAberta)
        telaAberta = std::make_unique<Tela>();
    return *telaAberta;
}

// Material codes in a fixed random order, each different from the one before.
const QStringList& codigos()
{
    static const QStringList lista = [] {
        std::mt19937 sorteio(7);
        QStringList c;
        for (int i = 0; i < 1000; ++i)
            c.append(QString::number(100000 + 2 * i + int(sorteio() % 2) + (i % 2) * 50000));
        return c;
    }();
    return lista;
}

void lerAteMarcar(benchmark::State& estado, bool desenhar)
{
    Tela& t = tela();
    // Goes on across the runs: the code marked last is never read again (that would open its form).
    static qsizetype i = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const QString codigo = codigos()[i++ % codigos().size()];
        const ulong quando = t.digitar(codigo);
        estado.ResumeTiming();
        t.fim(QEvent::KeyPress, quando);
        t.lerPagina();
        if (desenhar)
            t.desenhar();
        estado.PauseTiming();
        const TabelaDataSource& fonte = *t.logica.fonteDados();
        if (fonte.textoExibido(fonte.posicaoLida(), 0) != codigo)
            estado.SkipWithError("a linha lida não ficou marcada");
        t.fim(QEvent::KeyRelease, quando);
        t.momento = quando + 1000;
        estado.ResumeTiming();
    }
    estado.counters["linhas"] = t.logica.fonteDados()->total();
}

void BM_LeituraAteLinhaMarcada(benchmark::State& estado)
{
    lerAteMarcar(estado, false);
}

void BM_LeituraAteLinhaMarcadaDesenhada(benchmark::State& estado)
{
    lerAteMarcar(estado, true);
}

// A GS1 code whose GTIN no row holds: every row is compared, and the miss is told.
void BM_LeituraNaoEncontrada(benchmark::State& estado)
{
    Tela& t = tela();
    int erros = 0;
    const auto contar = QObject::connect(&t.logica, &ListaPageLogica::leituraConcluida, &t.logica,
                                         [&](bool acerto) { erros += acerto ? 0 : 1; });
    for (auto _ : estado) {
        estado.PauseTiming();
        const ulong quando = t.digitar(u"0109501101530003"_qs + QChar(0x1D) + u"10LOTE"_qs);
        estado.ResumeTiming();
        t.fim(QEvent::KeyPress, quando);
        estado.PauseTiming();
        t.fim(QEvent::KeyRelease, quando);
        t.momento = quando + 1000;
        estado.ResumeTiming();
    }
    QObject::disconnect(contar);
    if (erros != int(estado.iterations()))
        estado.SkipWithError("uma leitura sem linha não foi dada como não encontrada");
}
} // namespace

BENCHMARK(BM_LeituraAteLinhaMarcada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LeituraAteLinhaMarcadaDesenhada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LeituraNaoEncontrada)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return rodarBenchmarksDesenhados(argc, argv, [] { telaAberta.reset(); });
}
