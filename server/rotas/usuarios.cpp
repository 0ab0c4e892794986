/*
 * Loads and stores rows of the usuario table, parses module rights and settles in whose name a
 * posting is made. Both lookups append their own WHERE to one shared SELECT and read the first row
 * through lerUsuario, so a new column has to go into the enum, the name table, the reader and the
 * INSERT together. usuarioQueLanca ends in the lookup by code, whichever way the code was
 * obtained.
 */
#include "rotas/usuarios.h"

#include "banco/colunas_selecao.h"
#include "http/resposta_json.h"
#include "rotas/senha.h"

#include <charconv>
#include <sstream>

namespace norvak::servidor {
namespace {

// The values serve as result column indexes, counted from 0, while bound parameters count from 1.
enum ColunaUsuario : int {
    Codigo,
    Nome,
    HashSenha,
    NomeExibicao,
    Empresa,
    ModuloEstoque,
    ModuloProducao,
    ModuloExpedicao,
    ModuloDashboard
};

constexpr auto colunasUsuario = nomearColunas<ColunaUsuario>({
    {ColunaUsuario::Codigo, "codigo"},
    {ColunaUsuario::Nome, "nome"},
    {ColunaUsuario::HashSenha, "hash_senha"},
    {ColunaUsuario::NomeExibicao, "nome_exibicao"},
    {ColunaUsuario::Empresa, "empresa"},
    {ColunaUsuario::ModuloEstoque, "modulo_estoque"},
    {ColunaUsuario::ModuloProducao, "modulo_producao"},
    {ColunaUsuario::ModuloExpedicao, "modulo_expedicao"},
    {ColunaUsuario::ModuloDashboard, "modulo_dashboard"},
});

const std::string selecaoUsuario = colunasUsuario.selecao("FROM usuario ");

std::optional<Usuario> lerUsuario(Comando& comando)
{
    if (!comando.proximo())
        return std::nullopt;
    // The values fill Usuario in the order its members are declared; the four rights share a type,
    // so a swap here would compile unnoticed.
    return Usuario{comando.inteiro(ColunaUsuario::Codigo),
                   comando.texto(ColunaUsuario::Nome),
                   comando.texto(ColunaUsuario::HashSenha),
                   comando.texto(ColunaUsuario::NomeExibicao),
                   comando.texto(ColunaUsuario::Empresa),
                   comando.textoOuNulo(ColunaUsuario::ModuloEstoque),
                   comando.textoOuNulo(ColunaUsuario::ModuloProducao),
                   comando.textoOuNulo(ColunaUsuario::ModuloExpedicao),
                   comando.textoOuNulo(ColunaUsuario::ModuloDashboard)};
}

// An absent right goes into the row as NULL, not as an empty text.
ValorSql textoOuNulo(const std::optional<std::string>& texto)
{
    if (texto)
        return *texto;
    return nullptr;
}

} // namespace

std::optional<Usuario> buscarUsuarioPorNome(Conexao& conexao, const std::string& nome)
{
    // Names are told apart regardless of ASCII case, as the unique index on them does.
    Comando comando(conexao, selecaoUsuario + "WHERE lower(nome) = lower(?)");
    comando.vincular(1, nome);
    return lerUsuario(comando);
}

std::optional<Usuario> buscarUsuarioPorCodigo(Conexao& conexao, std::int64_t codigo)
{
    Comando comando(conexao, selecaoUsuario + "WHERE codigo = ?");
    comando.vincular(1, codigo);
    return lerUsuario(comando);
}

std::int64_t adicionarUsuario(Conexao& conexao, const Usuario& usuario, std::string_view senha)
{
    // Without a code given, the next one after the highest: users are added rarely, one at a time.
    Comando comando(conexao,
                    "INSERT INTO usuario (codigo, nome, hash_senha, nome_exibicao, empresa, modulo_estoque, "
                    "modulo_producao, modulo_expedicao, modulo_dashboard) VALUES (coalesce(?, (SELECT "
                    "coalesce(max(codigo), 0) "
                    "+ 1 FROM usuario)), ?, ?, ?, ?, ?, ?, ?, ?) RETURNING codigo");
    // A code of 0 or below is bound as NULL, so coalesce takes the highest code plus one: 42 after
    // 41, and 1 in an empty table. An empty display name falls back to the login name.
    comando.vincular(1, usuario.codigo > 0 ? ValorSql(usuario.codigo) : ValorSql(nullptr))
        .vincular(2, usuario.nome)
        .vincular(3, gerarHashSenha(senha))
        .vincular(4, usuario.nomeExibicao.empty() ? usuario.nome : usuario.nomeExibicao)
        .vincular(5, usuario.empresa)
        .vincular(6, textoOuNulo(usuario.moduloEstoque))
        .vincular(7, textoOuNulo(usuario.moduloProducao))
        .vincular(8, textoOuNulo(usuario.moduloExpedicao))
        .vincular(9, textoOuNulo(usuario.moduloDashboard));
    comando.proximo();
    return comando.inteiro(0);
}

void trocarHashSenha(Conexao& conexao, std::int64_t usuario, const std::string& antigo,
                     const std::string& novo)
{
    // The old hash in the WHERE makes check and write one statement: if another change came first,
    // no row matches. Values are bound in placeholder order, not parameter order.
    Comando(conexao, "UPDATE usuario SET hash_senha = ? WHERE codigo = ? AND hash_senha = ?")
        .vincularTodos({novo, usuario, antigo})
        .executar();
}

// Items fill the rights in order: "111,,1" gives moduloEstoque "111", moduloExpedicao "1" and the
// other two nothing. An empty text clears all four. A fifth item returns false after the first
// four were overwritten.
bool lerDireitos(const std::string& texto, Usuario& usuario)
{
    std::optional<std::string>* destinos[] = {&usuario.moduloEstoque, &usuario.moduloProducao,
                                              &usuario.moduloExpedicao, &usuario.moduloDashboard};
    std::istringstream entrada(texto);
    std::string item;
    std::size_t i = 0;
    while (std::getline(entrada, item, ',')) {
        if (i == 4)
            return false;
        *destinos[i++] = item.empty() ? std::nullopt : std::optional<std::string>(item);
    }
    // "111,1,1," leaves the last item empty, and getline drops it.
    while (i < 4)
        *destinos[i++] = std::nullopt;
    return true;
}

Usuario usuarioQueLanca(Conexao& conexao, const nlohmann::json& corpo,
                        const std::optional<SessaoDaRequisicao>& sessao)
{
    const auto chave = corpo.find("codusuario");
    const bool informado = chave != corpo.end() && !chave->is_null();
    if (informado && !chave->is_string())
        throw ErroHttp(400, "codusuario deve ser texto");
    if (!informado && !sessao)
        throw ErroHttp(403, "Usuário não informado (codusuario)");
    std::optional<std::int64_t> codigo;
    if (informado) {
        const auto& texto = chave->get_ref<const std::string&>();
        std::int64_t lido = 0;
        const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), lido);
        // The whole text must be a number: "12" gives 12, while "12a", " 12" and "" leave codigo
        // empty.
        if (!texto.empty() && erro == std::errc{} && fim == texto.data() + texto.size())
            codigo = lido;
        // An empty optional differs from every number, so with a session an unreadable code is
        // refused here as well.
        if (sessao && codigo != sessao->usuario)
            throw ErroHttp(403, "O lançamento não é do usuário da sessão");
    }
    if (sessao)
        codigo = sessao->usuario;
    std::optional<Usuario> usuario;
    // The session's user is looked up too, so one whose row is gone cannot post. Without a
    // session, an unreadable code skips the lookup and ends in the same 403 as an unknown one.
    if (codigo)
        usuario = buscarUsuarioPorCodigo(conexao, *codigo);
    if (!usuario)
        throw ErroHttp(403, "Usuário desconhecido");
    return *usuario;
}

} // namespace norvak::servidor
