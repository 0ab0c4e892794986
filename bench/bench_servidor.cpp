// The reference server under load, as a real process on loopback: the finished-product stock list
// of 100 000 materials (time per request) and stock exits from 8 clients at once (postings per second).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

extern char** environ;

namespace {

// One server for the whole run, over a database made with --demo-grande in a temporary folder.
class Servidor {
public:
  Servidor() {
    pasta_ = std::filesystem::temp_directory_path() / ("norvak-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(pasta_);
    const std::string banco = (pasta_ / "grande.db").string();
    int saida[2];
    if (pipe(saida) != 0) std::abort();
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, saida[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, saida[0]);
    const char* argumentos[] = {NORVAK_SERVIDOR, "--port", "0", "--db", banco.c_str(), "--demo-grande", "100000", nullptr};
    if (posix_spawn(&pid_, NORVAK_SERVIDOR, &acoes, nullptr, const_cast<char**>(argumentos), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&acoes);
    close(saida[1]);
    FILE* linhas = fdopen(saida[0], "r");
    char linha[1024] = {};
    if (!std::fgets(linha, sizeof linha, linhas)) std::abort();
    std::fclose(linhas);
    std::smatch casamento;
    const std::string texto(linha);
    if (!std::regex_search(texto, casamento, std::regex(R"(:(\d+)/se1)"))) std::abort();
    porta_ = std::stoi(casamento[1]);
  }
  ~Servidor() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(pasta_);
  }
  httplib::Client cliente() const {
    httplib::Client c("127.0.0.1", porta_);
    c.set_url_encode(false);
    c.set_keep_alive(true);
    c.set_read_timeout(60, 0);
    return c;
  }

private:
  std::filesystem::path pasta_;
  pid_t pid_ = 0;
  int porta_ = 0;
};

Servidor& servidor() {
  static Servidor s;
  return s;
}

const httplib::Headers cabecalhos{{"Connection", "Keep-Alive"}};

void BM_ListaEstoque100Mil(benchmark::State& estado) {
  auto cliente = servidor().cliente();
  std::size_t bytes = 0;
  for (auto _ : estado) {
    const auto resposta = cliente.Get("/se1/estoque?pLista=", cabecalhos);
    if (!resposta || resposta->status != 200) {
      estado.SkipWithError("lista recusada");
      break;
    }
    bytes += resposta->body.size();
  }
  estado.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ListaEstoque100Mil)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A one-row filtered list on a kept-alive connection: the answer must not wait on Nagle's algorithm.
void BM_ListaFiltradaConexaoMantida(benchmark::State& estado) {
  auto cliente = servidor().cliente();
  for (auto _ : estado) {
    const auto resposta = cliente.Get("/se1/estoque2?pLista2=?filter=MATERIAL%7C%7C$eq%7C%7C2001", cabecalhos);
    if (!resposta || resposta->status != 200) {
      estado.SkipWithError("lista recusada");
      break;
    }
  }
}
BENCHMARK(BM_ListaFiltradaConexaoMantida)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each thread is one client on its own kept-alive connection posting exits on one material.
void BM_LancamentosConcorrentes(benchmark::State& estado) {
  auto cliente = servidor().cliente();
  const std::string corpo = R"({"material":2002,"operacaoMovto":"SAIDA MANUAL","lanctoEstoque":0.5,)"
                            R"("observacaoMovto":"BENCH","codusuario":"1"})";
  for (auto _ : estado) {
    const auto resposta = cliente.Put("/se1/estoque?pRegistro=2002", cabecalhos, corpo, "application/json; charset=utf-8");
    if (!resposta || resposta->status != 200) {
      estado.SkipWithError("lançamento recusado");
      break;
    }
  }
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_LancamentosConcorrentes)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
