#pragma once
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The login answer, read whole and checked before anything of it reaches the session.
struct RespostaLogin {
    bool aceito = false; // "sucesso" is exactly "S"
    std::optional<QString> codigoUsuario;
    std::optional<QString> nomeUsuario;
    QString nomeEmpresa;
    std::optional<QString> moduloEstoque;
    std::optional<QString> moduloProducao;
    std::optional<QString> moduloExpedicao;
    std::optional<QString> moduloDashboard;
    // "sessao": the token the server wants on every later request; absent from a server without
    // sessions. Kept in memory only.
    std::optional<QByteArray> sessao;
};

// Reads a JSON object from UTF-8 text. A refused login is a value with aceito false; a text that
// is not one JSON object, or an accepted one whose values are not texts (or null where allowed),
// is a failure.
ResultadoServico<RespostaLogin> lerRespostaLogin(QByteArray utf8);
