#pragma once
#include <QString>
#include <optional>

// Where the client keeps what belongs to one user on one server (postings waiting to be sent, the
// lists' last answers): a folder of its own under the platform's application data, so that another
// user or another server never reads it.
namespace PastaLocal {
// "<application data>/servidores/<host>:<porta>/<usuario>", each part percent-encoded (dots too), so
// that no text a user or a server wrote can climb out of its folder or land in another's. Created
// when missing, it and every folder from the application's data down to it the owner's only (0700,
// ArquivoPrivado); absent, with the reason logged, when it cannot be.
std::optional<QString> de(const QString& host, const QString& porta, const QString& usuario);
// Puts every such folder under `base` instead of the application's data: test programs run side by
// side, each with a folder of its own.
void definirBaseParaTeste(const QString& base);
} // namespace PastaLocal
