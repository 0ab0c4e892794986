/*
 * Decodes a response body by the charset of its content type and pulls the refusal reason out of
 * the decoded text. Both decoders first map the header to one of three encodings; emUtf8 then
 * checks or converts the bytes, and comoTexto builds on it except for Latin-1. A failed check
 * travels back as a TextoInvalido failure, not as an exception.
 */
#include "service/texto_resposta.h"

#include "service/decodificacao_json.h"

#include <QList>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace TextoResposta {
namespace {
QByteArray charsetDe(const QByteArray& tipoConteudo)
{
    const QList<QByteArray> partes = tipoConteudo.split(';');
    // Part 0 is the media type itself, so parameters start at 1: "text/html; Charset="UTF-8""
    // yields "utf-8".
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QByteArray parametro = partes[i].trimmed();
        const auto igual = parametro.indexOf('=');
        if (igual < 0 || parametro.left(igual).trimmed().toLower() != "charset")
            continue;
        QByteArray valor = parametro.mid(igual + 1).trimmed();
        if (valor.size() >= 2 && valor.startsWith('"') && valor.endsWith('"'))
            valor = valor.mid(1, valor.size() - 2);
        return valor.toLower();
    }
    return {};
}

bool soAscii(const QByteArray& bytes)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

ResultadoServico<QByteArray> falhaDeTexto(const char* nome)
{
    return ResultadoServico<QByteArray>::comFalha(
        MotivoFalha::TextoInvalido,
        u"corpo declarado %1 com bytes inválidos"_qs.arg(QLatin1StringView(nome)));
}
} // namespace

Codificacao codificacaoDoTipo(const std::optional<QByteArray>& tipoConteudo)
{
    if (!tipoConteudo)
        return Codificacao::Latin1;
    const QByteArray charset = charsetDe(*tipoConteudo);
    if (charset == "utf-8" || charset == "utf8")
        return Codificacao::Utf8;
    static const QList<QByteArray> nomesAscii{"us-ascii",  "ascii", "ansi_x3.4-1968",
                                              "iso646-us", "us",    "csascii"};
    // An empty charset, from a header without that parameter, also ends up as Latin-1.
    return nomesAscii.contains(charset) ? Codificacao::Ascii : Codificacao::Latin1;
}

ResultadoServico<QByteArray> emUtf8(QByteArray corpo, const std::optional<QByteArray>& tipoConteudo)
{
    switch (codificacaoDoTipo(tipoConteudo)) {
    case Codificacao::Utf8:
        if (!simdjson::validate_utf8(corpo.constData(), size_t(corpo.size())))
            return falhaDeTexto("UTF-8");
        break;
    case Codificacao::Ascii:
        if (!soAscii(corpo))
            return falhaDeTexto("ASCII");
        break;
    case Codificacao::Latin1:
        // Pure ASCII bytes are the same in Latin-1 and UTF-8, so only other bodies pay for the
        // conversion: byte E9 (é) becomes C3 A9.
        if (!soAscii(corpo))
            corpo = QString::fromLatin1(corpo).toUtf8();
        break;
    }
    return ResultadoServico<QByteArray>::comValor(DecodificacaoJson::comFolga(std::move(corpo)));
}

ResultadoServico<QString> comoTexto(const QByteArray& corpo, const std::optional<QByteArray>& tipoConteudo)
{
    // Every byte is a valid Latin-1 character, so this path cannot fail and skips the detour
    // through UTF-8.
    if (codificacaoDoTipo(tipoConteudo) == Codificacao::Latin1)
        return ResultadoServico<QString>::comValor(QString::fromLatin1(corpo));
    auto utf8 = emUtf8(corpo, tipoConteudo);
    if (!utf8.temValor())
        return utf8.semValorComo<QString>();
    return ResultadoServico<QString>::comValor(QString::fromUtf8(utf8.valor()));
}

std::optional<QString> erroDoServidor(const QString& texto)
{
    // With exceptions turned off, text that is not JSON gives a discarded value, which is_object()
    // rejects.
    const auto json = nlohmann::json::parse(texto.toStdString(), nullptr, false);
    if (json.is_object()) {
        const auto erro = json.find("erro");
        if (erro != json.end() && erro->is_string())
            return QString::fromStdString(erro->get<std::string>()).trimmed();
    }
    return std::nullopt;
}

QString motivoRecusa(const QString& texto)
{
    // An "erro" that is present but blank still counts, giving an empty reason instead of the
    // whole text.
    return erroDoServidor(texto).value_or(texto.trimmed());
}
} // namespace TextoResposta
