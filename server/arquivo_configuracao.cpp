#include "arquivo_configuracao.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <fstream>
#include <set>

namespace norvak::servidor {
namespace {

std::string aparado(const std::string& texto)
{
    const auto inicio = texto.find_first_not_of(" \t\r");
    if (inicio == std::string::npos)
        return {};
    const auto fim = texto.find_last_not_of(" \t\r");
    return texto.substr(inicio, fim - inicio + 1);
}

bool enderecoIp(const std::string& texto)
{
    std::array<unsigned char, 16> binario{};
    return inet_pton(AF_INET, texto.c_str(), binario.data()) == 1 ||
           inet_pton(AF_INET6, texto.c_str(), binario.data()) == 1;
}

// The reason a value is refused, or nothing when it was applied.
std::optional<std::string> aplicar(const std::string& chave, const std::string& valor, Opcoes& opcoes)
{
    if (chave == "port") {
        int porta = -1;
        const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), porta);
        if (erro != std::errc{} || fim != valor.data() + valor.size() || porta < 1 || porta > 65535)
            return "porta inválida: \"" + valor + "\" (de 1 a 65535)";
        opcoes.porta = porta;
    } else if (chave == "bind") {
        if (!enderecoIp(valor))
            return "endereço de escuta inválido: \"" + valor + "\" (um IPv4 ou IPv6, ex.: 0.0.0.0)";
        opcoes.endereco = valor;
    } else if (chave == "db") {
        const bool postgresql = valor.rfind("postgresql://", 0) == 0;
        if (!postgresql && (valor.empty() || valor.front() != '/'))
            return "o banco deve ser um caminho absoluto ou postgresql://...: \"" + valor + "\"";
        opcoes.banco = valor;
    } else if (chave == "tls_cert" || chave == "tls_key") {
        if (valor.empty() || valor.front() != '/')
            return "o " + chave + " deve ser um caminho absoluto: \"" + valor + "\"";
        (chave == "tls_cert" ? opcoes.tlsCertificado : opcoes.tlsChave) = valor;
    } else if (chave == "sessao") {
        if (valor != "sim" && valor != "nao")
            return "sessao deve ser sim ou nao: \"" + valor + "\"";
        opcoes.semSessao = valor == "nao";
    } else if (chave == "sessao_ociosa") {
        const auto minutos = minutosOciosos(valor);
        if (!minutos)
            return "sessao_ociosa inválida: \"" + valor + "\" (minutos, de 1 a 10080)";
        opcoes.sessaoOciosa = *minutos;
    } else if (chave == "metricas") {
        opcoes.metricas = enderecoMetricas(valor);
        if (!opcoes.metricas)
            return "metricas inválido: \"" + valor + "\" (PORTA ou ENDERECO:PORTA)";
    } else if (chave == "parada_gradual") {
        const auto segundos = segundosParada(valor);
        if (!segundos)
            return "parada_gradual inválida: \"" + valor + "\" (segundos, de 0 a 300)";
        opcoes.paradaGradual = *segundos;
    } else {
        return "chave desconhecida: \"" + chave +
               "\" (conhecidas: port, bind, db, tls_cert, tls_key, sessao, sessao_ociosa, metricas, "
               "parada_gradual)";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> lerConfiguracao(std::istream& entrada, const std::string& nome, Opcoes& opcoes)
{
    std::set<std::string> lidas;
    std::string linha;
    for (int numero = 1; std::getline(entrada, linha); ++numero) {
        const auto erro = [&](const std::string& motivo) {
            return nome + ":" + std::to_string(numero) + ": " + motivo;
        };
        const std::string conteudo = aparado(linha);
        if (conteudo.empty() || conteudo.front() == '#')
            continue;
        const auto igual = conteudo.find('=');
        if (igual == std::string::npos)
            return erro("linha sem \"chave = valor\"");
        const std::string chave = aparado(conteudo.substr(0, igual));
        if (!lidas.insert(chave).second)
            return erro("chave repetida: \"" + chave + "\"");
        if (auto motivo = aplicar(chave, aparado(conteudo.substr(igual + 1)), opcoes))
            return erro(*motivo);
    }
    if (entrada.bad())
        return nome + ": erro de leitura";
    return std::nullopt;
}

std::optional<std::string> lerArquivoConfiguracao(const std::string& caminho, Opcoes& opcoes)
{
    std::ifstream arquivo(caminho);
    if (!arquivo)
        return caminho + ": não foi possível abrir o arquivo de configuração";
    return lerConfiguracao(arquivo, caminho, opcoes);
}

} // namespace norvak::servidor
