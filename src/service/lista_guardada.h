#pragma once
#include "service/requisicao_http.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

class ConexaoServidor;

// The last answer of a list, kept on disk for one user on one server so that the list can still be
// shown (read-only, marked) when the server cannot be reached. One file per list, for its request
// without a filter, in the user's folder on that server (PastaLocal): "<pasta>/listas/estoque.lista".
//
// The file is one line of JSON saying what it answers ({"versao":1,"url":…,"usuario":…,"hora":…,
// "bytes":N}), then the answer's body: the UTF-8 text the decoder read, which is the server's own
// bytes whenever it sends UTF-8 as the protocol asks. Reading it back gives an answer that goes through
// the same decoder as a live one, so a damaged file is just an unreadable answer.
namespace ListaGuardada {
// Where one list's answer is kept, and what it must answer: the request's URL and the user.
struct Destino {
    QString arquivo;
    QString url;
    QString usuario;
};

struct Lida {
    RespostaHttp resposta; // status 200, JSON in UTF-8, the kept body with the decoder's padding
    QDateTime hora;        // when the server sent it
};

// The kept answer of the list request `caminho` (a path of the client's own, "/estoque?pLista=",
// never a server's text) sent through `conexao`, for its user on its server; absent before a login,
// without a server address, or when its folder cannot be made (logged).
std::optional<Destino> destino(const QString& caminho, const ConexaoServidor& conexao);

// The file's first line, newline included.
QByteArray cabecalho(const Destino& destino, const QDateTime& hora, qsizetype bytes);

// The kept answer, read back on any thread: absent when there is none, or when the file answers
// another URL or user, or is damaged or cut short (each logged).
std::optional<Lida> ler(const Destino& destino);
} // namespace ListaGuardada
