// Lists while away from the server, with the 100 000-material stock answer (~15 MB) over loopback
// through the real list logic and service:
// - the load with its answer kept on disk against the same load without keeping it, in alternate
//   rounds: the time until the rows are in (the first page must not wait for the writing) and the
//   peak memory while loading (the writing must not hold the answer a second time);
// - the same list read back from its kept file once the server is gone: the time until the rows are
//   in, away from the server.
#include "gerador_estoque.h"
#include "memoria_processo.h"
#include "servidor_de_resposta.h"

#include "infra/aplicacao.h"
#include "infra/pasta_local.h"
#include "infra/sessao.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "service/conexao_servidor.h"
#include "service/gravacao_lista.h"
#include "service/service_base.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vector>

namespace {
constexpr int materiais = 100000;
constexpr int rodadas = 9;

// The session on the server at `porta`; without a user code the client keeps nothing.
void apontar(quint16 porta, bool guardar)
{
    ServiceBase::redefinirParaTeste();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = QString::number(porta);
        s.codigoUsuario = guardar ? std::optional(u"7"_qs) : std::nullopt;
    });
}

struct Carga {
    double ms = 0;
    double picoMb = 0; // over the resident memory before it
    int linhas = 0;
};

// One load of the stock list on a new screen logic, as when the list is opened; the writing of a
// kept answer is let finish afterwards, out of the measure.
Carga carregar()
{
    malloc_trim(0);
    const double antes = MemoriaProcesso::residenteMb();
    MemoriaProcesso::zerarPico();
    EstoqueListaPageLogica lista;
    lista.setConexao(ConexaoServidor::daSessao().get());
    QElapsedTimer tempo;
    tempo.start();
    lista.refrescarTela();
    while (lista.carregando())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Carga carga{double(tempo.nsecsElapsed()) / 1e6, MemoriaProcesso::picoResidenteMb() - antes,
                lista.fonteDados() ? lista.fonteDados()->total() : 0};
    GravacaoLista::threads().waitForDone();
    return carga;
}

double mediana(std::vector<double> valores)
{
    std::nth_element(valores.begin(), valores.begin() + valores.size() / 2, valores.end());
    return valores[valores.size() / 2];
}

void BM_CargaGuardandoSobreSemGuardar(benchmark::State& estado)
{
    const QByteArray resposta = gerarRespostaEstoque(materiais);
    const double respostaMb = double(resposta.size()) / (1024.0 * 1024.0);
    ServidorDeResposta servidor(resposta);
    servidor.iniciar();
    for (auto _ : estado) {
        std::vector<double> semMs, guardandoMs, semPico, guardandoPico;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            apontar(servidor.porta(), false);
            const Carga sem = carregar();
            apontar(servidor.porta(), true);
            const Carga guardando = carregar();
            if (sem.linhas != materiais || guardando.linhas != materiais)
                estado.SkipWithError("a lista não carregou");
            semMs.push_back(sem.ms);
            guardandoMs.push_back(guardando.ms);
            semPico.push_back(sem.picoMb);
            guardandoPico.push_back(guardando.picoMb);
        }
        estado.counters["MB_resposta"] = respostaMb;
        estado.counters["ms_sem_guardar"] = mediana(semMs);
        estado.counters["ms_guardando"] = mediana(guardandoMs);
        estado.counters["tempo_guardando_sobre_sem"] = mediana(guardandoMs) / mediana(semMs);
        estado.counters["MB_pico_sem_guardar"] = mediana(semPico);
        estado.counters["MB_pico_guardando"] = mediana(guardandoPico);
        estado.counters["pico_guardando_sobre_sem"] = mediana(guardandoPico) / mediana(semPico);
    }
    servidor.quit();
    servidor.wait();
}

void BM_ListaGuardadaSemServidor(benchmark::State& estado)
{
    quint16 porta = 0;
    {
        ServidorDeResposta servidor(gerarRespostaEstoque(materiais));
        servidor.iniciar();
        porta = servidor.porta();
        apontar(porta, true);
        carregar(); // kept
        servidor.quit();
        servidor.wait();
    }
    std::vector<double> ms, pico;
    for (auto _ : estado) {
        const Carga guardada = carregar();
        if (guardada.linhas != materiais)
            estado.SkipWithError("a lista guardada não foi mostrada");
        ms.push_back(guardada.ms);
        pico.push_back(guardada.picoMb);
        estado.SetIterationTime(guardada.ms / 1000.0);
    }
    estado.counters["ms_mediana"] = mediana(ms);
    estado.counters["MB_pico"] = mediana(pico);
}
} // namespace

BENCHMARK(BM_CargaGuardandoSobreSemGuardar)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListaGuardadaSemServidor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rodadas);

int main(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The kept lists go to a folder of this run, not the user's own.
    QTemporaryDir pastaDados;
    PastaLocal::definirBaseParaTeste(pastaDados.path());
    Aplicacao::configurar(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
