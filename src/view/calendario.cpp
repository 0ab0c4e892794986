/*
 * Reduces moments to local calendar days and works out the date picker's range. faixaSeletor sends
 * its inputs through diaDe, lets limites fill the gaps, and returns the days through meiaNoite.
 */
#include "view/calendario.h"

#include <QVariantMap>
#include <algorithm>

namespace {
// Starts invalid, so hoje follows the clock until a test sets a day.
QDate hojeFixado;
} // namespace

Calendario* Calendario::create(QQmlEngine*, QJSEngine*)
{
    return new Calendario;
}

QDate Calendario::hoje()
{
    return hojeFixado.isValid() ? hojeFixado : QDate::currentDate();
}

void Calendario::definirHojeParaTeste(QDate dia)
{
    hojeFixado = dia;
}

QDateTime Calendario::meiaNoite(QDate dia)
{
    return QDateTime(dia, QTime(0, 0), Qt::LocalTime);
}

std::optional<QDate> Calendario::diaDe(const QVariant& momento)
{
    if (!momento.isValid() || momento.isNull())
        return std::nullopt;
    const QDateTime instante = momento.toDateTime();
    if (!instante.isValid())
        return std::nullopt;
    // At UTC-3, 02:00 UTC on 5 February belongs to 4 February.
    return instante.toLocalTime().date();
}

Calendario::Faixa Calendario::limites(std::optional<QDate> primeira, std::optional<QDate> ultima,
                                      std::optional<QDate> inicial)
{
    Faixa faixa;
    faixa.primeira = primeira.value_or(QDate(1900, 1, 1));
    // Raising the last day comes first because std::clamp requires ordered bounds. With bounds 10
    // May and 1 May, all three days become 10 May at the latest start.
    faixa.ultima = std::max(ultima.value_or(QDate(hoje().year() + 100, 12, 31)), faixa.primeira);
    faixa.inicial = std::clamp(inicial.value_or(hoje()), faixa.primeira, faixa.ultima);
    return faixa;
}

QVariant Calendario::diaCivil(const QVariant& momento) const
{
    const std::optional<QDate> dia = diaDe(momento);
    // A wrapped nullptr reaches QML as null; an empty QVariant would arrive as undefined.
    return dia ? QVariant(meiaNoite(*dia)) : QVariant::fromValue(nullptr);
}

QVariantMap Calendario::faixaSeletor(const QVariant& inicial, const QVariant& primeira,
                                     const QVariant& ultima) const
{
    const Faixa faixa = limites(diaDe(primeira), diaDe(ultima), diaDe(inicial));
    return {{u"firstDate"_qs, meiaNoite(faixa.primeira)},
            {u"lastDate"_qs, meiaNoite(faixa.ultima)},
            {u"diaEscolhido"_qs, meiaNoite(faixa.inicial)}};
}
