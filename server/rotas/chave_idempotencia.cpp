#include "rotas/chave_idempotencia.h"

#include "http/erro_http.h"
#include "registro_log.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace norvak::servidor {
namespace {

// 8-4-4-4-12 hexadecimal digits, either case.
bool ehUuid(const std::string& texto)
{
    if (texto.size() != 36)
        return false;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hifen ? texto[i] != '-' : !std::isxdigit(static_cast<unsigned char>(texto[i])))
            return false;
    }
    return true;
}

// The same key with another record or another body is another request.
std::string hashPedido(const Requisicao& requisicao)
{
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash_state estado;
    crypto_generichash_init(&estado, nullptr, 0, sizeof hash);
    const auto acrescentar = [&estado](const std::string& parte) {
        // Each part after its length, so that no two pairs of parts read alike; little-endian, so
        // that every server process of one database computes the same hash.
        unsigned char tamanho[8];
        for (std::size_t i = 0; i < sizeof tamanho; ++i)
            tamanho[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(parte.size()) >> (8 * i));
        crypto_generichash_update(&estado, tamanho, sizeof tamanho);
        crypto_generichash_update(&estado, reinterpret_cast<const unsigned char*>(parte.data()),
                                  parte.size());
    };
    acrescentar(requisicao.alvo);
    acrescentar(requisicao.corpo);
    crypto_generichash_final(&estado, hash, sizeof hash);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

std::int64_t agoraEmSegundos()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

ChaveIdempotencia::ChaveIdempotencia(const Requisicao& requisicao)
{
    if (!requisicao.chaveIdempotencia)
        return;
    std::string chave = *requisicao.chaveIdempotencia;
    if (!ehUuid(chave))
        throw ErroHttp(400, "Idempotency-Key deve ser um UUID");
    std::transform(chave.begin(), chave.end(), chave.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    chave_ = std::move(chave);
    hashPedido_ = hashPedido(requisicao);
}

std::optional<std::string> ChaveIdempotencia::respostaGuardada(Conexao& conexao, std::int64_t usuario)
{
    repetida_ = false;
    status_ = 200;
    if (!chave_)
        return std::nullopt;
    // Another process books under the key until its transaction ends; then its row is visible here.
    // Within this transaction the lock is taken again freely, so that two postings with one key in one
    // group read each other's row. SQLite has one writer: nothing else can be booking.
    if (conexao.dialeto() == Dialeto::Postgres) {
        Comando trava(conexao, "SELECT pg_try_advisory_xact_lock(hashtextextended(?, 0)) AS travada");
        trava.vincular(1, "idempotencia " + std::to_string(usuario) + " " + *chave_);
        if (!trava.proximo() || trava.vista("travada") != "t")
            // Retry-After tells a client that the same request is welcome again in a moment, unlike
            // the other 409s (a balance, an order already dispatched), which will not change.
            throw ErroHttp(409, "Um lançamento com esta Idempotency-Key ainda está sendo registrado", 1);
    }
    Comando guardada(conexao, "SELECT hash_pedido, status, resposta FROM chave_idempotencia "
                              "WHERE codigo_usuario = ? AND chave = ?");
    guardada.vincular(1, usuario).vincular(2, *chave_);
    if (!guardada.proximo())
        return std::nullopt;
    if (guardada.vista("hash_pedido") != hashPedido_)
        throw ErroHttp(422, "Esta Idempotency-Key já foi usada em outro lançamento");
    repetida_ = true;
    status_ = static_cast<int>(guardada.inteiro("status"));
    return guardada.texto("resposta");
}

std::string ChaveIdempotencia::guardar(Conexao& conexao, std::int64_t usuario, std::string resposta)
{
    if (!chave_)
        return resposta;
    Comando(conexao, "INSERT INTO chave_idempotencia (codigo_usuario, chave, hash_pedido, status, resposta, "
                     "criada_em) VALUES (?, ?, ?, ?, ?, ?)")
        .vincularTodos({usuario, *chave_, hashPedido_, std::int64_t{status_}, resposta, agoraEmSegundos()})
        .executar();
    return resposta;
}

void purgarChavesAntigas(GravadorEmGrupo& gravador)
{
    const auto limite =
        agoraEmSegundos() - std::chrono::duration_cast<std::chrono::seconds>(validadeChaves).count();
    try {
        const std::string apagadas = gravador.executar({"chave_idempotencia", 0}, [limite](Conexao& conexao) {
            Comando purga(conexao, "DELETE FROM chave_idempotencia WHERE criada_em < ? RETURNING 1");
            purga.vincular(1, limite);
            std::int64_t n = 0;
            while (purga.proximo())
                ++n;
            return std::to_string(n);
        });
        if (apagadas != "0")
            logInfo("chaves de idempotência com mais de 7 dias apagadas: " + apagadas);
    } catch (const std::exception& erro) {
        logErro(std::string("limpeza das chaves de idempotência: ") + erro.what());
    }
}

} // namespace norvak::servidor
