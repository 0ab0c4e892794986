#include "opcoes.h"

#include "arquivo_configuracao.h"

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

std::string textoAjuda()
{
    return "uso: norvak-servidor [--config ARQUIVO] [--port N] [--bind ENDERECO] [--db ARQUIVO] [--demo]\n"
           "                       [--demo-grande N]\n"
           "       norvak-servidor [--config ARQUIVO] [--db ARQUIVO] --add-user NOME [--rights E,P,X,D]\n"
           "                       [--company TEXTO]\n"
           "       norvak-servidor --version | --help\n"
           "\n"
           "  --config ARQUIVO  lê port, bind e db de um arquivo \"chave = valor\" (linhas com #\n"
           "                    são comentários); as opções da linha de comando valem sobre ele\n"
           "  --port N          porta TCP (8080; 0 escolhe uma porta livre e a mostra)\n"
           "  --bind ENDERECO   endereço de escuta (127.0.0.1)\n"
           "  --db ARQUIVO      banco SQLite (padrão: " +
           bancoPadrao() +
           "),\n"
           "                    ou postgresql://USUARIO@HOST:PORTA/BANCO para o PostgreSQL\n"
           "  --demo            cria os dados de demonstração quando o banco é novo\n"
           "  --demo-grande N   com --demo: mais N materiais de produto acabado (benchmarks)\n"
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
        } else if (!temValor &&
                   (a == "--port" || a == "--bind" || a == "--db" || a == "--demo-grande" ||
                    a == "--add-user" || a == "--rights" || a == "--company" || a == "--config")) {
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
    return {o, {}};
}

} // namespace norvak::servidor
