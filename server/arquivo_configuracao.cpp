/*
 * Turns the text of a "key = value" file into the option items that CLI11 applies. Each line is
 * trimmed, split at its first '=', looked up in one table and checked by the function of that
 * table's row, and the item made carries the option's name rather than the key's. The first line
 * refused throws, so the caller gets the items of the whole file or none. The search, the check
 * and the list of known keys in the messages all read the same table.
 */
#include "arquivo_configuracao.h"

#include "http/protocolo_proxy.h"
#include "opcoes.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace norvak::servidor {
namespace {

std::string aparado(const std::string& texto)
{
    // '\r' counts as blank because getline removes only the '\n': a file with CRLF line ends reads
    // the same.
    const auto inicio = texto.find_first_not_of(" \t\r");
    if (inicio == std::string::npos)
        return {};
    const auto fim = texto.find_last_not_of(" \t\r");
    return texto.substr(inicio, fim - inicio + 1);
}

bool enderecoIp(const std::string& texto)
{
    // Sixteen bytes hold an IPv6 address, the longer of the two. Only inet_pton's result of 1
    // counts, so a host name is refused.
    std::array<unsigned char, 16> binario{};
    return inet_pton(AF_INET, texto.c_str(), binario.data()) == 1 ||
           inet_pton(AF_INET6, texto.c_str(), binario.data()) == 1;
}

bool caminhoAbsoluto(const std::string& valor)
{
    return !valor.empty() && valor.front() == '/';
}

bool banco(const std::string& valor)
{
    return caminhoAbsoluto(valor) || valor.starts_with("postgresql://");
}

bool portaDoServico(const std::string& valor)
{
    return inteiroEntre(valor, 1, 65535).has_value();
}

bool simOuNao(const std::string& valor)
{
    return valor == "sim" || valor == "nao";
}

bool minutos(const std::string& valor)
{
    return inteiroEntre(valor, 1, maximoMinutosOciosos).has_value();
}

bool enderecoDasMetricas(const std::string& valor)
{
    return enderecoMetricas(valor).has_value();
}

bool balanceadores(const std::string& valor)
{
    return enderecosBalanceadores(valor).has_value();
}

bool segundosDeParada(const std::string& valor)
{
    return inteiroEntre(valor, 0, maximoParadaGradual).has_value();
}

// A key and the option it sets (as CLI11 names it); a value that fails aceito is refused with
// antes "value" depois.
struct Chave {
    const char* nome;
    const char* opcao;
    bool (*aceito)(const std::string&);
    const char* antes;
    const char* depois;
};

// The limits written in the messages are plain text: a change to maximoMinutosOciosos or
// maximoParadaGradual must be repeated here. "sessao" maps to an option of opposite meaning, which
// from_config makes up for.
constexpr Chave chaves[] = {
    {"port", "port", portaDoServico, "porta inválida: ", " (de 1 a 65535)"},
    {"bind", "bind", enderecoIp, "endereço de escuta inválido: ", " (um IPv4 ou IPv6, ex.: 0.0.0.0)"},
    {"db", "db", banco, "o banco deve ser um caminho absoluto ou postgresql://...: ", ""},
    {"tls_cert", "tls-cert", caminhoAbsoluto, "o tls_cert deve ser um caminho absoluto: ", ""},
    {"tls_key", "tls-key", caminhoAbsoluto, "o tls_key deve ser um caminho absoluto: ", ""},
    {"sessao", "sem-sessao", simOuNao, "sessao deve ser sim ou nao: ", ""},
    {"sessao_ociosa", "sessao-ociosa", minutos, "sessao_ociosa inválida: ", " (minutos, de 1 a 10080)"},
    {"metricas", "metricas", enderecoDasMetricas, "metricas inválido: ", " (PORTA ou ENDERECO:PORTA)"},
    {"parada_gradual", "parada-gradual", segundosDeParada,
     "parada_gradual inválida: ", " (segundos, de 0 a 300)"},
    {"balanceador", "balanceador", balanceadores, "balanceador inválido: ", " (endereços IPv4 ou IPv6)"},
};

std::string chavesConhecidas()
{
    std::string lista;
    for (const auto& chave : chaves)
        lista += (lista.empty() ? "" : ", ") + std::string(chave.nome);
    return lista;
}

} // namespace

std::vector<CLI::ConfigItem> ArquivoConfiguracao::from_config(std::istream& entrada) const
{
    const std::string arquivo = config_.as<std::string>();
    std::vector<CLI::ConfigItem> itens;
    std::string linha;
    // Blank and comment lines are counted too, so the number in a message is the line an editor
    // shows.
    for (int numero = 1; std::getline(entrada, linha); ++numero) {
        const auto recusa = [&](const std::string& motivo) {
            return CLI::ConfigError(arquivo + ":" + std::to_string(numero) + ": " + motivo);
        };
        // What reads a value as a C string (an address, a path) would stop at the NUL.
        if (linha.find('\0') != std::string::npos)
            throw recusa("caractere NUL (byte 0): o arquivo deve ser texto");
        const std::string conteudo = aparado(linha);
        // '#' opens a comment only at the start of a line: "db = /a#b" keeps the value "/a#b".
        if (conteudo.empty() || conteudo.front() == '#')
            continue;
        // Only the first '=' splits, so a URI ending in "?x=1" stays whole in the value.
        const auto igual = conteudo.find('=');
        if (igual == std::string::npos)
            throw recusa("linha sem \"chave = valor\"");
        const std::string nome = aparado(conteudo.substr(0, igual));
        const auto* chave = std::find_if(std::begin(chaves), std::end(chaves),
                                         [&nome](const Chave& c) { return c.nome == nome; });
        if (chave == std::end(chaves))
            throw recusa("chave desconhecida: \"" + nome + "\" (conhecidas: " + chavesConhecidas() + ")");
        // The items hold option names, hence the comparison with opcao; it finds repeated keys
        // because no two rows share an option.
        if (std::any_of(itens.begin(), itens.end(),
                        [&](const CLI::ConfigItem& i) { return i.name == chave->opcao; }))
            throw recusa("chave repetida: \"" + nome + "\"");
        std::string valor = aparado(conteudo.substr(igual + 1));
        if (!chave->aceito(valor))
            throw recusa(chave->antes + ('"' + valor + '"') + chave->depois);
        // Done after the check, which accepts only "sim" and "nao".
        if (nome == "sessao") // "sessao = nao" is --sem-sessao
            valor = valor == "nao" ? "true" : "false";
        itens.push_back({{}, chave->opcao, {valor}});
    }
    // getline ends the loop both at the end of the file and on a read error; without this test a
    // file cut short would pass as complete.
    if (entrada.bad())
        throw CLI::ConfigError(arquivo + ": erro de leitura");
    return itens;
}

} // namespace norvak::servidor
