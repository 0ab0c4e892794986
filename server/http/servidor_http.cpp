#include "http/servidor_http.h"

#include "http/cabeca_requisicao.h"
#include "http/parametros.h"
#include "http/protocolo_proxy.h"
#include "http/resposta_json.h"
#include "http/resposta_mhd.h"
#include "http/vigia_conexoes.h"
#include "metricas/metricas.h"
#include "registro_log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <microhttpd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace norvak::servidor {

struct ServidorHttp::Estado {
    Estado(const Roteador& roteadorDasRotas, bool comTls) : roteador(roteadorDasRotas), tls(comTls) {}

    const Roteador& roteador;
    bool tls;
    // A slow network still sends a request of some kilobytes in well under these times.
    VigiaConexoes vigia{std::chrono::seconds(10), std::chrono::seconds(60)};
    // Requests from their head to their answer sent whole (or given up).
    std::atomic<int> emCurso = 0;
    std::atomic<bool> despedindo = false; // every answer closes its connection
    std::atomic<bool> fechando = false;   // new requests are refused unread
    std::mutex trava;
    std::condition_variable terminou;
};

namespace {

using Estado = ServidorHttp::Estado;

// The socket context is the pointer that notificarConexao stored when the connection opened; it is
// null if no entry was made.
VigiaConexoes::Vigiada* vigiada(MHD_Connection* conexao)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(conexao, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<VigiaConexoes::Vigiada*>(info->socket_context) : nullptr;
}

std::string enderecoCliente(MHD_Connection* conexao)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(conexao, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    // Stays "?" when the library gives no address or the family is neither IPv4 nor IPv6. The
    // buffer is sized for the longer IPv6 form.
    char texto[INET6_ADDRSTRLEN] = "?";
    if (info && info->client_addr->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, texto,
                  sizeof texto);
    else if (info && info->client_addr->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(info->client_addr)->sin6_addr, texto,
                  sizeof texto);
    return texto;
}

void notificarConexao(void* estado, MHD_Connection* conexao, void** contexto,
                      MHD_ConnectionNotificationCode codigo)
{
    auto& vigia = static_cast<Estado*>(estado)->vigia;
    if (codigo == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(conexao, MHD_CONNECTION_INFO_CONNECTION_FD);
        *contexto = info ? vigia.abriu(info->connect_fd, enderecoCliente(conexao)) : nullptr;
    } else if (*contexto) {
        vigia.fechou(static_cast<VigiaConexoes::Vigiada*>(*contexto));
        *contexto = nullptr;
    }
}

// The library's own messages (a connection refused at a limit, and such) are a client's doing.
void registrarMensagemBiblioteca(void*, const char* formato, va_list argumentos)
{
    // Longer messages are cut to 511 characters by vsnprintf, which still ends the text with a
    // zero.
    char texto[512];
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    std::string linha = texto;
    while (!linha.empty() && linha.back() == '\n')
        linha.pop_back();
    logLimitado("microhttpd", "microhttpd: " + linha);
}

// State of one request between the library's calls: created with the raw target, filled with the body.
struct EmCurso {
    Requisicao requisicao;
    bool grandeDemais = false;
    bool recusada = false; // answered from its head: its body, if any, is never read as a request
    bool contada = false;  // counted among the requests under way
};

// The library parses the query itself and cannot hand back "pLista=?filter=..." as sent; the target
// as received comes through this callback, which runs before any other for the request.
void* receberAlvo(void*, const char* alvo, MHD_Connection*)
{
    // The pointer returned becomes the request's context, which atender and terminar receive as
    // *contexto.
    auto* emCurso = new EmCurso;
    emCurso->requisicao.alvo = alvo;
    return emCurso;
}

void terminar(void* cls, MHD_Connection* conexao, void** contexto, MHD_RequestTerminationCode)
{
    auto* estado = static_cast<Estado*>(cls);
    estado->vigia.respondeu(vigiada(conexao));
    auto* emCurso = static_cast<EmCurso*>(*contexto);
    if (emCurso && emCurso->contada) {
        Metricas::doProcesso().emCurso(-1);
        if (estado->emCurso.fetch_sub(1) == 1) {
            std::lock_guard trava(estado->trava);
            estado->terminou.notify_all();
        }
    }
    delete emCurso;
    *contexto = nullptr;
}

MHD_Result enviar(MHD_Connection* conexao, Resposta&& resposta, const Estado& estado)
{
    MHD_Response* r = criarRespostaMhd(resposta, estado.tls);
    if (!r)
        return MHD_NO;
    MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, resposta.tipo.c_str());
    bool fecha = false;
    for (const auto& [nome, valor] : resposta.cabecalhos) {
        MHD_add_response_header(r, nome.c_str(), valor.c_str());
        fecha = fecha || strcasecmp(nome.c_str(), MHD_HTTP_HEADER_CONNECTION) == 0;
    }
    if (estado.despedindo && !fecha)
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result resultado = MHD_queue_response(conexao, static_cast<unsigned>(resposta.status), r);
    MHD_destroy_response(r);
    return resultado;
}

// A header's value; a header sent more than once reads as one list, joined by ", " (RFC 9110).
std::optional<std::string> cabecalho(MHD_Connection* conexao, const char* nome)
{
    struct Busca {
        const char* nome;
        std::optional<std::string> valor;
    } busca{nome, std::nullopt};
    MHD_get_connection_values(
        conexao, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* chave, const char* valor) {
            auto* b = static_cast<Busca*>(cls);
            // Header names compare without regard to case. Two headers with values a and b give
            // "a, b", in the order the library visits them.
            if (strcasecmp(chave, b->nome) == 0)
                b->valor = b->valor ? *b->valor + ", " + valor : std::string(valor);
            return MHD_YES;
        },
        &busca);
    return busca.valor;
}

// Lets atender refuse a request before its body is read. With no Content-Length, as in a chunked
// body, it returns false and the limit is applied while the data arrives.
bool declaradoGrandeDemais(MHD_Connection* conexao)
{
    const char* tamanho =
        MHD_lookup_connection_value(conexao, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!tamanho)
        return false;
    std::size_t valor = 0;
    const auto [fim, erro] = std::from_chars(tamanho, tamanho + std::strlen(tamanho), valor);
    // A number too large for size_t counts as too big as well, instead of passing as unreadable.
    return erro == std::errc::result_out_of_range || (erro == std::errc{} && valor > tamanhoMaximoCorpo);
}

// An answer given before any route read the request, counted under no route.
MHD_Result responderSemRota(MHD_Connection* conexao, const Estado& estado, const Requisicao& requisicao,
                            Resposta&& resposta)
{
    auto& metricas = Metricas::doProcesso();
    metricas.requisicao(metricas.rotaDesconhecida(), resposta.status,
                        std::chrono::steady_clock::now() - requisicao.chegada);
    return enviar(conexao, std::move(resposta), estado);
}

// A head that could be read two ways: refused, and the connection closed after the answer, since
// where its body ends (and the next request begins) is in doubt.
MHD_Result recusarCabeca(MHD_Connection* conexao, Estado& estado, EmCurso& emCurso, const std::string& motivo)
{
    estado.vigia.chegou(vigiada(conexao));
    emCurso.recusada = true;
    Resposta resposta;
    responderErro(resposta, 400, motivo);
    resposta.cabecalhos.emplace_back("Connection", "close");
    logLimitado("cabeça recusada", "requisição recusada antes das rotas: " + motivo);
    return responderSemRota(conexao, estado, emCurso.requisicao, std::move(resposta));
}

// A request that arrived after the stop began, on a connection already open: it runs nothing, so a
// posting among them is certainly not booked, and the client may send it again (elsewhere).
MHD_Result recusarNoEncerramento(MHD_Connection* conexao, Estado& estado, EmCurso& emCurso)
{
    estado.vigia.chegou(vigiada(conexao));
    emCurso.recusada = true;
    Resposta resposta;
    responderErro(resposta, 503, "Servidor encerrando; tente novamente");
    resposta.cabecalhos.emplace_back("Retry-After", "1");
    resposta.cabecalhos.emplace_back("Connection", "close");
    return responderSemRota(conexao, estado, emCurso.requisicao, std::move(resposta));
}

MHD_Result atender(void* cls, MHD_Connection* conexao, const char*, const char* metodo, const char* versao,
                   const char* dados, std::size_t* tamanhoDados, void** contexto)
{
    auto* emCurso = static_cast<EmCurso*>(*contexto);
    if (!emCurso)
        return MHD_NO;
    auto* estado = static_cast<Estado*>(cls);
    Requisicao& requisicao = emCurso->requisicao;
    if (emCurso->recusada) {
        // The answer is queued; whatever the library still reads of the body is dropped.
        *tamanhoDados = 0;
        return MHD_YES;
    }
    if (requisicao.metodo.empty()) {
        // First call: headers only. Counted before the stop is looked at, so that encerrar() either
        // waits for this request or this request sees the stop.
        requisicao.metodo = metodo;
        emCurso->contada = true;
        estado->emCurso.fetch_add(1);
        Metricas::doProcesso().emCurso(1);
        if (estado->fechando)
            return recusarNoEncerramento(conexao, *estado, *emCurso);
        if (auto motivo = recusaDaCabeca(conexao, metodo, versao, requisicao.alvo))
            return recusarCabeca(conexao, *estado, *emCurso, *motivo);
        try {
            requisicao.caminho = caminhoDoAlvo(requisicao.alvo);
        } catch (const ErroHttp& erro) {
            return recusarCabeca(conexao, *estado, *emCurso, erro.what());
        }
        requisicao.chaveIdempotencia = cabecalho(conexao, "Idempotency-Key");
        if (const char* autorizacao =
                MHD_lookup_connection_value(conexao, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION))
            requisicao.autorizacao = autorizacao;
        requisicao.endereco = enderecoCliente(conexao);
        if (declaradoGrandeDemais(conexao)) {
            estado->vigia.chegou(vigiada(conexao));
            Resposta resposta;
            responderErro(resposta, 413, "Corpo da requisição grande demais");
            return responderSemRota(conexao, *estado, requisicao, std::move(resposta));
        }
        return MHD_YES;
    }
    if (*tamanhoDados > 0) {
        // A chunked body past the limit is read and dropped, then refused.
        if (requisicao.corpo.size() + *tamanhoDados > tamanhoMaximoCorpo)
            emCurso->grandeDemais = true;
        else
            requisicao.corpo.append(dados, *tamanhoDados);
        *tamanhoDados = 0;
        return MHD_YES;
    }
    estado->vigia.chegou(vigiada(conexao));
    Resposta resposta;
    if (emCurso->grandeDemais) {
        responderErro(resposta, 413, "Corpo da requisição grande demais");
        return responderSemRota(conexao, *estado, requisicao, std::move(resposta));
    }
    resposta = estado->roteador.atender(requisicao);
    return enviar(conexao, std::move(resposta), *estado);
}

// The address to bind, IPv4 or IPv6.
sockaddr_storage enderecoSocket(const std::string& endereco, int porta, bool& ipv6)
{
    // Large enough for either family; v4 and v6 are two views of the same zeroed storage, and only
    // the one whose address parses has its family and port set.
    sockaddr_storage armazenado{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&armazenado);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&armazenado);
    if (inet_pton(AF_INET, endereco.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // The socket API expects the port in network byte order.
        v4->sin_port = htons(static_cast<std::uint16_t>(porta));
        ipv6 = false;
    } else if (inet_pton(AF_INET6, endereco.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(porta));
        ipv6 = true;
    } else {
        throw std::runtime_error("endereço inválido: " + endereco);
    }
    return armazenado;
}

} // namespace

namespace {

// A balancer sends its header at once, in the connection's first bytes. It is read in the accepting
// thread, which meanwhile accepts nothing else: only the balancers' own connections are read so.
constexpr std::chrono::seconds limiteCabecalhoProxy{1};

// The listening socket of a server with balancers; throws std::runtime_error when it cannot be bound.
int escutar(const sockaddr_storage& endereco, bool ipv6, const std::string& descricao)
{
    const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    if (fd >= 0)
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    if (fd >= 0 && ipv6)
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &sim, sizeof sim);
    const socklen_t tamanho = ipv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&endereco), tamanho) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        const std::string motivo = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("não foi possível escutar em " + descricao + ": " + motivo);
    }
    return fd;
}

} // namespace

ServidorHttp::ServidorHttp(const Roteador& roteador, const std::string& endereco, int porta,
                           const ChavesTls* tls, std::vector<std::string> balanceadores)
    : estado_(std::make_unique<Estado>(roteador, tls != nullptr)), balanceadores_(std::move(balanceadores))
{
    bool ipv6 = false;
    sockaddr_storage socket = enderecoSocket(endereco, porta, ipv6);
    const std::string descricao = endereco + ":" + std::to_string(porta);
    if (!balanceadores_.empty())
        escuta_ = escutar(socket, ipv6, descricao);
    // ITC: the listening socket can be let go of (encerrar) while the connections go on.
    unsigned opcoes = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL |
                      MHD_USE_ERROR_LOG | MHD_USE_ITC;
    if (ipv6)
        opcoes |= MHD_USE_IPv6;
    if (escuta_ >= 0)
        opcoes |= MHD_USE_NO_LISTEN_SOCKET;
    // Without a listening socket of its own, the library is given none.
    MHD_OptionItem opcaoEndereco[] = {{MHD_OPTION_SOCK_ADDR, 0, &socket}, {MHD_OPTION_END, 0, nullptr}};
    if (escuta_ >= 0)
        opcaoEndereco[0] = {MHD_OPTION_END, 0, nullptr};
    // With TLS the options carry the certificate and the key; without, they end at once.
    MHD_OptionItem opcoesTls[] = {{MHD_OPTION_END, 0, nullptr},
                                  {MHD_OPTION_END, 0, nullptr},
                                  {MHD_OPTION_END, 0, nullptr},
                                  {MHD_OPTION_END, 0, nullptr}};
    if (tls) {
        if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
            throw std::runtime_error("esta libmicrohttpd não tem TLS");
        opcoes |= MHD_USE_TLS;
        opcoesTls[0] = {MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls->certificado.c_str())};
        opcoesTls[1] = {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls->chave.c_str())};
        opcoesTls[2] = {MHD_OPTION_HTTPS_PRIORITIES, 0, const_cast<char*>(prioridadesTls)};
    }
    Estado* estado = estado_.get();
    daemon_ =
        MHD_start_daemon(opcoes, static_cast<std::uint16_t>(porta), nullptr, nullptr, atender, estado,
                         // First, so that the library's messages from the options below come here too.
                         MHD_OPTION_EXTERNAL_LOGGER, registrarMensagemBiblioteca, nullptr, MHD_OPTION_ARRAY,
                         opcoesTls, MHD_OPTION_ARRAY, opcaoEndereco, MHD_OPTION_URI_LOG_CALLBACK, receberAlvo,
                         nullptr, MHD_OPTION_NOTIFY_COMPLETED, terminar, estado, MHD_OPTION_NOTIFY_CONNECTION,
                         notificarConexao, estado, MHD_OPTION_CONNECTION_LIMIT, limiteConexoes,
                         MHD_OPTION_PER_IP_CONNECTION_LIMIT, limiteConexoesPorEndereco,
                         // Also ends a connection whose client stops reading its answer.
                         MHD_OPTION_CONNECTION_TIMEOUT, 60u, MHD_OPTION_END);
    if (!daemon_) {
        if (escuta_ >= 0)
            ::close(escuta_);
        throw std::runtime_error("não foi possível escutar em " + descricao);
    }
    if (escuta_ < 0) {
        const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
        porta_ = info ? info->port : porta;
        return;
    }
    sockaddr_storage ligado{};
    socklen_t tamanho = sizeof ligado;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&ligado), &tamanho);
    porta_ = ntohs(ligado.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&ligado)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&ligado)->sin_port);
    if (::pipe2(despertar_, O_CLOEXEC) != 0) {
        MHD_stop_daemon(daemon_);
        ::close(escuta_);
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    }
    aceitador_ = std::thread([this] { aceitar(); });
}

void ServidorHttp::aceitar()
{
    for (;;) {
        pollfd espera[2] = {{escuta_, POLLIN, 0}, {despertar_[0], POLLIN, 0}};
        if (::poll(espera, 2, -1) < 0 && errno != EINTR)
            return;
        if (espera[1].revents)
            return;
        if (!(espera[0].revents & POLLIN))
            continue;
        sockaddr_storage par{};
        socklen_t tamanho = sizeof par;
        const int fd = ::accept4(escuta_, reinterpret_cast<sockaddr*>(&par), &tamanho, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the waiting connection stays queued; try again in a moment.
            if (errno == EMFILE || errno == ENFILE)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const std::string quem = textoEndereco(par);
        sockaddr_storage cliente = par;
        if (std::find(balanceadores_.begin(), balanceadores_.end(), quem) != balanceadores_.end()) {
            const auto doCabecalho = lerCabecalhoProxy(fd, par, limiteCabecalhoProxy);
            if (!doCabecalho) {
                logLimitado("proxy", "conexão de " + quem + " sem cabeçalho PROXY v2 válido: fechada");
                ::close(fd);
                continue;
            }
            cliente = *doCabecalho;
        }
        const socklen_t tamanhoCliente =
            cliente.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        // Refused at a limit, the library closes it and says why.
        MHD_add_connection(daemon_, fd, reinterpret_cast<const sockaddr*>(&cliente), tamanhoCliente);
    }
}

void ServidorHttp::pararDeAceitar()
{
    if (!aceitador_.joinable())
        return;
    const char byte = 0;
    if (::write(despertar_[1], &byte, 1) != 1)
        logErro("não foi possível parar de aceitar conexões");
    aceitador_.join();
    ::close(despertar_[0]);
    ::close(despertar_[1]);
    // Closed, it no longer listens: the system refuses new connections at once.
    ::close(escuta_);
    escuta_ = -1;
}

ServidorHttp::~ServidorHttp()
{
    pararDeAceitar();
    MHD_stop_daemon(daemon_);
    if (escutaParada_ >= 0)
        ::close(escutaParada_);
}

void ServidorHttp::despedir()
{
    estado_->despedindo = true;
}

bool ServidorHttp::encerrar(std::chrono::milliseconds limite)
{
    despedir();
    estado_->fechando = true;
    pararDeAceitar();
    // The library stops polling the socket, which stays open until the daemon stops (its threads may
    // still hold it); shut down, it no longer listens, and the system refuses new connections at once
    // instead of leaving them in its queue unanswered.
    const MHD_socket escuta = balanceadores_.empty() ? MHD_quiesce_daemon(daemon_) : MHD_INVALID_SOCKET;
    if (escuta != MHD_INVALID_SOCKET) {
        ::shutdown(escuta, SHUT_RDWR);
        escutaParada_ = escuta;
    }
    std::unique_lock trava(estado_->trava);
    return estado_->terminou.wait_for(trava, limite, [this] { return estado_->emCurso == 0; });
}

} // namespace norvak::servidor
