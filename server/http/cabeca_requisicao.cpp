#include "http/cabeca_requisicao.h"

#include <microhttpd.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace norvak::servidor {
namespace {

// ASCII letters regardless of case; the other bytes as they are.
bool igualSemCaixa(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && !(std::isalpha(x) && (x | 0x20) == (y | 0x20)))
            return false;
    }
    return true;
}

struct Campo {
    const char* nome;
    std::size_t tamanhoNome;
    const char* valor;
    std::size_t tamanhoValor;
    bool eh(std::string_view outro) const { return igualSemCaixa({nome, tamanhoNome}, outro); }
    std::string_view texto() const { return {valor, tamanhoValor}; }
};

// tchar of RFC 9110: the characters of a header's name.
bool caractereDeNome(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool nomeValido(const Campo& campo)
{
    if (campo.tamanhoNome == 0)
        return false;
    for (std::size_t i = 0; i < campo.tamanhoNome; ++i)
        if (!caractereDeNome(static_cast<unsigned char>(campo.nome[i])))
            return false;
    return true;
}

bool valorValido(const Campo& campo)
{
    return campo.texto().find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// libmicrohttpd (0.9.75) shows each header line as its own entry, duplicates included, but it cuts a
// value at a NUL and takes a bare LF for the end of a line, without a sign of either. It reads the
// head in place, in one buffer that begins with the method and is as long as the head it received,
// and ends each piece there with a NUL (over the colon, the CR and the LF). So the bytes between the
// pieces it shows are still there to be read: between a value and the next name only optional
// whitespace and the two NULs of its CR LF may stand. Anything else (a cut value, a bare LF, a folded
// line, or a library that lays the head out otherwise) makes the head one we cannot vouch for.
bool cabecaContigua(MHD_Connection* conexao, const char* metodo, const char* versao, std::string_view alvo,
                    const std::vector<Campo>& campos)
{
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(conexao, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    if (!info)
        return false;
    const char* const fim = metodo + info->header_size;
    const char* cursor = metodo;
    const auto dentro = [&](const char* p, std::size_t n) {
        return p >= cursor && p <= fim && n <= std::size_t(fim - p);
    };
    const auto pularEspacos = [&] {
        while (cursor < fim && (*cursor == ' ' || *cursor == '\t'))
            ++cursor;
    };
    // The end of a line: the NULs the library wrote over its CR and its LF.
    const auto fimDeLinha = [&] {
        if (fim - cursor < 2 || cursor[0] != '\0' || cursor[1] != '\0')
            return false;
        cursor += 2;
        return true;
    };
    // The request line: method, one space, the target as received, one space, the version.
    const std::size_t tamanhoMetodo = std::strlen(metodo);
    if (versao != metodo + tamanhoMetodo + 1 + alvo.size() + 1 || !dentro(versao, std::strlen(versao)))
        return false;
    cursor = versao + std::strlen(versao);
    if (!fimDeLinha())
        return false;
    for (const Campo& campo : campos) {
        if (campo.nome != cursor || !dentro(campo.nome, campo.tamanhoNome))
            return false;
        cursor += campo.tamanhoNome;
        if (cursor == fim || *cursor != '\0') // the colon
            return false;
        ++cursor;
        pularEspacos();
        if (campo.valor != cursor || !dentro(campo.valor, campo.tamanhoValor))
            return false;
        cursor += campo.tamanhoValor;
        pularEspacos();
        if (!fimDeLinha())
            return false;
    }
    // The empty line that ends the head.
    return fimDeLinha() && cursor == fim;
}

} // namespace

std::optional<std::string> recusaDaCabeca(MHD_Connection* conexao, const char* metodo, const char* versao,
                                          std::string_view alvo)
{
    std::vector<Campo> campos;
    MHD_get_connection_values_n(
        conexao, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* nome, std::size_t tamanhoNome, const char* valor,
           std::size_t tamanhoValor) {
            static_cast<std::vector<Campo>*>(cls)->push_back(
                {nome, tamanhoNome, valor ? valor : "", valor ? tamanhoValor : 0});
            return MHD_YES;
        },
        &campos);
    if (alvo.find("%00") != std::string_view::npos)
        return "A URL contém o caractere NUL (%00)";
    for (const Campo& campo : campos)
        if (!nomeValido(campo) || !valorValido(campo))
            return "Cabeçalho com nome inválido ou com CR, LF ou NUL";
    if (!cabecaContigua(conexao, metodo, versao, alvo, campos))
        return "Requisição malformada: linha com NUL, linha terminada sem CR LF ou cabeçalho dobrado";
    int tamanhos = 0, codificacoes = 0;
    for (const Campo& campo : campos) {
        // A Content-Length that is not a number the library refuses itself.
        if (campo.eh("Content-Length")) {
            ++tamanhos;
        } else if (campo.eh("Transfer-Encoding")) {
            ++codificacoes;
            // Transfer codings are named regardless of case, as the library reads this one.
            if (!igualSemCaixa(campo.texto(), "chunked"))
                return "Transfer-Encoding só pode ser chunked";
        }
    }
    if (tamanhos > 1)
        return "Mais de um Content-Length";
    if (codificacoes > 1)
        return "Mais de um Transfer-Encoding";
    if (tamanhos > 0 && codificacoes > 0)
        return "Content-Length e Transfer-Encoding juntos";
    return std::nullopt;
}

} // namespace norvak::servidor
