#pragma once
#include "model/registro_da_lista.h"

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>

// A list row written back as the server wrote it: its own keys, each value in the form its reading
// rule takes, so that the list's decoder reads it again as the same record. The outbox keeps the row a
// form was opened for, to open the form again on it.
namespace EscritaRegistro {
using Json = nlohmann::ordered_json;

inline Json valor(const RegistroDaLista&, const Opcional<qint64>& v)
{
    return v ? Json(static_cast<std::int64_t>(*v)) : Json(nullptr);
}
inline Json valor(const RegistroDaLista&, const Opcional<double>& v)
{
    return v ? Json(*v) : Json(nullptr);
}
inline Json valor(const RegistroDaLista& registro, const TextoNaArena& v)
{
    return v.presente() ? Json(std::string(registro.utf8(v))) : Json(nullptr);
}
inline Json valor(const RegistroDaLista&, const Opcional<QDate>& v)
{
    return v ? Json(v->toString(Qt::ISODate).toStdString()) : Json(nullptr);
}

template <typename Modelo> Json comoJson(const Modelo& registro)
{
    Json objeto = Json::object();
    std::apply(
        [&](const auto&... campo) {
            ((objeto[std::string(campo.chave)] = valor(registro, registro.*campo.membro)), ...);
        },
        Modelo::camposServidor());
    return objeto;
}

// The row as JSON text, or "null" without one.
template <typename Modelo> QByteArray texto(const std::optional<Modelo>& registro)
{
    return registro ? QByteArray::fromStdString(
                          comoJson(*registro).dump(-1, ' ', false, Json::error_handler_t::replace))
                    : QByteArrayLiteral("null");
}
} // namespace EscritaRegistro
