/*
 * Opens, checks, counts and ends login sessions kept in the table sessao. The client holds a
 * random token while the table holds only its hash, so each check hashes the token again and looks
 * the row up by it. A session ends by idleness or by total age, and both limits are measured
 * against the stored times. Reads borrow a connection from the pool; changes go through the group
 * writer, keyed by a number taken from the hash.
 */
#include "rotas/sessoes.h"

#include "http/erro_http.h"
#include "relogio.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace norvak::servidor {
namespace {

constexpr std::size_t bytesToken = 32;
// The last use is written again only when older than this (or a tenth of the idle time), so that a
// busy session does not write on every request.
constexpr std::int64_t intervaloUsoMaximo = 60;

// crypto_generichash of the token, in hex: what the database keeps.
std::string hashToken(std::string_view token)
{
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    // Two hex digits for each byte and one place for the closing zero.
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

// The writer orders a group's writes by their key; any stable number of the session does.
std::int64_t chaveTrava(const std::string& hash)
{
    std::int64_t chave = 0;
    std::memcpy(&chave, hash.data(), sizeof chave);
    return chave;
}

// The token of "Authorization: Bearer <token>", or nothing.
std::string_view tokenDoCabecalho(std::string_view autorizacao)
{
    // The scheme's name is told apart regardless of case.
    constexpr std::string_view prefixo = "bearer ";
    // The "<=" also refuses a header that ends right after the prefix, so an empty token is never
    // returned from a match.
    if (autorizacao.size() <= prefixo.size())
        return {};
    for (std::size_t i = 0; i < prefixo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(autorizacao[i])) != prefixo[i])
            return {};
    autorizacao.remove_prefix(prefixo.size());
    return autorizacao;
}

} // namespace

Sessoes::Sessoes(PoolConexoes& pool, GravadorEmGrupo& gravador, std::chrono::seconds ociosidade)
    : pool_(pool), gravador_(gravador), ociosidade_(ociosidade)
{
}

// Creates the token and stores its hash with both times set to now. The token itself is returned
// only here and cannot be read back from the table later.
std::string Sessoes::abrir(std::int64_t usuario)
{
    unsigned char aleatorio[bytesToken];
    randombytes_buf(aleatorio, sizeof aleatorio);
    char token[sodium_base64_ENCODED_LEN(bytesToken, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(token, sizeof token, aleatorio, sizeof aleatorio,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The raw bytes are wiped as soon as the text form exists, since they are equivalent to the
    // token.
    sodium_memzero(aleatorio, sizeof aleatorio);
    const std::string hash = hashToken(token);
    const std::int64_t agora = agoraUnix();
    gravador_.executar({"sessao", chaveTrava(hash)}, [&](Conexao& conexao) {
        // Sessions past either limit go at the next login of anyone.
        Comando(conexao, "DELETE FROM sessao WHERE ultimo_uso < ? OR criada_em < ?")
            .vincular(1, agora - static_cast<std::int64_t>(ociosidade_.count()))
            .vincular(2, agora - static_cast<std::int64_t>(duracaoMaximaSessao.count()))
            .executar();
        Comando(conexao,
                "INSERT INTO sessao (hash, codigo_usuario, criada_em, ultimo_uso) VALUES (?, ?, ?, ?)")
            .vincularTodos({hash, usuario, agora, agora})
            .executar();
        return std::string();
    });
    return token;
}

// Returns the session's user and hash, or throws 401 when the token is absent, unknown or expired.
// An expired row is only refused here; abrir is what deletes it.
SessaoDaRequisicao Sessoes::conferir(const Requisicao& requisicao)
{
    const std::string_view token = tokenDoCabecalho(requisicao.autorizacao);
    if (token.empty())
        throw ErroHttp(401, "Sessão não informada: faça o login");
    SessaoDaRequisicao sessao{0, hashToken(token)};
    std::int64_t criadaEm = 0;
    std::int64_t ultimoUso = 0;
    {
        // The connection goes back to the pool at the end of this block, before the possible write
        // below, so a request does not hold one while it waits for the writer.
        auto conexao = pool_.emprestar();
        Comando busca(*conexao, "SELECT codigo_usuario, criada_em, ultimo_uso FROM sessao WHERE hash = ?");
        busca.vincular(1, sessao.hash);
        if (!busca.proximo())
            throw ErroHttp(401, "Sessão desconhecida ou encerrada: faça o login");
        sessao.usuario = busca.inteiro("codigo_usuario");
        criadaEm = busca.inteiro("criada_em");
        ultimoUso = busca.inteiro("ultimo_uso");
    }
    const std::int64_t agora = agoraUnix();
    const auto ociosa = static_cast<std::int64_t>(ociosidade_.count());
    // A session exactly at a limit still holds, which agrees with the "<" of the clean-up in abrir
    // and the ">=" in abertas.
    if (agora - ultimoUso > ociosa ||
        agora - criadaEm > static_cast<std::int64_t>(duracaoMaximaSessao.count()))
        throw ErroHttp(401, "Sessão expirada: faça o login");
    // With an idle time of 1800 s the step is min(60, 180) = 60 s; with 300 s it is min(60, 30) =
    // 30 s. Short idle times need the smaller step, or an active session could expire on a stale
    // last use.
    if (agora - ultimoUso >= std::min(intervaloUsoMaximo, ociosa / 10)) {
        gravador_.executar({"sessao", chaveTrava(sessao.hash)}, [&](Conexao& conexao) {
            // The condition on ultimo_uso keeps the time from moving back when a request with an
            // earlier clock reading is written later.
            Comando(conexao, "UPDATE sessao SET ultimo_uso = ? WHERE hash = ? AND ultimo_uso < ?")
                .vincularTodos({agora, sessao.hash, agora})
                .executar();
            return std::string();
        });
    }
    return sessao;
}

// Counts by the same limits as conferir, so expired rows that still wait for deletion are left
// out.
std::int64_t Sessoes::abertas()
{
    const std::int64_t agora = agoraUnix();
    auto conexao = pool_.emprestar();
    Comando contagem(*conexao, "SELECT count(*) FROM sessao WHERE ultimo_uso >= ? AND criada_em >= ?");
    contagem.vincular(1, agora - static_cast<std::int64_t>(ociosidade_.count()))
        .vincular(2, agora - static_cast<std::int64_t>(duracaoMaximaSessao.count()));
    return contagem.proximo() ? contagem.inteiro(0) : 0;
}

// Works from the hash that conferir returned, so the token is not needed; if the row is already
// gone, the DELETE changes nothing.
void Sessoes::encerrar(const SessaoDaRequisicao& sessao)
{
    gravador_.executar({"sessao", chaveTrava(sessao.hash)}, [&](Conexao& conexao) {
        Comando(conexao, "DELETE FROM sessao WHERE hash = ?").vincular(1, sessao.hash).executar();
        return std::string();
    });
}

} // namespace norvak::servidor
