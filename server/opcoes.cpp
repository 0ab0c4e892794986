/*
 * Turns the command line and the --config file into one Opcoes, or into a message for the user.
 * lerOpcoes binds the options to a local Opcoes or to local texts and lets CLI11 parse; the
 * validators attached there refuse a bad value during the parse, and the catches turn CLI11's
 * errors into the result's message. What involves two options, or needs a value in another form,
 * is settled after the parse has succeeded. inteiroEntre reads the whole numbers, both for the
 * validators and for the port of --metricas.
 */
#include "opcoes.h"

#include "arquivo_configuracao.h"
#include "http/protocolo_proxy.h"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

namespace norvak::servidor {
namespace {

// A whole number from minimo to maximo, or the refusal: antes, the value, depois. CLI11 alone would read
// "010" as octal and "0x10" as hexadecimal: the option is handed the number as read here, in decimal.
CLI::Validator inteiro(long minimo, long maximo, const std::string& antes, const std::string& depois = "")
{
    // An empty return tells CLI11 that the value passed; other text is the refusal. The lambda
    // copies the bounds and messages, since it runs during the parse, after this call has
    // returned.
    return {[=](std::string& valor) {
                const auto numero = inteiroEntre(valor, minimo, maximo);
                if (!numero)
                    return antes + valor + depois;
                // For a port, "0080" goes on as "80", while "0x10" is refused because reading
                // stops at the x.
                valor = std::to_string(*numero);
                return std::string();
            },
            ""};
}

// CLI11's errors name the option first: "--db: 1 required TEXT missing", "--port: <our reason>".
std::pair<std::string, std::string> opcaoEMotivo(const CLI::Error& erro)
{
    const std::string texto = erro.what();
    const auto fim = texto.find(": ");
    // Without a separator both halves are the whole text; the test is needed because npos + 2
    // would wrap round to 1 and cut the first character.
    return {texto.substr(0, fim), fim == std::string::npos ? texto : texto.substr(fim + 2)};
}

} // namespace

std::optional<long> inteiroEntre(const std::string& texto, long minimo, long maximo)
{
    long valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Reading must end exactly at the end of the text: "80x" stops early, and "", " 80" and "+80"
    // fail at once, as does a number too large for long. With minimo 0, "-1" is read and then
    // refused by the range.
    if (erro != std::errc{} || fim != texto.data() + texto.size() || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

std::optional<Opcoes::Endereco> enderecoMetricas(const std::string& texto)
{
    // The last colon separates the port, so "[::1]:9100" splits into "[::1]" and "9100". A text
    // without a colon is all port.
    const auto doisPontos = texto.rfind(':');
    std::string endereco = doisPontos == std::string::npos ? "127.0.0.1" : texto.substr(0, doisPontos);
    const auto porta =
        inteiroEntre(doisPontos == std::string::npos ? texto : texto.substr(doisPontos + 1), 0, 65535);
    // inet_pton takes IPv6 without brackets. "[]" keeps its pair and is refused below.
    if (endereco.size() > 2 && endereco.front() == '[' && endereco.back() == ']')
        endereco = endereco.substr(1, endereco.size() - 2);
    std::array<unsigned char, 16> binario{};
    // Only numeric addresses pass, so "localhost:9100" is refused, as is ":9100" with its empty
    // address. binario has room for the 16 bytes of an IPv6 address; only the success of the
    // conversion matters.
    if (!porta || (inet_pton(AF_INET, endereco.c_str(), binario.data()) != 1 &&
                   inet_pton(AF_INET6, endereco.c_str(), binario.data()) != 1))
        return std::nullopt;
    return Opcoes::Endereco{endereco, static_cast<int>(*porta)};
}

// The database path is worked out at each call, from the environment; the other defaults shown
// (8080, 480, 5) are typed in and have to follow those of Opcoes.
std::string textoAjuda()
{
    return "uso: norvak-servidor [--config ARQUIVO] [--port N] [--bind ENDERECO] [--db ARQUIVO] [--demo]\n"
           "                       [--demo-grande N] [--tls-cert ARQUIVO --tls-key ARQUIVO]\n"
           "                       [--sessao-ociosa MINUTOS | --sem-sessao]\n"
           "                       [--metricas [ENDERECO:]PORTA] [--parada-gradual SEGUNDOS]\n"
           "                       [--balanceador ENDERECO[,ENDERECO...]]\n"
           "       norvak-servidor [--config ARQUIVO] [--db ARQUIVO] --add-user NOME [--rights E,P,X,D]\n"
           "                       [--company TEXTO]\n"
           "       norvak-servidor --version | --help\n"
           "\n"
           "  --config ARQUIVO  lê port, bind, db, tls_cert, tls_key, sessao, sessao_ociosa,\n"
           "                    metricas, parada_gradual e balanceador de um\n"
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
           "  --balanceador ENDERECO[,ENDERECO...]\n"
           "                    balanceadores de carga cujas conexões começam com o cabeçalho do\n"
           "                    protocolo PROXY v2 (HAProxy: send-proxy-v2), que diz o endereço do\n"
           "                    cliente; de qualquer outro endereço as conexões vêm sem ele\n"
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
    // A variable that is set but empty counts as unset. With neither, the path is relative to the
    // working directory: "./norvak-servidor/norvak.db".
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
    CLI::App app;
    app.set_help_flag(); // --help shows textoAjuda()
    app.allow_extras();  // an unknown option is told below, in our words
    // Options copy these defaults when they are added, so this has to come before them. With
    // TakeLast, "--port 80 --port 81" gives 81 instead of an error.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("-h,--help", o.ajuda);
    app.add_flag("--version", o.versao);
    app.add_flag("--demo", o.demo);
    app.add_flag("--sem-sessao", o.semSessao);
    app.add_option("--port", o.porta)->transform(inteiro(0, 65535, "porta inválida: "));
    app.add_option("--bind", o.endereco);
    app.add_option("--db", o.banco);
    app.add_option("--demo-grande", o.demoGrande)->transform(inteiro(0, 10'000'000, "quantidade inválida: "));
    app.add_option("--add-user", o.novoUsuario)->check([](const std::string& nome) {
        return nome.empty() ? "nome de usuário vazio" : "";
    });
    app.add_option("--rights", o.direitos);
    app.add_option("--company", o.empresa);
    app.add_option("--tls-cert", o.tlsCertificado);
    app.add_option("--tls-key", o.tlsChave);
    // maximoMinutosOciosos is 7 * 24 * 60 = 10080; the message repeats the figure by hand, so the
    // two change together, as do the 300 seconds of --parada-gradual.
    app.add_option("--sessao-ociosa", o.sessaoOciosa)
        ->transform(inteiro(1, maximoMinutosOciosos, "minutos inválidos: ", " (de 1 a 10080)"));
    // Kept as text here: the check only tests it, and the conversion waits until the parse is
    // over.
    std::string metricas;
    app.add_option("--metricas", metricas)->check([](const std::string& valor) {
        return enderecoMetricas(valor)
                   ? ""
                   : "endereço de métricas inválido: " + valor + " (PORTA ou ENDERECO:PORTA)";
    });
    std::string balanceadores;
    app.add_option("--balanceador", balanceadores)->check([](const std::string& valor) {
        return enderecosBalanceadores(valor) ? "" : "endereço de balanceador inválido: " + valor;
    });
    app.add_option("--parada-gradual", o.paradaGradual)
        ->transform(inteiro(0, maximoParadaGradual, "segundos inválidos: ", " (de 0 a 300)"));
    // CLI11 reads the file after the command line and sets only what the command line did not.
    CLI::Option* config = app.set_config("--config");
    config->multi_option_policy(CLI::MultiOptionPolicy::TakeFirst); // the one file read
    app.config_formatter(std::make_shared<ArquivoConfiguracao>(*config));

    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend()); // as CLI11 takes them
    // The four classes caught first all derive from ParseError, so its own catch has to stay last
    // or it would take their errors.
    try {
        app.parse(invertidos);
    } catch (const CLI::FileError&) {
        return {std::nullopt,
                config->as<std::string>() + ": não foi possível abrir o arquivo de configuração", true};
    } catch (const CLI::ConfigError& erro) {
        return {std::nullopt, erro.what(), true};
    } catch (const CLI::ArgumentMismatch& erro) {
        return {std::nullopt, "falta o valor de " + opcaoEMotivo(erro).first};
    } catch (const CLI::ValidationError& erro) {
        // For "--port: porta inválida: abc" the split at the first ": " leaves "porta inválida:
        // abc".
        return {std::nullopt, opcaoEMotivo(erro).second};
    } catch (const CLI::ParseError& erro) {
        return {std::nullopt, erro.what()};
    }
    // allow_extras keeps unmatched arguments here, stray words as well as unknown options; the
    // first one is reported.
    if (!app.remaining().empty())
        return {std::nullopt, "opção desconhecida: " + app.remaining().front()};
    // Tests that the option was given, not its number, so "--demo-grande 0" turns the demo on too.
    if (o.demoGrande)
        o.demo = true;
    if (!metricas.empty())
        o.metricas = enderecoMetricas(metricas);
    // The dereference relies on the check during the parse having accepted this same text.
    if (!balanceadores.empty())
        o.balanceadores = *enderecosBalanceadores(balanceadores);
    if (o.banco.empty())
        o.banco = bancoPadrao();
    // True when exactly one of the two is given; both or neither pass.
    if (o.tlsCertificado.empty() != o.tlsChave.empty())
        return {std::nullopt, "--tls-cert e --tls-key vão juntos"};
    return {o, {}};
}

} // namespace norvak::servidor
