#pragma once
// The server's configuration file (--config), for an installed server started by systemd:
//
//   # comment
//   port = 8080
//   bind = 127.0.0.1
//   db = /var/lib/norvak-servidor/norvak.db      (or postgresql://USER@HOST:PORT/DB)
//   tls_cert = /etc/norvak-servidor/tls/certificado.pem
//   tls_key = /etc/norvak-servidor/tls/chave.pem
//   sessao = sim                                  (nao: --sem-sessao)
//   sessao_ociosa = 480
//   metricas = 127.0.0.1:9464                    (off when absent)
//   parada_gradual = 5
//   balanceador = 127.0.0.1                       (PROXY protocol v2 from these addresses)
//
// The keys are the long options of the same meaning. An unknown key, a repeated key, a line that
// is not "key = value", a NUL or a bad value stops the reading with the file, the line and the reason.
//
// CLI11 opens the file and sets from it each option the command line did not set. The lines are read
// here and not by CLI11's own reader, which gives no line numbers, splits a value at spaces and
// commas, cuts it at '#', skips short lines and takes a repeated key's first value without a word.
#include <CLI/CLI.hpp>

#include <istream>
#include <vector>

namespace norvak::servidor {

class ArquivoConfiguracao : public CLI::ConfigBase {
public:
    // config: the --config option, whose value names the file in the messages.
    explicit ArquivoConfiguracao(const CLI::Option& config) : config_(config) {}

    // The file's values as the options take them; throws CLI::ConfigError ("file:line: reason").
    std::vector<CLI::ConfigItem> from_config(std::istream& entrada) const override;

private:
    const CLI::Option& config_;
};

} // namespace norvak::servidor
