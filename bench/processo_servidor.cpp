/*
 * Runs the server as a child process and gives benchmarks what they need to call it and to
 * summarise their times. Construction goes in order: spawn, read the address from the first output
 * line, log in over HTTP, keep the session token. Later connections are built from that stored
 * address and token, while processor time comes from /proc by pid. The shared SQLite server and
 * its folder are function statics, made on first use and torn down at exit in reverse order.
 */
#include "processo_servidor.h"

#include "lancar_processo.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <regex>

double ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Needs at least one time. The rank is truncated and capped at the last element: four times with q
// 0.5 give index 2, the upper of the middle two, and q 1 gives index 3.
double quantil(std::vector<double> tempos, double q)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[std::min(tempos.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(tempos.size())))];
}

// A ratio above 1 means a took longer than b. With times 1, 1 and 10 the mean is 4 but the median
// stays 1, so one disturbed round shifts razao far more than razao_medianas.
void relatarPar(benchmark::State& estado, const std::string& a, const std::vector<double>& temposA,
                const std::string& b, const std::vector<double>& temposB)
{
    if (temposA.empty() || temposB.empty())
        return;
    const auto media = [](const std::vector<double>& tempos) {
        return std::accumulate(tempos.begin(), tempos.end(), 0.0) / static_cast<double>(tempos.size());
    };
    estado.counters[a + "_ms"] = media(temposA);
    estado.counters[b + "_ms"] = media(temposB);
    estado.counters["razao"] = media(temposA) / media(temposB);
    estado.counters[a + "_mediana_ms"] = quantil(temposA, 0.5);
    estado.counters[b + "_mediana_ms"] = quantil(temposB, 0.5);
    estado.counters["razao_medianas"] = quantil(temposA, 0.5) / quantil(temposB, 0.5);
}

std::filesystem::path pastaTemporaria()
{
    // The pid in the name keeps simultaneous runs apart. Removal takes an error_code because an
    // exception leaving a destructor would end the program.
    static const struct Pasta {
        std::filesystem::path caminho =
            std::filesystem::temp_directory_path() / ("norvak-bench-" + std::to_string(getpid()));
        Pasta() { std::filesystem::create_directories(caminho); }
        ~Pasta()
        {
            std::error_code erro;
            std::filesystem::remove_all(caminho, erro);
        }
    } pasta;
    return pasta.caminho;
}

httplib::Client cliente(const std::string& base, const std::string& sessao)
{
    httplib::Client c(base);
    c.set_url_encode(false);
    c.set_keep_alive(true);
    c.set_read_timeout(60, 0);
    // As the client does (Qt turns Nagle off): a PUT's body is not held back behind its headers.
    c.set_tcp_nodelay(true);
    // The benchmark's own throwaway certificate.
    c.enable_server_certificate_verification(false);
    if (!sessao.empty())
        c.set_bearer_token_auth(sessao);
    return c;
}

const httplib::Headers cabecalhos{{"Connection", "Keep-Alive"}};
const std::string loginGerente = "/se1/login?pUsuario=gerente&pSenha=Z2VyZW50ZQ==";

ProcessoServidor::ProcessoServidor(std::vector<std::string> argumentos)
{
    // No grace at a stop (no balancer in front): a benchmark's --parada-gradual, coming later, wins.
    argumentos.insert(argumentos.begin(), {NORVAK_SERVIDOR, "--port", "0", "--parada-gradual", "0"});
    FILE* linhas = lancarComSaida(std::move(argumentos), pid_);
    char linha[1024] = {};
    if (!std::fgets(linha, sizeof linha, linhas))
        std::abort();
    std::fclose(linhas);
    std::smatch casamento;
    const std::string texto(linha);
    // Port 0 lets the system choose, so the real port is known only from this line; the scheme is
    // captured too, since the server may speak HTTPS.
    if (!std::regex_search(texto, casamento, std::regex(R"((https?)://127\.0\.0\.1:(\d+)/se1)")))
        std::abort();
    base_ = casamento[1].str() + "://127.0.0.1:" + casamento[2].str();
    // The :: is needed because the member cliente() hides the free function. No token is passed,
    // as the login is what yields one.
    auto c = ::cliente(base_);
    const auto login = c.Get(loginGerente, cabecalhos);
    const auto inicio = login ? login->body.find(R"("sessao":")") : std::string::npos;
    if (inicio == std::string::npos)
        std::abort();
    // The marker "sessao":" is 10 characters long, so the token starts 10 past its position and
    // runs to the next quote.
    sessao_ = login->body.substr(inicio + 10, login->body.find('"', inicio + 10) - inicio - 10);
}

ProcessoServidor::~ProcessoServidor()
{
    // Waiting after the signal reaps the child and ensures it has let go of its files before the
    // temporary folder is removed.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

double ProcessoServidor::cpuSegundos() const
{
    std::FILE* arquivo = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
    if (!arquivo)
        return 0;
    char linha[1024] = {};
    const bool lida = std::fgets(linha, sizeof linha, arquivo) != nullptr;
    std::fclose(arquivo);
    // Fields 14 and 15 (utime, stime) in clock ticks, counted after the name's closing parenthesis.
    const char* resto = lida ? std::strrchr(linha, ')') : nullptr;
    unsigned long usuario = 0, sistema = 0;
    // The name may itself hold spaces or parentheses, hence the search for the last one. Two
    // characters on is the state, field 3; skipping it and ten more fields reaches field 14.
    if (!resto || std::sscanf(resto + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &usuario,
                              &sistema) != 2)
        return 0;
    return static_cast<double>(usuario + sistema) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

ProcessoServidor& servidorSqlite()
{
    // Evaluating the arguments creates the temporary folder before this object is complete, which
    // is what makes the server stop before the folder is deleted.
    static ProcessoServidor s({"--db", bancoDoServidorSqlite().string(), "--demo-grande", "100000"});
    return s;
}

std::filesystem::path bancoDoServidorSqlite()
{
    return pastaTemporaria() / "grande.db";
}

std::string corpoSaida(std::int64_t material)
{
    return R"({"material":)" + std::to_string(material) +
           R"(,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":0.5,"observacaoMovto":"BENCH","codusuario":"1"})";
}
