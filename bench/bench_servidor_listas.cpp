// The reference server's lists, as a real process on loopback:
// - the 100 000-material stock list: time per request against sending the same bytes from memory
//   (a minimal HTTP server in this process), and the time of the first request after a posting;
// - a one-row filtered list on a kept-alive connection;
// - the same 100 000-material list read back to back while nobody, 10 and 50 postings per second
//   change it, in turns, each read beside one of the same bytes from memory.
// Each figure beside its floor measured in the same run (the machine is shared: compare ratios, not
// absolute figures).
#include "processo_servidor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The same bytes from memory, over the same loopback, by the smallest server at hand: what a read of
// the list costs on this machine at this moment, without anything of the reference server.
class ServidorMemoria {
public:
    explicit ServidorMemoria(std::string corpo) : corpo_(std::move(corpo))
    {
        // Written straight from the kept text, as the reference server writes its blocks.
        servidor_.Get("/lista", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(corpo_.size(), "application/json; charset=utf-8",
                                   [this](std::size_t inicio, std::size_t tamanho, httplib::DataSink& saida) {
                                       return saida.write(corpo_.data() + inicio, tamanho);
                                   });
        });
        porta_ = servidor_.bind_to_any_port("127.0.0.1");
        escuta_ = std::thread([this] { servidor_.listen_after_bind(); });
        while (!servidor_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServidorMemoria()
    {
        servidor_.stop();
        escuta_.join();
    }
    ServidorMemoria(const ServidorMemoria&) = delete;
    ServidorMemoria& operator=(const ServidorMemoria&) = delete;
    httplib::Client cliente() const { return ::cliente("http://127.0.0.1:" + std::to_string(porta_)); }

private:
    std::string corpo_;
    httplib::Server servidor_;
    int porta_ = 0;
    std::thread escuta_;
};

void BM_ListaEstoque100Mil(benchmark::State& estado)
{
    auto servidor = servidorSqlite().cliente();
    const auto primeira = servidor.Get("/se1/estoque?pLista=", cabecalhos);
    if (!primeira || primeira->status != 200)
        return estado.SkipWithError("lista recusada");
    const ServidorMemoria memoria(primeira->body);
    auto daMemoria = memoria.cliente();

    std::vector<double> servidorMs, memoriaMs;
    double reconstrucaoMs = 0;
    int reconstrucoes = 0, rodada = 0;
    for (auto _ : estado) {
        auto inicio = Relogio::now();
        const auto r = servidor.Get("/se1/estoque?pLista=", cabecalhos);
        servidorMs.push_back(ms(Relogio::now() - inicio));
        inicio = Relogio::now();
        const auto m = daMemoria.Get("/lista", cabecalhos);
        memoriaMs.push_back(ms(Relogio::now() - inicio));
        if (!r || !m || r->status != 200 || r->body.size() != m->body.size()) {
            estado.SkipWithError("respostas diferentes");
            break;
        }
        // Every fourth round a posting changes a row of the kept answer: the time of the next request.
        // (The state's own count of iterations reads 0 until the loop ends.)
        if (++rodada % 4 == 0) {
            servidor.Put("/se1/estoque?pRegistro=1001", cabecalhos, corpoSaida(1001), "application/json");
            inicio = Relogio::now();
            servidor.Get("/se1/estoque?pLista=", cabecalhos);
            reconstrucaoMs += ms(Relogio::now() - inicio);
            ++reconstrucoes;
        }
    }
    relatarPar(estado, "servidor", servidorMs, "memoria", memoriaMs);
    estado.counters["reconstrucao_ms"] = reconstrucoes ? reconstrucaoMs / reconstrucoes : 0;
    estado.counters["bytes"] = static_cast<double>(primeira->body.size());
}
BENCHMARK(BM_ListaEstoque100Mil)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// A one-row filtered list on a kept-alive connection: the answer must not wait on Nagle's algorithm.
void BM_ListaFiltradaConexaoMantida(benchmark::State& estado)
{
    auto c = servidorSqlite().cliente();
    for (auto _ : estado) {
        const auto resposta = c.Get("/se1/estoque2?pLista2=?filter=MATERIAL%7C%7C$eq%7C%7C2001", cabecalhos);
        if (!resposta || resposta->status != 200) {
            estado.SkipWithError("lista recusada");
            break;
        }
    }
}
BENCHMARK(BM_ListaFiltradaConexaoMantida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The size of a list read through the connection, its body counted and dropped as it arrives: the
// time is the server's and the connection's, not that of building a 16 MB text here. Nothing when the
// read failed.
std::optional<std::size_t> lerTamanho(httplib::Client& conexao, const std::string& alvo)
{
    std::size_t bytes = 0;
    const auto resposta = conexao.Get(alvo, cabecalhos, [&bytes](const char*, std::size_t tamanho) {
        bytes += tamanho;
        return true;
    });
    if (!resposta || resposta->status != 200)
        return std::nullopt;
    return bytes;
}

// Microseconds in which some runnable task of the machine waited for a processor, since boot (the
// kernel's pressure stall information); nullopt where the kernel does not give it.
std::optional<double> esperaPorProcessadorUs()
{
    std::FILE* arquivo = std::fopen("/proc/pressure/cpu", "r");
    if (!arquivo)
        return std::nullopt;
    double total = 0;
    const bool lido = std::fscanf(arquivo, "some avg10=%*f avg60=%*f avg300=%*f total=%lf", &total) == 1;
    std::fclose(arquivo);
    return lido ? std::optional(total) : std::nullopt;
}

// One client reads the 100 000-material list back to back while another posts stock entries and exits
// on random materials of the list, nobody, 10 and 50 postings per second in turns of a few seconds, so
// that the load of a shared machine falls on the three alike; the kept answer takes each posting's row
// in place. Each read of the server is paired with a read of the same bytes from memory (the floor: a
// stall there is the machine's, not the server's). Each rate's figures beside those with nobody
// posting, the longest read of each kind, and the share of the run in which the machine had tasks
// waiting for a processor.
void BM_ListaEstoqueComLancamentos(benchmark::State& estado)
{
    constexpr std::array<int, 3> ritmos = {0, 10, 50};
    constexpr int rodadas = 10;
    constexpr auto turno = std::chrono::seconds(2);
    auto leitor = servidorSqlite().cliente();
    const auto primeira = leitor.Get("/se1/estoque?pLista=", cabecalhos);
    if (!primeira || primeira->status != 200)
        return estado.SkipWithError("lista recusada");
    const ServidorMemoria memoria(primeira->body);
    auto daMemoria = memoria.cliente();

    std::mutex travaRitmo;
    std::condition_variable ritmoMudou;
    std::size_t atual = 0;
    bool parar = false;
    std::array<std::atomic<int>, ritmos.size()> lancamentos{}, recusados{};
    std::thread lancador([&] {
        auto c = servidorSqlite().cliente();
        std::mt19937 sorteio(30);
        auto proximo = Relogio::now();
        for (int n = 0;; ++n) {
            std::size_t indice = 0;
            {
                std::unique_lock trava(travaRitmo);
                ritmoMudou.wait(trava, [&] { return parar || ritmos[atual] > 0; });
                if (parar)
                    return;
                indice = atual;
            }
            proximo = std::max(proximo + std::chrono::microseconds(1'000'000 / ritmos[indice]),
                               Relogio::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(proximo);
            const std::int64_t material = 100001 + static_cast<std::int64_t>(sorteio() % 100000);
            std::string corpo = corpoSaida(material);
            if (n % 2)
                corpo.replace(corpo.find("SAIDA"), 5, "ENTRADA");
            const auto r = c.Put("/se1/estoque?pRegistro=" + std::to_string(material), cabecalhos, corpo,
                                 "application/json");
            ++(r && r->status == 200 ? lancamentos : recusados)[indice];
        }
    });

    std::array<std::vector<double>, ritmos.size()> tempos, piso;
    std::array<double, ritmos.size()> segundos{};
    bool falhou = false;
    const auto esperaAntes = esperaPorProcessadorUs();
    const auto inicio = Relogio::now();
    for (auto _ : estado) {
        for (int rodada = 0; rodada < rodadas && !falhou; ++rodada) {
            for (std::size_t k = 0; k < ritmos.size() && !falhou; ++k) {
                const std::size_t indice = (k + static_cast<std::size_t>(rodada)) % ritmos.size();
                {
                    std::lock_guard trava(travaRitmo);
                    atual = indice;
                }
                ritmoMudou.notify_all();
                const auto comeco = Relogio::now();
                while (!falhou && Relogio::now() - comeco < turno) {
                    auto antes = Relogio::now();
                    const auto m = lerTamanho(daMemoria, "/lista");
                    piso[indice].push_back(ms(Relogio::now() - antes));
                    antes = Relogio::now();
                    const auto r = lerTamanho(leitor, "/se1/estoque?pLista=");
                    tempos[indice].push_back(ms(Relogio::now() - antes));
                    falhou = falhou || !r || !m;
                }
                segundos[indice] += ms(Relogio::now() - comeco) / 1000;
            }
        }
    }
    const double duracaoUs = ms(Relogio::now() - inicio) * 1000;
    const auto esperaDepois = esperaPorProcessadorUs();
    {
        std::lock_guard trava(travaRitmo);
        parar = true;
    }
    ritmoMudou.notify_all();
    lancador.join();
    if (falhou)
        return estado.SkipWithError("lista recusada");
    for (const auto& r : recusados)
        if (r > 0)
            return estado.SkipWithError("lançamentos recusados");

    for (std::size_t i = 0; i < ritmos.size(); ++i) {
        // Appended, not "_" + ...: GCC 12 warns wrongly (-Wrestrict) on that form in Release.
        const std::string ritmo = std::string("_").append(std::to_string(ritmos[i]));
        estado.counters["p99_ms" + ritmo] = quantil(tempos[i], 0.99);
        estado.counters["piso_p99_ms" + ritmo] = quantil(piso[i], 0.99);
        // The longest read of each: a stall in both at once is the machine's.
        estado.counters["max_ms" + ritmo] = *std::max_element(tempos[i].begin(), tempos[i].end());
        estado.counters["piso_max_ms" + ritmo] = *std::max_element(piso[i].begin(), piso[i].end());
        estado.counters["leituras_s" + ritmo] = static_cast<double>(tempos[i].size()) / segundos[i];
        if (i > 0) {
            estado.counters["lancamentos_s" + ritmo] = lancamentos[i] / segundos[i];
            estado.counters["p99_razao" + ritmo] = quantil(tempos[i], 0.99) / quantil(tempos[0], 0.99);
            estado.counters["piso_p99_razao" + ritmo] = quantil(piso[i], 0.99) / quantil(piso[0], 0.99);
            estado.counters["leituras_razao" + ritmo] = static_cast<double>(tempos[i].size()) / segundos[i] /
                                                        (static_cast<double>(tempos[0].size()) / segundos[0]);
        }
    }
    if (esperaAntes && esperaDepois)
        estado.counters["espera_cpu"] = (*esperaDepois - *esperaAntes) / duracaoUs;
}
BENCHMARK(BM_ListaEstoqueComLancamentos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
