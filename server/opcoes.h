#pragma once
// Command-line options of norvak-servidor.
#include <optional>
#include <string>
#include <vector>

namespace norvak::servidor {

struct Opcoes {
    int porta = 8080; // 0 asks the system for a free port
    std::string endereco = "127.0.0.1";
    std::string banco; // SQLite file or PostgreSQL URI; a file under the user's data folder when empty
    bool demo = false; // fill a new database with the demo data
    std::optional<long> demoGrande;          // with --demo: this many extra finished-product materials
    std::optional<std::string> novoUsuario;  // --add-user: add this user and exit
    std::string direitos = "111,1,1,1";      // --rights of the added user
    std::string empresa = "NORVAK Sistemas"; // --company of the added user
    bool semSessao = false;     // --sem-sessao: no login needed, the user taken from the posting's body
    long sessaoOciosa = 8 * 60; // minutes without use that end a session
    std::string tlsCertificado; // --tls-cert and --tls-key: HTTPS only
    std::string tlsChave;
    // --metricas: where the metrics' own listener listens; none by default.
    struct Endereco {
        std::string endereco;
        int porta;
    };
    std::optional<Endereco> metricas;
    long paradaGradual = 5; // --parada-gradual: seconds between SIGTERM and no more connections
    // --balanceador: load balancers whose connections begin with a PROXY protocol v2 header.
    std::vector<std::string> balanceadores;
    bool ajuda = false;
    bool versao = false;
};

struct ResultadoOpcoes {
    std::optional<Opcoes> opcoes;
    std::string erro;
    bool erroNoArquivo = false; // the error is in the --config file, not on the command line
};

// Options given on the command line win over those of the --config file.
ResultadoOpcoes lerOpcoes(const std::vector<std::string>& argumentos);
std::string textoAjuda();
// A whole number written in decimal digits alone, from minimo to maximo, or nothing.
std::optional<long> inteiroEntre(const std::string& texto, long minimo, long maximo);
// The longest --sessao-ociosa: the session's fixed limit of 7 days.
constexpr long maximoMinutosOciosos = 7 * 24 * 60;
// The longest --parada-gradual, in seconds.
constexpr long maximoParadaGradual = 300;
// A --metricas value: PORTA (on 127.0.0.1), ENDEREÇO:PORTA or [IPv6]:PORTA; port 0 picks a free one.
std::optional<Opcoes::Endereco> enderecoMetricas(const std::string& texto);
// The database used when --db is not given: $XDG_DATA_HOME (or ~/.local/share)/norvak-servidor/norvak.db.
std::string bancoPadrao();

} // namespace norvak::servidor
