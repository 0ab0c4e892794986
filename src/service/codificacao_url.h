#pragma once
#include "service/resultado_servico.h"

#include <QString>
#include <QUrl>

// How request URLs are written: the text is composed and then parsed by QUrl in its tolerant mode,
// which sends space as %20, "|" as %7C and non-ASCII as UTF-8 percent-escapes, and keeps
// "$ , = ? / :" as they are. The login builds its URL with these same two functions.
namespace CodificacaoUrl {
// A typed value placed inside a query: "%", "&", "#" and "+" escaped, so that the value can
// neither end the parameter nor be read as an escape. Everything else is left to QUrl.
QString escaparValorDigitado(const QString& valor);

// The composed text as a URL, or a failure when it does not form one (a port that is no number...).
ResultadoServico<QUrl> montarUrl(const QString& texto);
} // namespace CodificacaoUrl
