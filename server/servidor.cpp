#include "servidor.h"

#include "banco/ouvinte_listas.h"
#include "banco/tarefa_periodica.h"
#include "http/certificado_tls.h"
#include "http/saude.h"
#include "http/servidor_http.h"
#include "metricas/metricas.h"
#include "metricas/servidor_metricas.h"
#include "registro_log.h"
#include "rotas/chave_idempotencia.h"
#include "rotas/freio_login.h"
#include "rotas/freio_no_banco.h"
#include "rotas/rotas.h"
#include "rotas/sessoes.h"

#include <arpa/inet.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <pthread.h>

namespace norvak::servidor {
namespace {

// Room for a few answers of a 100 000-material list (about 16 MB each) and many small ones.
constexpr std::size_t limiteCacheListas = 128u << 20;

// 127.0.0.0/8 and ::1: only this machine can reach the server.
bool enderecoLocal(const std::string& endereco)
{
    in_addr v4{};
    if (inet_pton(AF_INET, endereco.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    return endereco == "::1";
}

// Requests under way when the process stops accepting connections are answered within this time
// (a big list to a slow client included); what is still under way then is cut.
constexpr std::chrono::seconds limiteEncerramento{30};

// Waits for a stop signal, then stops without cutting anything off. SIGTERM (systemd, a rolling
// restart): /saude says "encerrando" and every answer closes its connection for the grace time, in
// which a load balancer takes the process out and the clients' next requests go elsewhere; then no
// new connections, and the requests under way are answered. Ctrl-C (SIGINT), with nobody balancing
// in front of a terminal, skips the grace; so does a second signal during it.
void esperarParada(ServidorHttp& servidor, std::chrono::seconds graca, const sigset_t& sinais)
{
    int sinal = 0;
    sigwait(&sinais, &sinal);
    Saude::doProcesso().encerrando();
    servidor.despedir();
    if (sinal == SIGTERM && graca.count() > 0) {
        logInfo("SIGTERM recebido: /saude responde 503 por " + std::to_string(graca.count()) +
                " s; depois o servidor deixa de aceitar conexões e termina as requisições em curso");
        const auto fim = std::chrono::steady_clock::now() + graca;
        for (;;) {
            const auto resta = fim - std::chrono::steady_clock::now();
            if (resta <= std::chrono::steady_clock::duration::zero())
                break;
            const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(resta);
            const timespec espera{static_cast<std::time_t>(segundos.count()),
                                  static_cast<long>(std::chrono::nanoseconds(resta - segundos).count())};
            if (sigtimedwait(&sinais, nullptr, &espera) >= 0) {
                logInfo("segundo sinal: encerrando sem esperar o resto da parada gradual");
                break;
            }
            if (errno != EINTR)
                break;
        }
    } else {
        logInfo(sinal == SIGINT ? "SIGINT recebido: encerrando" : "SIGTERM recebido: encerrando");
    }
    if (servidor.encerrar(limiteEncerramento))
        logInfo("encerrado: nenhuma requisição em curso");
    else
        logErro("requisições ainda em curso " + std::to_string(limiteEncerramento.count()) +
                " s depois de parar de aceitar conexões: cortadas");
}

} // namespace

void configurarRotas(Roteador& roteador, Dados& dados)
{
    adicionarRotaSaude(roteador, dados.pool);
    adicionarRotasLogin(roteador, dados);
    adicionarRotasEstoque(roteador, dados);
    adicionarRotasProducao(roteador, dados);
    adicionarRotasDespacho(roteador, dados);
    adicionarRotasDashboard(roteador, dados);
}

int servir(const Opcoes& opcoes, PoolConexoes& pool)
{
    // SIGINT and SIGTERM are blocked before the server's threads start (they inherit the mask)
    // and taken here with sigwait, so that no request is cut off by a handler.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Before the first request, so that every one is counted from its start to its end.
    if (opcoes.metricas)
        Metricas::doProcesso().ligar();

    // Declared before the HTTP server, so that it outlives every request under way.
    GravadorEmGrupo gravador(pool.destino());
    // Posting keys are kept a week: older ones go at start and once a day.
    TarefaPeriodica limpezaChaves(std::chrono::hours(24), [&gravador] { purgarChavesAntigas(gravador); });
    CacheListas listas(limiteCacheListas);
    // Other processes may write to a PostgreSQL database: their changes are heard.
    std::optional<OuvinteListas> ouvinte;
    if (ehUriPostgres(opcoes.banco))
        ouvinte.emplace(opcoes.banco, listas);
    // On PostgreSQL every process of the database counts the same tries; on SQLite this one owns them.
    std::unique_ptr<FreioLogin> freio;
    std::optional<TarefaPeriodica> limpezaFreio;
    if (ehUriPostgres(opcoes.banco)) {
        auto noBanco = std::make_unique<FreioNoBanco>(pool);
        limpezaFreio.emplace(std::chrono::hours(1), [alvo = noBanco.get()] { alvo->limpar(); });
        freio = std::move(noBanco);
    } else {
        freio = std::make_unique<FreioEmMemoria>();
    }
    std::optional<Sessoes> sessoes;
    if (!opcoes.semSessao)
        sessoes.emplace(pool, gravador, std::chrono::minutes(opcoes.sessaoOciosa));
    struct SemMedida {
        ~SemMedida() { Metricas::doProcesso().medirSessoesAbertas(nullptr); }
    } semMedida;
    if (sessoes)
        Metricas::doProcesso().medirSessoesAbertas([&sessoes]() -> std::optional<double> {
            try {
                return static_cast<double>(sessoes->abertas());
            } catch (const ErroBanco&) {
                return std::nullopt;
            }
        });
    Dados dados{pool, gravador, listas, *freio, sessoes ? &*sessoes : nullptr};
    Roteador roteador;
    configurarRotas(roteador, dados);
    if (sessoes)
        roteador.exigirSessao(
            [&sessoes](const Requisicao& requisicao) { return sessoes->conferir(requisicao); });
    else
        logAviso("sem sessões (--sem-sessao): qualquer um que alcance o servidor pela rede pode ler tudo e "
                 "lançar como qualquer usuário");

    std::optional<ChavesTls> tls;
    std::string impressaoDigital;
    if (!opcoes.tlsCertificado.empty()) {
        tls = lerChavesTls(opcoes.tlsCertificado, opcoes.tlsChave);
        impressaoDigital = impressaoDigitalChavePublica(tls->certificado);
    } else if (!enderecoLocal(opcoes.endereco)) {
        logAviso("escutando em " + opcoes.endereco +
                 " sem TLS: senhas e respostas passam legíveis pela rede (use --tls-cert e --tls-key)");
    }
    ServidorHttp servidor(roteador, opcoes.endereco, opcoes.porta, tls ? &*tls : nullptr,
                          opcoes.balanceadores);
    std::optional<ServidorMetricas> metricas;
    if (opcoes.metricas)
        metricas.emplace(opcoes.metricas->endereco, opcoes.metricas->porta);
    std::printf("norvak-servidor escutando em %s://%s:%d/se1 com o banco %s\n", tls ? "https" : "http",
                opcoes.endereco.c_str(), servidor.porta(), descreverDestino(opcoes.banco).c_str());
    if (tls)
        std::printf("Impressão digital da chave pública (SHA-256): %s\n", impressaoDigital.c_str());
    if (metricas)
        // An IPv6 address goes in brackets, as a URL writes it.
        std::printf(opcoes.metricas->endereco.find(':') == std::string::npos
                        ? "Métricas em http://%s:%d/metrics\n"
                        : "Métricas em http://[%s]:%d/metrics\n",
                    opcoes.metricas->endereco.c_str(), metricas->porta());
    std::fflush(stdout);
    esperarParada(servidor, std::chrono::seconds(opcoes.paradaGradual), sinais);
    return 0;
}

} // namespace norvak::servidor
