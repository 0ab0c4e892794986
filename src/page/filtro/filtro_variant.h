#pragma once
#include "model/filtro.h"

#include <QVariant>
#include <QVariantMap>
#include <optional>

// A Filtro as QML holds it: {campo, valor, dataInicial, dataFinal, operador}, absent fields as null.
namespace FiltroVariant {
QVariantMap paraMapa(const Filtro& filtro);
// null or undefined give no filter; a missing or null key an absent field.
std::optional<Filtro> deVariant(const QVariant& valor);
} // namespace FiltroVariant
