// The stock list in the real application window, against the reference server with 100 000
// materials: how much the client grows while the list is open, against the size of the answer
// itself, and whether closing and reopening the list leaves anything behind. The window is the
// program's own (MyApp.qml through the menu's route), logged in as a user would be.
#include "apoio/esperar.h"
#include "entrada_automatica.h"
#include "janela_aplicacao.h"
#include "memoria_processo.h"
#include "servidor_referencia.h"

#include "page/lista/lista_page_logica.h"
#include "page/lista/tabela_data_source.h"
#include "service/conexao_servidor.h"

#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
constexpr int materiais = 100000;
constexpr int reaberturas = 10;
// What the renderer sets up for a new page (layers, shaders) comes in over the frames after the first:
// the figures are taken this long after it, with the page as a user sees it.
constexpr int assentarMs = 1500;

// Resident memory after handing freed memory back, in MB.
double residenteMb()
{
    malloc_trim(0);
    return MemoriaProcesso::residenteMb();
}
// Bytes the heap has handed out and not had back, in MB: the program's own blocks (records, texts,
// indexes, objects), against the pages of the graphics stack and of freed memory held back.
double heapEmUsoMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The reference server over a new database with the demonstration data and `materiais` more.
struct Servidor {
    QTemporaryDir pasta;
    ServidorReferencia processo{{u"--db"_qs, pasta.filePath(u"grande.db"_qs), u"--demo"_qs,
                                 u"--demo-grande"_qs, QString::number(materiais)}};
};

// The size in bytes of the stock list's answer, fetched apart on the session's connection.
double tamanhoRespostaMb()
{
    auto conexao = ConexaoServidor::daSessao();
    PedidoHttp pedido{"GET", QUrl(conexao->endpoint().valor() + u"/estoque?pLista="_qs), {}, {}, {}};
    pedido.maiorCorpo = PedidoHttp::maiorCorpoLista;
    const auto resposta = ApoioTeste::esperar(conexao->enviar(std::move(pedido)));
    if (resposta.falhou() || resposta.valor().status != 200)
        qFatal("a lista de estoque não veio");
    return double(resposta.valor().corpo.size()) / (1024.0 * 1024.0);
}

void BM_ListaNaJanela(benchmark::State& estado)
{
    Servidor servidor;
    if (const QString falha = EntradaAutomatica::entrar(u"127.0.0.1"_qs, servidor.processo.porta(),
                                                        u"gerente"_qs, u"gerente"_qs);
        !falha.isEmpty())
        qFatal("sem login no servidor de referência: %s", qPrintable(falha));
    const double resposta = tamanhoRespostaMb();
    JanelaAplicacao janela({1280, 800});
    // A first opening and closing loads what every list screen needs once (components, fonts).
    janela.abrirLista();
    janela.fecharLista();
    for (auto _ : estado) {
        const double antes = residenteMb();
        const double heapAntes = heapEmUsoMb();
        MemoriaProcesso::zerarPico();
        const int linhas = janela.abrirLista().fonteDados()->total();
        esperar(assentarMs);
        const double aberta = residenteMb();
        const double heapAberta = heapEmUsoMb();
        const double pico = MemoriaProcesso::picoResidenteMb();
        janela.fecharLista();
        // What one opening leaves behind (caches of the page's components), against which ten more
        // must add nothing.
        const double fechadaUmaVez = residenteMb();
        const double heapFechadaUmaVez = heapEmUsoMb();
        for (int i = 1; i < reaberturas; ++i) {
            janela.abrirLista();
            janela.fecharLista();
        }
        janela.abrirLista();
        esperar(assentarMs);
        const double reaberta = residenteMb();
        janela.fecharLista();
        const double fechada = residenteMb();
        const double heapFechada = heapEmUsoMb();
        estado.counters["linhas"] = linhas;
        estado.counters["MB_resposta"] = resposta;
        estado.counters["MB_a_mais_aberta"] = aberta - antes;
        estado.counters["aberta_sobre_resposta"] = (aberta - antes) / resposta;
        estado.counters["MB_heap_a_mais_aberta"] = heapAberta - heapAntes;
        estado.counters["MB_pico_a_mais"] = pico - antes;
        estado.counters["MB_a_mais_reaberta_11a_vez"] = reaberta - antes;
        estado.counters["MB_a_mais_fechada"] = fechada - antes;
        estado.counters["MB_heap_a_mais_fechada"] = heapFechada - heapAntes;
        estado.counters["MB_a_mais_fechada_1a_vez"] = fechadaUmaVez - antes;
        estado.counters["MB_heap_a_mais_fechada_1a_vez"] = heapFechadaUmaVez - heapAntes;
    }
}
} // namespace

BENCHMARK(BM_ListaNaJanela)->Unit(benchmark::kMillisecond)->Iterations(1);
