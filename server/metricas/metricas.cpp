/*
 * Builds the server's Prometheus series in one registry, counts events into them and renders them
 * as text. The constructor creates the families and the series with fixed labels, then registers a
 * catch-all route. Routes register their own handles, and a finished request updates its route's
 * status counter and time histogram. Recording calls return early while counting is off, whereas
 * registration and rendering work either way. One mutex guards the route list, the creation of
 * status counters and the session callback; the counts themselves do not take it.
 */
#include "metricas/metricas.h"

#include <prometheus/text_serializer.h>

#include <cmath>
#include <limits>

namespace norvak::servidor {
namespace {

using prometheus::BuildCounter;
using prometheus::BuildGauge;
using prometheus::BuildHistogram;

// From half a millisecond (a kept list, a refusal) to ten seconds (a big list over a slow network).
const prometheus::Histogram::BucketBoundaries limitesTempo{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                           0.1,    0.25,  0.5,    1,     2.5,  5,     10};
// Up to the writer's bound on a group.
const prometheus::Histogram::BucketBoundaries limitesGrupo{1, 2, 4, 8, 16, 32, 64};

// Offset between a status and its slot in porStatus: 404 uses slot 304, and 599 the last one, 499.
constexpr int primeiroStatus = 100;

} // namespace

Metricas& Metricas::doProcesso()
{
    // Constructed on the first call, which C++ makes safe between threads; later calls return the
    // same object.
    static Metricas metricas;
    return metricas;
}

// The initialisers register into registro_, so it must stay declared before the references they
// fill.
Metricas::Metricas()
    : requisicoes_(BuildCounter()
                       .Name("norvak_http_requisicoes_total")
                       .Help("Requisições respondidas, por método, rota e status")
                       .Register(registro_)),
      tempos_(BuildHistogram()
                  .Name("norvak_http_requisicao_segundos")
                  .Help("Tempo da chegada da requisição até a resposta pronta, por método e rota")
                  .Register(registro_)),
      emCurso_(BuildGauge()
                   .Name("norvak_http_requisicoes_em_curso")
                   .Help("Requisições recebidas e ainda não respondidas por inteiro")
                   .Register(registro_)
                   .Add({})),
      grupos_(BuildHistogram()
                  .Name("norvak_gravacao_grupo_tamanho")
                  .Help("Gravações confirmadas juntas num commit do gravador")
                  .Register(registro_)
                  .Add({}, limitesGrupo)),
      listasDaMemoria_(BuildCounter()
                           .Name("norvak_listas_servidas_da_memoria_total")
                           .Help("Listas respondidas com uma resposta guardada em memória")
                           .Register(registro_)
                           .Add({})),
      listasRemendadas_(BuildCounter()
                            .Name("norvak_listas_remendadas_total")
                            .Help("Respostas guardadas em que um lançamento repôs as linhas alteradas")
                            .Register(registro_)
                            .Add({})),
      loginsFreados_(BuildCounter()
                         .Name("norvak_logins_freados_total")
                         .Help("Logins recusados com 429 pelo freio de senhas adivinhadas")
                         .Register(registro_)
                         .Add({})),
      errosBanco_(BuildCounter()
                      .Name("norvak_banco_erros_total")
                      .Help("Requisições terminadas por um erro do banco, por tipo")
                      .Register(registro_)),
      reconexoes_(BuildCounter()
                      .Name("norvak_banco_reconexoes_total")
                      .Help("Conexões abertas de novo depois que o banco caiu: gravação, leitura ou ouvinte")
                      .Register(registro_)),
      sessoesAbertas_(BuildGauge()
                          .Name("norvak_sessoes_abertas")
                          .Help("Sessões vivas no banco (de todos os processos do mesmo banco)")
                          .Register(registro_)
                          .Add({}))
{
    auto& lancamentos = BuildCounter()
                            .Name("norvak_lancamentos_total")
                            .Help("Lançamentos (PUT) por desfecho: registrado, repetido (a resposta guardada "
                                  "da mesma Idempotency-Key), recusado (4xx), nao_registrado (5xx)")
                            .Register(registro_);
    // Same order as Desfecho, whose value is the index into lancamentos_; a new outcome needs its
    // name here and a larger array. Adding the four series now makes them show as 0 before the
    // first posting.
    const char* nomes[] = {"registrado", "repetido", "recusado", "nao_registrado"};
    for (std::size_t i = 0; i < lancamentos_.size(); ++i)
        lancamentos_[i] = &lancamentos.Add({{"desfecho", nomes[i]}});
    desconhecida_ = &registrarRota("outro", "outra");
}

// Registering the same method and path twice gives two Rota objects that share one histogram,
// since Add returns the existing series for equal labels.
Metricas::Rota& Metricas::registrarRota(std::string_view metodo, std::string_view caminho)
{
    std::lock_guard trava(trava_);
    Rota& rota = rotas_.emplace_back();
    rota.metodo = metodo;
    rota.caminho = caminho;
    rota.tempo = &tempos_.Add({{"metodo", rota.metodo}, {"rota", rota.caminho}}, limitesTempo);
    return rota;
}

// Needs a status from 100 to 599, which requisicao() checks, as the index is not checked here. The
// acquire load pairs with the release store below, so a thread that sees the pointer also sees the
// finished counter. Two threads may both miss the first time; Add then gives both the same
// counter, and the second store changes nothing.
prometheus::Counter& Metricas::contadorDe(Rota& rota, int status)
{
    const auto indice = static_cast<std::size_t>(status - primeiroStatus);
    if (auto* contador = rota.porStatus[indice].load(std::memory_order_acquire))
        return *contador;
    std::lock_guard trava(trava_);
    auto* contador = &requisicoes_.Add(
        {{"metodo", rota.metodo}, {"rota", rota.caminho}, {"status", std::to_string(status)}});
    rota.porStatus[indice].store(contador, std::memory_order_release);
    return *contador;
}

void Metricas::requisicao(Rota& rota, int status, std::chrono::steady_clock::duration tempo)
{
    if (!ligadas())
        return;
    // A status outside the slots gets no counter, but its time is still observed below.
    if (status >= primeiroStatus && status < primeiroStatus + static_cast<int>(rota.porStatus.size()))
        contadorDe(rota, status).Increment();
    // Converted to seconds, as the bucket limits are: 3 ms becomes 0.003 and falls in the bucket
    // up to 0.005.
    rota.tempo->Observe(std::chrono::duration<double>(tempo).count());
}

void Metricas::lancamento(Desfecho desfecho)
{
    if (!ligadas())
        return;
    lancamentos_[static_cast<std::size_t>(desfecho)]->Increment();
}

void Metricas::grupoGravado(std::size_t tamanho)
{
    if (!ligadas())
        return;
    grupos_.Observe(static_cast<double>(tamanho));
}

void Metricas::listaServidaDaMemoria()
{
    if (!ligadas())
        return;
    listasDaMemoria_.Increment();
}

void Metricas::listaRemendada()
{
    if (!ligadas())
        return;
    listasRemendadas_.Increment();
}

void Metricas::loginFreado()
{
    if (!ligadas())
        return;
    loginsFreados_.Increment();
}

void Metricas::erroBanco(std::string_view tipo)
{
    if (!ligadas())
        return;
    // Looks the series up by label at each call, creating it at the first error of that kind, so a
    // kind is absent from the output until it happens.
    errosBanco_.Add({{"tipo", std::string(tipo)}}).Increment();
}

void Metricas::reconexaoBanco(std::string_view quem)
{
    if (!ligadas())
        return;
    reconexoes_.Add({{"conexao", std::string(quem)}}).Increment();
}

void Metricas::emCurso(int delta)
{
    if (!ligadas())
        return;
    // The sign picks the operation, so the gauge is given a magnitude: -1 becomes Decrement(1).
    if (delta >= 0)
        emCurso_.Increment(delta);
    else
        emCurso_.Decrement(-delta);
}

// Replaces any earlier callback. It runs on the thread that calls exposicao(), and simultaneous
// scrapes may run it at the same time.
void Metricas::medirSessoesAbertas(std::function<std::optional<double>()> medida)
{
    std::lock_guard trava(trava_);
    medidaSessoes_ = std::move(medida);
}

std::string Metricas::exposicao()
{
    // Copied under the lock and called outside it, so a slow measurement does not hold up route
    // registration or a status's first use.
    std::function<std::optional<double>()> medida;
    {
        std::lock_guard trava(trava_);
        medida = medidaSessoes_;
    }
    // Not known (no sessions, or the database away): NaN rather than an old figure.
    const auto sessoes = medida ? medida() : std::nullopt;
    // Must come before Collect(), or the text would carry the previous scrape's figure.
    sessoesAbertas_.Set(sessoes.value_or(std::numeric_limits<double>::quiet_NaN()));
    return prometheus::TextSerializer().Serialize(registro_.Collect());
}

} // namespace norvak::servidor
