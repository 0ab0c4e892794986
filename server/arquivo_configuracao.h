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
//
// The keys are the long options of the same meaning. An unknown key, a repeated key, a line that
// is not "key = value" or a bad value stops the reading with the file, the line and the reason.
#include "opcoes.h"

#include <istream>
#include <optional>
#include <string>

namespace norvak::servidor {

// Applies the file's values to the options; the error text ("file:line: reason") on failure, in
// which case the options may hold part of the file.
std::optional<std::string> lerArquivoConfiguracao(const std::string& caminho, Opcoes& opcoes);
// The same, from a stream already open; nome is the file's name in the messages.
std::optional<std::string> lerConfiguracao(std::istream& entrada, const std::string& nome, Opcoes& opcoes);

} // namespace norvak::servidor
