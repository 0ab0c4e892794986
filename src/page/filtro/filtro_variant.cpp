/*
 * Converts a Filtro to the map QML works with and back. Both directions walk the same two tables,
 * one of key names and one of member pointers, so the two conversions cannot drift apart.
 */
#include "page/filtro/filtro_variant.h"

#include <QJSValue>

namespace {
// Paired by position with the member pointers below: a key and its member must hold the same
// index, and a field added to one table must be added to the other.
constexpr const char* chaves[] = {"campo", "valor", "dataInicial", "dataFinal", "operador"};

std::optional<QString> Filtro::*const membros[] = {&Filtro::campo, &Filtro::valor, &Filtro::dataInicial,
                                                   &Filtro::dataFinal, &Filtro::operador};
} // namespace

QVariantMap FiltroVariant::paraMapa(const Filtro& filtro)
{
    QVariantMap mapa;
    for (size_t i = 0; i < std::size(chaves); ++i) {
        const auto& campo = filtro.*membros[i];
        // A null pointer value reaches JavaScript as null, while an invalid QVariant would arrive
        // as undefined.
        mapa.insert(QString::fromLatin1(chaves[i]), campo ? QVariant(*campo) : QVariant::fromValue(nullptr));
    }
    return mapa;
}

std::optional<Filtro> FiltroVariant::deVariant(const QVariant& valor)
{
    // A JavaScript object may arrive wrapped in a QJSValue.
    const QVariant simples =
        valor.metaType() == QMetaType::fromType<QJSValue>() ? valor.value<QJSValue>().toVariant() : valor;
    // Only a map is accepted; a string, number or list gives no filter.
    if (!simples.isValid() || simples.isNull() || simples.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap mapa = simples.toMap();
    Filtro filtro;
    for (size_t i = 0; i < std::size(chaves); ++i) {
        const QVariant campo = mapa.value(QString::fromLatin1(chaves[i]));
        // Values are converted to text, so a campo given as the number 2 is stored as "2".
        if (campo.isValid() && !campo.isNull())
            filtro.*membros[i] = campo.toString();
    }
    return filtro;
}
