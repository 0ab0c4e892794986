#pragma once
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Turning an answer's body into text by the charset of its content type: UTF-8 and ASCII are
// checked and fail on bad bytes; no charset, or one not known here, reads as Latin-1.
// The login decodes its answer with these same functions.
namespace TextoResposta {
enum class Codificacao { Utf8, Ascii, Latin1 };

Codificacao codificacaoDoTipo(const std::optional<QByteArray>& tipoConteudo);

// The body as UTF-8 bytes with room behind them for the JSON reader (simdjson's padding).
ResultadoServico<QByteArray> emUtf8(QByteArray corpo, const std::optional<QByteArray>& tipoConteudo);

// The body as text.
ResultadoServico<QString> comoTexto(const QByteArray& corpo, const std::optional<QByteArray>& tipoConteudo);

// The "erro" text of a JSON object (as the reference server writes its refusals), blanks trimmed.
std::optional<QString> erroDoServidor(const QString& texto);
// Why the server refused, from the text of its answer: erroDoServidor, otherwise the whole text, blanks
// trimmed.
QString motivoRecusa(const QString& texto);
} // namespace TextoResposta
