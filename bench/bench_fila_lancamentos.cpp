// Keeping a posting in the outbox, as "Guardar para enviar depois" does: the write on disk of the
// outbox's SQLite file (WAL, synchronous=FULL: synced before it returns) and the counts the progress
// line shows. Goal: at most 5 ms at the 99th percentile. The file lies beside this program, on the
// machine's real disk (a temporary folder may be in memory, where syncing costs nothing).
//
// Its floor, in turns with it on the same disk: one write of the same size synced with fdatasync, which
// is what any kept posting must pay at least (the machine is shared: compare the two, not one alone).
#include "service/conexao_servidor.h"
#include "service/estoque_service.h"
#include "service/fila_lancamentos.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Relogio = std::chrono::steady_clock;

LancamentoGuardado lancamento(int n)
{
    MovimentoEstoque m;
    m.material = 1000 + n % 500;
    m.lanctoEstoque = 1.25;
    m.operacaoMovto = u"SAIDA MANUAL"_qs;
    m.observacaoMovto = u"DOCA %1"_qs.arg(n % 30);
    m.codusuario = u"7"_qs;
    LancamentoGuardado l;
    l.lancamento = EstoqueService::lancamento(m);
    l.chave = QUuid::createUuid();
    l.resumo = u"Material %1 · PARAFUSO SEXTAVADO M6 · SAIDA MANUAL 1,25"_qs.arg(*m.material);
    l.formulario = R"({"rota":"/estoquepersiste","titulo":"Manuteção Estoque","registro":{"MATERIAL":1000,)"
                   R"("SALDO_CONTABIL":150.0,"SALDO_MIN":10,"SALDO_MAX":100,"DESC_COMPLETA":"PARAFUSO",)"
                   R"("UNIDADE":"CX","COD_EXTRA":null}})";
    return l;
}

double quantil(std::vector<double> tempos, double q)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[std::min(tempos.size() - 1, static_cast<std::size_t>(double(tempos.size()) * q))];
}

void BM_GuardarNaFila(benchmark::State& estado)
{
    QTemporaryDir pasta(QCoreApplication::applicationDirPath() + u"/fila-XXXXXX"_qs);
    FilaLancamentos* fila = FilaLancamentos::instancia();
    if (!pasta.isValid() || !fila->abrir(pasta.path(), ConexaoServidor::daSessao()))
        return estado.SkipWithError("fila não abriu");
    const int piso = ::open(QFile::encodeName(pasta.filePath(u"piso.bin"_qs)).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (piso < 0)
        return estado.SkipWithError("arquivo do piso não abriu");
    // About what one kept posting appends to the log: its row's page and its index's page.
    const std::vector<char> paginas(2 * 4096, 'x');
    std::vector<double> tempos, temposPiso;
    int n = 0;
    for (auto _ : estado) {
        const LancamentoGuardado l = lancamento(++n);
        const auto inicio = Relogio::now();
        const bool guardado = fila->guardar(l);
        tempos.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
        if (!guardado)
            return estado.SkipWithError("lançamento não guardado");
        const auto inicioPiso = Relogio::now();
        if (::write(piso, paginas.data(), paginas.size()) != ssize_t(paginas.size()) ||
            ::fdatasync(piso) != 0)
            return estado.SkipWithError("arquivo do piso não gravou");
        temposPiso.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicioPiso).count());
    }
    ::close(piso);
    estado.counters["p50_ms"] = quantil(tempos, 0.50);
    estado.counters["p99_ms"] = quantil(tempos, 0.99);
    estado.counters["max_ms"] = quantil(tempos, 1.0);
    estado.counters["piso_p50_ms"] = quantil(temposPiso, 0.50);
    estado.counters["piso_p99_ms"] = quantil(temposPiso, 0.99);
    std::printf("Guardar um lançamento na fila: p99 %.2f ms (meta: até 5 ms), p50 %.2f ms, %d lançamentos; "
                "piso (uma gravação sincronizada): p99 %.2f ms, p50 %.2f ms\n",
                quantil(tempos, 0.99), quantil(tempos, 0.50), n, quantil(temposPiso, 0.99),
                quantil(temposPiso, 0.50));
    fila->fechar();
}
BENCHMARK(BM_GuardarNaFila)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3000);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
