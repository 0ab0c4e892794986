#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// How the records write their fields: absent as null, reals always with a fraction (5.0),
// texts in UTF-8 with non-ASCII characters as they are, dates as yyyy-MM-ddT00:00:00.
namespace EscritaJson {
using Json = nlohmann::ordered_json;

inline Json texto(const std::optional<QString>& valor)
{
    return valor ? Json(valor->toStdString()) : Json(nullptr);
}
inline Json real(const std::optional<double>& valor)
{
    return valor ? Json(*valor) : Json(nullptr);
}
inline Json inteiro(const std::optional<qint64>& valor)
{
    return valor ? Json(static_cast<std::int64_t>(*valor)) : Json(nullptr);
}
inline Json data(const std::optional<QDate>& valor)
{
    return valor ? Json(valor->toString(u"yyyy-MM-dd'T00:00:00'").toStdString()) : Json(nullptr);
}
} // namespace EscritaJson

// The record's toJson object as compact JSON text in UTF-8: the body of a posting.
template <typename Registro> QByteArray objetoEncodeJson(const Registro& registro)
{
    // A text with a broken surrogate pair must not stop the posting: it goes out as U+FFFD.
    return QByteArray::fromStdString(
        registro.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
