#pragma once
#include <QString>
#include <QStringDecoder>
#include <string_view>

// How every text of an answer becomes a QString. Qt's plain UTF-8 reading (QString::fromUtf8) drops
// a U+FEFF at the start of the text, which here is part of what the server wrote.
inline constexpr auto opcoesTextoDoServidor =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// `utf8` must be valid UTF-8 (the answer was checked whole).
inline QString textoDoServidor(std::string_view utf8)
{
    QStringDecoder decodificador(QStringDecoder::Utf8, opcoesTextoDoServidor);
    return decodificador(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}
