// norvak-servidor: the reference ERP server of NORVAK (see --help).
#include "banco/banco.h"
#include "banco/esquema.h"
#include "dados_demo.h"
#include "opcoes.h"
#include "registro_log.h"
#include "rotas/senha.h"
#include "rotas/usuarios.h"
#include "servidor.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

using namespace norvak::servidor;

namespace {

// Creates the tables (and the demo data when asked) in a new database, or brings an older one up to
// date, in one transaction.
void prepararBanco(const Opcoes& opcoes, Conexao& conexao)
{
    Transacao transacao(conexao);
    if (!criarEsquemaSeNovo(conexao)) {
        // An existing database may have been brought up to date just above, so this path has to
        // commit as well.
        transacao.confirmar();
        if (opcoes.demo)
            logInfo("banco já existente: dados de demonstração não criados");
        return;
    }
    if (opcoes.demo)
        criarDadosDemo(conexao, opcoes.demoGrande.value_or(0));
    // Tables and demo data are committed together, and the log line comes after, so it reports
    // only a finished database.
    transacao.confirmar();
    logInfo(opcoes.demo ? "banco novo criado com dados de demonstração" : "banco novo criado sem usuários");
}

// Turns off only ECHO, so the terminal still edits the line, and puts the saved settings back
// after reading. The prompt goes to standard error, which keeps it out of redirected output.
std::string lerLinhaSemEco(const char* convite)
{
    std::cerr << convite << std::flush;
    termios antes{};
    tcgetattr(STDIN_FILENO, &antes);
    termios semEco = antes;
    semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also drops what was typed before the prompt, so it cannot slip into the password.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    std::string linha;
    std::getline(std::cin, linha);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
    // The Enter key was not echoed either, so the line break is written here.
    std::cerr << '\n';
    return linha;
}

// On a terminal the password is typed twice without echo; otherwise the first line of standard
// input is the password (for scripts: printf '%s\n' "$SENHA" | norvak-servidor --add-user NOME ...).
std::optional<std::string> lerSenha()
{
    if (isatty(STDIN_FILENO)) {
        const std::string senha = lerLinhaSemEco("Senha: ");
        if (senha != lerLinhaSemEco("Repita a senha: ")) {
            std::cerr << "As senhas não conferem\n";
            return std::nullopt;
        }
        return senha;
    }
    std::string senha;
    if (!std::getline(std::cin, senha))
        return std::nullopt;
    // Input with CR LF line ends leaves the CR behind, and it would become part of the password.
    if (!senha.empty() && senha.back() == '\r')
        senha.pop_back();
    return senha;
}

// Returns the exit code: 2 for malformed rights, 1 for a missing password or a name already taken,
// 0 once the user is added. Rights are checked first, so a typing error shows before the password
// is asked.
int cadastrarUsuario(const Opcoes& opcoes, Conexao& conexao)
{
    Usuario usuario;
    usuario.nome = *opcoes.novoUsuario;
    usuario.empresa = opcoes.empresa;
    if (!lerDireitos(opcoes.direitos, usuario)) {
        std::cerr << "--rights espera quatro itens separados por vírgula, por exemplo 111,1,1,1\n";
        return 2;
    }
    const auto senha = lerSenha();
    if (!senha || senha->empty()) {
        std::cerr << "Senha vazia: usuário não cadastrado\n";
        return 1;
    }
    if (buscarUsuarioPorNome(conexao, usuario.nome)) {
        std::cerr << "O usuário " << usuario.nome << " já existe\n";
        return 1;
    }
    const auto codigo = adicionarUsuario(conexao, usuario, *senha);
    std::cout << "Usuário " << usuario.nome << " cadastrado com o código " << codigo << '\n';
    return 0;
}

int executar(const Opcoes& opcoes)
{
    iniciarSenhas();
    // A SQLite file needs its folder to exist; a bare name such as norvak.db has an empty parent
    // path and needs none.
    if (!ehUriPostgres(opcoes.banco)) {
        const auto pasta = std::filesystem::path(opcoes.banco).parent_path();
        if (!pasta.empty())
            std::filesystem::create_directories(pasta);
    }
    PoolConexoes pool(opcoes.banco);
    {
        // The inner scope ends the life of this handle before servir gets the pool.
        auto conexao = pool.emprestar();
        prepararBanco(opcoes, *conexao);
        if (opcoes.novoUsuario)
            return cadastrarUsuario(opcoes, *conexao);
    }
    return servir(opcoes, pool);
}

} // namespace

int main(int argc, char** argv)
{
    const auto lidas = lerOpcoes(std::vector<std::string>(argv + 1, argv + argc));
    if (!lidas.opcoes) {
        std::cerr << "norvak-servidor: " << lidas.erro << '\n';
        if (!lidas.erroNoArquivo)
            std::cerr << '\n' << textoAjuda();
        return 2;
    }
    if (lidas.opcoes->versao) {
        std::cout << "norvak-servidor " NORVAK_VERSAO "\n";
        return 0;
    }
    if (lidas.opcoes->ajuda) {
        std::cout << textoAjuda();
        return 0;
    }
    try {
        return executar(*lidas.opcoes);
    } catch (const std::exception& erro) {
        // The cast gives null for other kinds of exception. An unreachable database exits with 2,
        // like a wrong option; everything else is logged and exits with 1.
        if (const auto* banco = dynamic_cast<const ErroBanco*>(&erro);
            banco && banco->tipo() == ErroBanco::Tipo::Indisponivel) {
            std::cerr << "norvak-servidor: não foi possível conectar ao banco: " << erro.what() << '\n';
            return 2;
        }
        logErro(erro.what());
        return 1;
    }
}
