// The stock list with a 100 000-material answer (~15 MB), through the screen's own logic and table:
// from the answer's bytes to the first page drawn, a sort by "Descrição Material/Produto", a page
// turn, and the memory the records hold. Each case is timed twice: the logic alone (records, row
// source, the page's cells) and with the frame drawn (TabelaPaginada in an offscreen window, rendered
// by Qt Quick's software renderer, which is slower than the GPU a real screen uses).
// The search of the loaded list: building its index (spread over slices of the event loop), and
// one keystroke's narrowing with the page read, and drawn, while "conexao aco" is typed and cleared.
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
#include <fstream>
#include <malloc.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
constexpr int quantidade = 100000;
constexpr int colunaDescricao = 4;

const QByteArray& resposta()
{
    static const QByteArray bytes = DecodificacaoJson::comFolga(gerarRespostaEstoque(quantidade));
    return bytes;
}

// The stock list's logic with its request answered by the bytes above, at once.
class ListaSemRede : public EstoqueListaPageLogica {
protected:
    QCoro::Task<ResultadoCarga> consultar(ConexaoServidor&, std::optional<Filtro>,
                                          AbandonoCompartilhado) override
    {
        co_return criarFonte<MaterialDataSource>(decodificarLista<EstoqueModel>(resposta()));
    }
};

// Reads every cell of the page on display, as the table's delegates do.
void lerPagina(const TabelaDataSource& fonte)
{
    for (int linha = 0; linha < fonte.rowCount(); ++linha)
        for (int coluna = 0; coluna < fonte.columnCount(); ++coluna) {
            benchmark::DoNotOptimize(fonte.data(fonte.index(linha, coluna)));
            benchmark::DoNotOptimize(fonte.data(fonte.index(linha, coluna), TabelaDataSource::PapelMarcada));
        }
}

// The table frame of the list screens in a 1280 × 800 window, bound to a list logic.
struct Tela {
    QQmlEngine motor;
    QQuickWindow janela;
    std::unique_ptr<QQuickItem> tabela;
    ListaSemRede logica;

    Tela()
    {
        Aplicacao::configurarMotor(motor);
        QQmlComponent componente(&motor);
        componente.setData("import Norvak\nTabelaPaginada {}", QUrl());
        tabela.reset(qobject_cast<QQuickItem*>(componente.create()));
        if (!tabela)
            qFatal("TabelaPaginada: %s", qPrintable(componente.errorString()));
        janela.resize(1280, 800);
        tabela->setParentItem(janela.contentItem());
        tabela->setSize(QSizeF(1280, 800));
        tabela->setProperty("logica", QVariant::fromValue<QObject*>(&logica));
        janela.show();
    }
    void desenhar() { benchmark::DoNotOptimize(janela.grabWindow()); }
    // The row source a load replaced, and its request's client, go when the event loop comes back.
    static void liberarSubstituidos() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Made on first use and gone before the application object.
std::unique_ptr<Tela> telaAberta;

Tela& tela()
{
    if (!telaAberta)
        telaAberta = std::make_unique<Tela>();
    return *telaAberta;
}

void BM_BytesAtePrimeiraPagina(benchmark::State& estado)
{
    for (auto _ : estado) {
        auto fonte = std::make_unique<MaterialDataSource>(decodificarLista<EstoqueModel>(resposta()).valor());
        lerPagina(*fonte);
        estado.PauseTiming(); // freeing the records is not part of showing them
        fonte.reset();
        estado.ResumeTiming();
    }
}

void BM_BytesAtePrimeiraPaginaDesenhada(benchmark::State& estado)
{
    Tela& t = tela();
    for (auto _ : estado) {
        t.logica.refrescarTela(); // completes at once: the answer is already here
        t.desenhar();
        estado.PauseTiming();
        Tela::liberarSubstituidos();
        estado.ResumeTiming();
    }
    estado.counters["linhas"] = t.logica.fonteDados()->total();
}

void BM_OrdenarPorDescricao(benchmark::State& estado)
{
    MaterialDataSource fonte(decodificarLista<EstoqueModel>(resposta()).valor());
    bool crescente = true;
    for (auto _ : estado) {
        fonte.sort(colunaDescricao, crescente ? Qt::AscendingOrder : Qt::DescendingOrder);
        lerPagina(fonte);
        crescente = !crescente;
    }
}

void BM_OrdenarPorDescricaoDesenhada(benchmark::State& estado)
{
    Tela& t = tela();
    t.logica.refrescarTela();
    bool crescente = true;
    for (auto _ : estado) {
        t.logica.ordenar(colunaDescricao, crescente);
        t.desenhar();
        crescente = !crescente;
    }
}

void BM_VirarPagina(benchmark::State& estado)
{
    MaterialDataSource fonte(decodificarLista<EstoqueModel>(resposta()).valor());
    for (auto _ : estado) {
        if (fonte.temProximaPagina())
            fonte.proximaPagina();
        else
            fonte.definirPagina(0, fonte.linhasPorPagina());
        lerPagina(fonte);
    }
}

void BM_VirarPaginaDesenhada(benchmark::State& estado)
{
    Tela& t = tela();
    t.logica.refrescarTela();
    t.desenhar();
    for (auto _ : estado) {
        TabelaDataSource* fonte = t.logica.fonteDados();
        if (fonte->temProximaPagina())
            fonte->proximaPagina();
        else
            fonte->definirPagina(0, fonte->linhasPorPagina());
        t.desenhar();
    }
}

// The keystrokes of typing a term (accents and separators left out) and clearing it with Esc.
const QStringList& teclas()
{
    static const QStringList lista = [] {
        const QString termo = u"conexao aco"_qs;
        QStringList passos;
        for (qsizetype n = 1; n <= termo.size(); ++n)
            passos.append(termo.left(n));
        passos.append(QString());
        return passos;
    }();
    return lista;
}

void esperarIndice(TabelaDataSource& fonte)
{
    while (fonte.preparandoBusca())
        QCoreApplication::processEvents();
}

void BM_PrepararIndiceBusca(benchmark::State& estado)
{
    const QList<EstoqueModel> registros = decodificarLista<EstoqueModel>(resposta()).valor();
    for (auto _ : estado) {
        estado.PauseTiming();
        MaterialDataSource fonte(registros);
        estado.ResumeTiming();
        fonte.buscar(u"x"_qs);
        esperarIndice(fonte);
    }
}

void BM_TeclaBusca(benchmark::State& estado)
{
    MaterialDataSource fonte(decodificarLista<EstoqueModel>(resposta()).valor());
    fonte.buscar(u"x"_qs);
    esperarIndice(fonte);
    fonte.buscar(QString());
    qsizetype tecla = 0;
    for (auto _ : estado) {
        fonte.buscar(teclas()[tecla]);
        lerPagina(fonte);
        tecla = (tecla + 1) % teclas().size();
    }
    fonte.buscar(u"conexao aco"_qs);
    estado.counters["linhas_conexao_aco"] = fonte.total();
}

void BM_TeclaBuscaDesenhada(benchmark::State& estado)
{
    Tela& t = tela();
    t.logica.refrescarTela();
    t.logica.buscar(u"x"_qs);
    esperarIndice(*t.logica.fonteDados());
    t.logica.buscar(QString());
    t.desenhar();
    qsizetype tecla = 0;
    for (auto _ : estado) {
        t.logica.buscar(teclas()[tecla]);
        t.desenhar();
        tecla = (tecla + 1) % teclas().size();
    }
    t.logica.buscar(QString());
}

// Resident memory of the process, in MB.
double memoriaResidenteMb()
{
    std::ifstream status("/proc/self/statm");
    long paginas = 0, residentes = 0;
    status >> paginas >> residentes;
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_MemoriaDepoisDaCarga(benchmark::State& estado)
{
    resposta();
    for (auto _ : estado) {
        malloc_trim(0);
        const double antes = memoriaResidenteMb();
        auto fonte = std::make_unique<MaterialDataSource>(decodificarLista<EstoqueModel>(resposta()).valor());
        lerPagina(*fonte);
        malloc_trim(0);
        const double depois = memoriaResidenteMb();
        estado.counters["MB_antes"] = antes;
        estado.counters["MB_depois"] = depois;
        estado.counters["MB_a_mais"] = depois - antes;
        estado.counters["MB_resposta"] = double(resposta().size()) / (1024.0 * 1024.0);
    }
}
} // namespace

BENCHMARK(BM_BytesAtePrimeiraPagina)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BytesAtePrimeiraPaginaDesenhada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenarPorDescricao)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_OrdenarPorDescricaoDesenhada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_VirarPagina)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_VirarPaginaDesenhada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PrepararIndiceBusca)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TeclaBusca)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_TeclaBuscaDesenhada)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MemoriaDepoisDaCarga)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return rodarBenchmarksDesenhados(argc, argv, [] { telaAberta.reset(); });
}
