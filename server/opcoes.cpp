#include "opcoes.h"

#include "arquivo_configuracao.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace norvak::servidor {
namespace {

template <typename T> std::optional<T> numero(const std::string& texto)
{
    T valor{};
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (erro != std::errc{} || fim != texto.data() + texto.size())
        return std::nullopt;
    return valor;
}

} // namespace

std::optional<long> minutosOciosos(const std::string& texto)
{
    // At most the session's fixed limit of 7 days.
    const auto minutos = numero<long>(texto);
    if (!minutos || *minutos < 1 || *minutos > 7 * 24 * 60)
        return std::nullopt;
    return minutos;
}

std::optional<Opcoes::Endereco> enderecoMetricas(const std::string& texto)
{
    const auto doisPontos = texto.rfind(':');
    std::string endereco = doisPontos == std::string::npos ? "127.0.0.1" : texto.substr(0, doisPontos);
    const auto porta = numero<int>(doisPontos == std::string::npos ? texto : texto.substr(doisPontos + 1));
    if (endereco.size() > 2 && endereco.front() == '[' && endereco.back() == ']')
        endereco = endereco.substr(1, endereco.size() - 2);
    std::array<unsigned char, 16> binario{};
    if (!porta || *porta < 0 || *porta > 65535 ||
        (inet_pton(AF_INET, endereco.c_str(), binario.data()) != 1 &&
         inet_pton(AF_INET6, endereco.c_str(), binario.data()) != 1))
        return std::nullopt;
    return Opcoes::Endereco{endereco, *porta};
}

std::optional<long> segundosParada(const std::string& texto)
{
    const auto segundos = numero<long>(texto);
    if (!segundos || *segundos < 0 || *segundos > 300)
        return std::nullopt;
    return segundos;
}

std::string textoAjuda()
{
    return "uso: norvak-servidor [--config ARQUIVO] [--port N] [--bind ENDERECO] [--db ARQUIVO] [--demo]\n"
           "                       [--demo-grande N] [--tls-cert ARQUIVO --tls-key ARQUIVO]\n"
           "                       [--sessao-ociosa MINUTOS | --sem-sessao]\n"
           "                       [--metricas [ENDERECO:]PORTA] [--parada-gradual SEGUNDOS]\n"
           "       norvak-servidor [--config ARQUIVO] [--db ARQUIVO] --add-user NOME [--rights E,P,X,D]\n"
           "                       [--company TEXTO]\n"
           "       norvak-servidor --version | --help\n"
           "\n"
           "  --config ARQUIVO  lê port, bind, db, tls_cert, tls_key, sessao, sessao_ociosa,\n"
           "                    metricas e parada_gradual de um\n"
           "                    arquivo \"chave = valor\" (linhas com # são comentários); as\n"
           "                    opções da linha de comando valem sobre ele\n"
           "  --port N          porta TCP (8080; 0 escolhe uma porta livre e a mostra)\n"
           "  --bind ENDERECO   endereço de escuta (127.0.0.1)\n"
           "  --db ARQUIVO      banco SQLite (padrão: " +
           bancoPadrao() +
           "),\n"
           "                    ou postgresql://USUARIO@HOST:PORTA/BANCO para o PostgreSQL\n"
           "  --demo            cria os dados de demonstração quando o banco é novo\n"
           "  --demo-grande N   com --demo: mais N materiais de produto acabado (benchmarks)\n"
           "  --tls-cert ARQUIVO, --tls-key ARQUIVO\n"
           "                    certificado e chave privada (PEM): atende só HTTPS (TLS 1.2 ou mais\n"
           "                    novo) e mostra a impressão digital da chave pública na partida\n"
           "  --sessao-ociosa MINUTOS\n"
           "                    fim de uma sessão sem uso (480 = 8 horas; no máximo 7 dias após o login)\n"
           "  --sem-sessao      sem login exigido, o usuário vindo do corpo de cada lançamento, para\n"
           "                    clientes que não conhecem sessões: qualquer um na rede age como\n"
           "                    qualquer usuário\n"
           "  --metricas [ENDERECO:]PORTA\n"
           "                    métricas no formato do Prometheus em http://ENDERECO:PORTA/metrics\n"
           "                    (sem TLS; 127.0.0.1 quando só a porta é dada); desligadas sem ela\n"
           "  --parada-gradual SEGUNDOS\n"
           "                    ao SIGTERM, /saude responde 503 por esse tempo antes de o servidor\n"
           "                    deixar de aceitar conexões e terminar as requisições em curso (5)\n"
           "  --add-user NOME   cadastra o usuário e sai; a senha é pedida no terminal ou,\n"
           "                    sem terminal, lida da primeira linha da entrada padrão\n"
           "  --rights E,P,X,D  direitos do usuário cadastrado: estoque, produção, expedição,\n"
           "                    dashboard; vazio = sem direito (padrão 111,1,1,1)\n"
           "  --company TEXTO   empresa do usuário cadastrado\n"
           "  --version         mostra a versão e sai\n"
           "  --help, -h        mostra este texto e sai\n";
}

std::string bancoPadrao()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        base = std::filesystem::path(casa) / ".local/share";
    else
        base = ".";
    return (base / "norvak-servidor" / "norvak.db").string();
}

ResultadoOpcoes lerOpcoes(const std::vector<std::string>& argumentos)
{
    Opcoes o;
    // The file first, so that the command line overrides it whatever the order of the options.
    for (std::size_t i = 0; i + 1 < argumentos.size(); ++i) {
        if (argumentos[i] != "--config")
            continue;
        if (auto erro = lerArquivoConfiguracao(argumentos[i + 1], o))
            return {std::nullopt, *erro, true};
        break;
    }
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        const bool temValor = i + 1 < argumentos.size();
        auto valor = [&]() -> const std::string& { return argumentos[++i]; };
        if (a == "--help" || a == "-h") {
            o.ajuda = true;
        } else if (a == "--version") {
            o.versao = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--sem-sessao") {
            o.semSessao = true;
        } else if (!temValor && (a == "--port" || a == "--bind" || a == "--db" || a == "--demo-grande" ||
                                 a == "--add-user" || a == "--rights" || a == "--company" ||
                                 a == "--config" || a == "--tls-cert" || a == "--tls-key" ||
                                 a == "--sessao-ociosa" || a == "--metricas" || a == "--parada-gradual")) {
            return {std::nullopt, "falta o valor de " + a};
        } else if (a == "--port") {
            const auto porta = numero<int>(valor());
            if (!porta || *porta < 0 || *porta > 65535)
                return {std::nullopt, "porta inválida: " + argumentos[i]};
            o.porta = *porta;
        } else if (a == "--config") {
            ++i; // read above
        } else if (a == "--bind") {
            o.endereco = valor();
        } else if (a == "--db") {
            o.banco = valor();
        } else if (a == "--demo-grande") {
            const auto n = numero<long>(valor());
            if (!n || *n < 0 || *n > 10'000'000)
                return {std::nullopt, "quantidade inválida: " + argumentos[i]};
            o.demoGrande = *n;
            o.demo = true;
        } else if (a == "--add-user") {
            o.novoUsuario = valor();
            if (o.novoUsuario->empty())
                return {std::nullopt, "nome de usuário vazio"};
        } else if (a == "--tls-cert") {
            o.tlsCertificado = valor();
        } else if (a == "--tls-key") {
            o.tlsChave = valor();
        } else if (a == "--sessao-ociosa") {
            const auto minutos = minutosOciosos(valor());
            if (!minutos)
                return {std::nullopt, "minutos inválidos: " + argumentos[i] + " (de 1 a 10080)"};
            o.sessaoOciosa = *minutos;
        } else if (a == "--metricas") {
            o.metricas = enderecoMetricas(valor());
            if (!o.metricas)
                return {std::nullopt,
                        "endereço de métricas inválido: " + argumentos[i] + " (PORTA ou ENDERECO:PORTA)"};
        } else if (a == "--parada-gradual") {
            const auto segundos = segundosParada(valor());
            if (!segundos)
                return {std::nullopt, "segundos inválidos: " + argumentos[i] + " (de 0 a 300)"};
            o.paradaGradual = *segundos;
        } else if (a == "--rights") {
            o.direitos = valor();
        } else if (a == "--company") {
            o.empresa = valor();
        } else {
            return {std::nullopt, "opção desconhecida: " + a};
        }
    }
    if (o.banco.empty())
        o.banco = bancoPadrao();
    if (o.tlsCertificado.empty() != o.tlsChave.empty())
        return {std::nullopt, "--tls-cert e --tls-key vão juntos"};
    return {o, {}};
}

} // namespace norvak::servidor
