#pragma once
// Users of the ERP: credentials, company and the four module rights.
#include "banco/banco.h"
#include "http/requisicao.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace norvak::servidor {

struct Usuario {
    std::int64_t codigo = 0;
    std::string nome;
    std::string hashSenha;
    std::string nomeExibicao;
    std::string empresa;
    std::optional<std::string> moduloEstoque;
    std::optional<std::string> moduloProducao;
    std::optional<std::string> moduloExpedicao;
    std::optional<std::string> moduloDashboard;
};

std::optional<Usuario> buscarUsuarioPorNome(Conexao& conexao, const std::string& nome);
std::optional<Usuario> buscarUsuarioPorCodigo(Conexao& conexao, std::int64_t codigo);

// Stores the user with a hash of the password; returns the new code. Throws ErroBanco when the
// name is taken.
std::int64_t adicionarUsuario(Conexao& conexao, const Usuario& usuario, std::string_view senha);
// Replaces the user's password hash by a new one of the same password, unless the hash changed since
// `antigo` was read.
void trocarHashSenha(Conexao& conexao, std::int64_t usuario, const std::string& antigo,
                     const std::string& novo);

// Reads "E,P,X,D" (an empty item is no right) into the user's four rights; false when malformed.
bool lerDireitos(const std::string& texto, Usuario& usuario);

// The user who posts, who must exist (what the user may post is the rights table's, rotas/direitos.h).
// With a session, the session's user; a "codusuario" in the body that names anyone else is a 403.
// Without sessions, the user named by "codusuario": 403 when it is missing or unknown. A "codusuario"
// of the wrong type is a 400 either way.
Usuario usuarioQueLanca(Conexao& conexao, const nlohmann::json& corpo,
                        const std::optional<SessaoDaRequisicao>& sessao);

} // namespace norvak::servidor
