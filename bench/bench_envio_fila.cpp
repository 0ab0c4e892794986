// Sending 10 000 kept postings to the reference server: the outbox of a user logged in with a session
// holds 10 000 stock postings spread over the demo's 600 materials as a warehouse's would be (a few
// materials much more often than the rest), kept as "Guardar para enviar depois" keeps them; then it
// sends them all, as when the server is back. Postings per second from the start of the sending to the
// last one removed from the outbox. Goal: at least 500 per second. Both files lie beside this program,
// on the machine's real disk (a temporary folder may be in memory, where syncing costs nothing); the
// server's database is then read to check that every posting was booked exactly once.
//
// Beside the rate: the processor time the client and the server spent on it, and how much of the
// time the client spent waiting with nothing to do, which tells where the time goes.
#include "apoio/entrada_guardada.h"
#include "entrada_automatica.h"
#include "servidor_referencia.h"

#include "infra/sessao.h"
#include "service/conexao_servidor.h"
#include "service/fila_lancamentos.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {
constexpr int total = 10000;

// The demo's stock materials, finished products and warehouse.
std::vector<qint64> materiaisDemo()
{
    std::vector<qint64> materiais;
    for (qint64 m = 1001; m <= 1300; ++m)
        materiais.push_back(m);
    for (qint64 m = 2001; m <= 2300; ++m)
        materiais.push_back(m);
    return materiais;
}

// Postings booked with the benchmark's marks on the server's database, and how many distinct marks.
std::pair<qint64, qint64> contarNoServidor(const QString& banco)
{
    sqlite3* db = nullptr;
    std::pair<qint64, qint64> contagem{-1, -1};
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(
            db, "SELECT count(*), count(DISTINCT observacao) FROM movimento WHERE observacao LIKE 'E%'", -1,
            &consulta, nullptr) == SQLITE_OK &&
        sqlite3_step(consulta) == SQLITE_ROW)
        contagem = {sqlite3_column_int64(consulta, 0), sqlite3_column_int64(consulta, 1)};
    sqlite3_finalize(consulta);
    sqlite3_close(db);
    return contagem;
}

double segundosDeProcessador()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

void BM_EnviarDezMilGuardados(benchmark::State& estado)
{
    const QString aqui = QCoreApplication::applicationDirPath();
    QTemporaryDir pasta(aqui + u"/envio-fila-XXXXXX"_qs);
    if (!pasta.isValid())
        return estado.SkipWithError("sem pasta temporária");
    const QString banco = pasta.filePath(u"erp.db"_qs);
    ServidorReferencia servidor({u"--db"_qs, banco, u"--demo"_qs});
    const QString falha =
        EntradaAutomatica::entrar(u"127.0.0.1"_qs, servidor.porta(), u"gerente"_qs, u"gerente"_qs, false);
    if (!falha.isEmpty())
        return estado.SkipWithError(qPrintable(u"sem login: "_qs + falha));
    FilaLancamentos* fila = FilaLancamentos::instancia();
    QDir(pasta.path()).mkpath(u"fila"_qs);
    if (!fila->abrir(pasta.filePath(u"fila"_qs), ConexaoServidor::daSessao()))
        return estado.SkipWithError("fila não abriu");
    const QString usuario = Sessao::valores().codigoUsuario.value_or(QString());

    // A warehouse's spread: a few materials move all the time, most now and then.
    const auto materiais = materiaisDemo();
    std::mt19937 sorteio(28);
    std::geometric_distribution<std::size_t> quais(0.01);
    for (int n = 1; n <= total; ++n)
        if (!fila->guardar(ApoioTeste::entradaGuardada(materiais[quais(sorteio) % materiais.size()],
                                                       u"E%1"_qs.arg(n, 5, 10, QLatin1Char('0')), usuario)))
            return estado.SkipWithError("lançamento não guardado");

    for (auto _ : estado) {
        QEventLoop laco;
        const auto conferir = [&] {
            if (fila->aguardando() == 0 && !fila->enviando())
                laco.quit();
        };
        QObject::connect(fila, &FilaLancamentos::mudou, &laco, conferir);
        QObject::connect(fila, &FilaLancamentos::enviandoChanged, &laco, conferir);
        // Not a figure: only an end to a sending that stalled (the figures are checked below).
        QTimer::singleShot(std::chrono::minutes(20), &laco, &QEventLoop::quit);
        const double processadorAntes = segundosDeProcessador();
        const double servidorAntes = servidor.segundosDeProcessador();
        QElapsedTimer relogio;
        relogio.start();
        fila->enviarAgora();
        laco.exec();
        const double segundos = double(relogio.nsecsElapsed()) / 1e9;
        estado.SetIterationTime(segundos);
        const double cliente = segundosDeProcessador() - processadorAntes;
        const double doServidor = servidor.segundosDeProcessador() - servidorAntes;
        if (fila->aguardando() != 0 || fila->separados() != 0)
            return estado.SkipWithError("nem todos os lançamentos foram enviados");
        estado.counters["por_segundo"] = total / segundos;
        estado.counters["cliente_cpu_s"] = cliente;
        estado.counters["servidor_cpu_s"] = doServidor;
        std::printf("Enviar %d lançamentos guardados: %.0f por segundo (meta: pelo menos 500), %.2f s; "
                    "processador: cliente %.2f s, servidor %.2f s\n",
                    total, total / segundos, segundos, cliente, doServidor);
    }
    const auto [lancados, distintos] = contarNoServidor(banco);
    if (lancados != total || distintos != total)
        estado.SkipWithError(qPrintable(
            u"no servidor: %1 lançamentos, %2 distintos, de %3"_qs.arg(lancados).arg(distintos).arg(total)));
    fila->fechar();
}
BENCHMARK(BM_EnviarDezMilGuardados)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
} // namespace
