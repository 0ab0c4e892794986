#include "servidor.h"

#include "banco/ouvinte_listas.h"
#include "banco/tarefa_periodica.h"
#include "http/certificado_tls.h"
#include "http/servidor_http.h"
#include "registro_log.h"
#include "rotas/chave_idempotencia.h"
#include "rotas/freio_login.h"
#include "rotas/freio_no_banco.h"
#include "rotas/rotas.h"
#include "rotas/sessoes.h"

#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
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

} // namespace

void configurarRotas(Roteador& roteador, Dados& dados)
{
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
    ServidorHttp servidor(roteador, opcoes.endereco, opcoes.porta, tls ? &*tls : nullptr);
    std::printf("norvak-servidor escutando em %s://%s:%d/se1 com o banco %s\n", tls ? "https" : "http",
                opcoes.endereco.c_str(), servidor.porta(), descreverDestino(opcoes.banco).c_str());
    if (tls)
        std::printf("Impressão digital da chave pública (SHA-256): %s\n", impressaoDigital.c_str());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    logInfo(sinal == SIGINT ? "SIGINT recebido: encerrando" : "SIGTERM recebido: encerrando");
    return 0;
}

} // namespace norvak::servidor
