// A huge stock answer through the real list logic and services, over loopback: while a
// 1 000 000-material answer (~150 MB) is received and decoded, how long the interface thread is
// ever held up, as the longest gap between ticks of a 1 ms timer on it, both in wall time (which
// includes any wait for a core on a loaded machine) and in the thread's own processor time (the work
// it did without coming back to its event loop); and the peak memory of decoding a 100 MB answer
// against its size.
#include "gerador_estoque.h"
#include "memoria_processo.h"
#include "servidor_de_resposta.h"

#include "infra/aplicacao.h"
#include "infra/sessao.h"
#include "model/estoque_model.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "service/conexao_servidor.h"
#include "service/decodificacao_json.h"
#include "service/service_base.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <malloc.h>

namespace {
qint64 tempoDeProcessadorDaThreadUs()
{
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return qint64(agora.tv_sec) * 1000000 + agora.tv_nsec / 1000;
}

// The first request of a process loads Qt's network backends (a quarter of a second here); in the
// client the login has done that long before any list.
void aquecerRede()
{
    QNetworkAccessManager cliente;
    QNetworkReply* resposta = cliente.get(QNetworkRequest(QUrl(u"http://127.0.0.1:9/"_qs)));
    while (!resposta->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    delete resposta;
}

void BM_InterfaceDuranteCargaDeUmMilhao(benchmark::State& estado)
{
    aquecerRede();
    ServidorDeResposta servidor(gerarRespostaEstoque(1000000));
    servidor.iniciar();
    ServiceBase::redefinirParaTeste();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = QString::number(servidor.porta());
    });
    qint64 maiorIntervaloUs = 0;
    qint64 maiorTrabalhoUs = 0;
    qint64 totalMs = 0;
    int linhas = 0;
    for (auto _ : estado) {
        EstoqueListaPageLogica lista;
        lista.setConexao(ConexaoServidor::daSessao().get());
        QTimer relogio;
        relogio.setTimerType(Qt::PreciseTimer);
        QElapsedTimer desdeUltimo;
        qint64 processadorNoUltimo = tempoDeProcessadorDaThreadUs();
        qint64 maior = 0;
        qint64 maiorTrabalho = 0;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            maior = std::max(maior, desdeUltimo.nsecsElapsed() / 1000);
            desdeUltimo.restart();
            const qint64 processador = tempoDeProcessadorDaThreadUs();
            maiorTrabalho = std::max(maiorTrabalho, processador - processadorNoUltimo);
            processadorNoUltimo = processador;
        });
        QElapsedTimer carga;
        carga.start();
        desdeUltimo.start();
        relogio.start(1);
        lista.refrescarTela();
        while (lista.carregando())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        relogio.stop();
        totalMs = carga.elapsed();
        maiorIntervaloUs = std::max(maiorIntervaloUs, maior);
        maiorTrabalhoUs = std::max(maiorTrabalhoUs, maiorTrabalho);
        linhas = lista.fonteDados() ? lista.fonteDados()->total() : 0;
        estado.SetIterationTime(double(totalMs) / 1000.0);
    }
    servidor.quit();
    servidor.wait();
    estado.counters["linhas"] = linhas;
    estado.counters["carga_ms"] = double(totalMs);
    estado.counters["maior_intervalo_ms"] = double(maiorIntervaloUs) / 1000.0;
    estado.counters["maior_trabalho_sem_voltar_ms"] = double(maiorTrabalhoUs) / 1000.0;
}

void BM_PicoDeMemoriaAoDecodificar100MB(benchmark::State& estado)
{
    for (auto _ : estado) {
        malloc_trim(0);
        const double antes = MemoriaProcesso::residenteMb();
        // About 150 bytes an element: 700 000 elements make an answer of some 100 MB, held as the
        // service holds a body it received, and handed over to the decoder as the service does.
        QByteArray resposta = DecodificacaoJson::comFolga(gerarRespostaEstoque(700000));
        const double tamanhoMb = double(resposta.size()) / (1024.0 * 1024.0);
        MemoriaProcesso::zerarPico();
        auto lista = decodificarLista<EstoqueModel>(std::move(resposta));
        benchmark::DoNotOptimize(lista);
        const double pico = MemoriaProcesso::picoResidenteMb() - antes;
        estado.counters["MB_resposta"] = tamanhoMb;
        estado.counters["MB_pico"] = pico;
        estado.counters["pico_sobre_resposta"] = pico / tamanhoMb;
    }
}
} // namespace

BENCHMARK(BM_InterfaceDuranteCargaDeUmMilhao)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PicoDeMemoriaAoDecodificar100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
