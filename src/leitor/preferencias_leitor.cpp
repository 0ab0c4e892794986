/*
 * Loads the scanner's preferences as the single instance is built; from then on a setter that
 * changes a value updates the member, writes the store and signals. C++ and QML share the
 * instance.
 */
#include "leitor/preferencias_leitor.h"

#include "infra/categorias_log.h"
#include "infra/preferencias.h"
#include "leitor/rajada_teclas.h"

#include <QJSEngine>
#include <algorithm>

PreferenciasLeitor::PreferenciasLeitor()
{
    recarregar();
}

PreferenciasLeitor* PreferenciasLeitor::instancia()
{
    static PreferenciasLeitor* unica = new PreferenciasLeitor;
    return unica;
}

PreferenciasLeitor* PreferenciasLeitor::create(QQmlEngine*, QJSEngine*)
{
    // The engine must not delete an object that C++ callers also hold.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

void PreferenciasLeitor::recarregar()
{
    // Only "N" silences; an absent or unknown value leaves the sounds on.
    m_sons = Preferencias::ler(chaveSons).value_or(u"S"_qs) != u"N"_qs;
    const QString intervalo = Preferencias::ler(chaveIntervalo).value_or(QString());
    bool numero = false;
    const int ms = intervalo.toInt(&numero);
    if (!intervalo.isEmpty() && !numero)
        qCWarning(logLeitor) << "intervalo do leitor ilegível nas preferências:" << intervalo;
    // A stored 5 becomes 10 and 900 becomes 500; missing or unreadable text gives 50.
    m_intervaloMs = numero ? std::clamp(ms, menorIntervalo, maiorIntervalo) : RajadaTeclas::intervaloPadraoMs;
    emit sonsChanged();
    emit intervaloMsChanged();
}

void PreferenciasLeitor::setSons(bool sons)
{
    if (sons == m_sons)
        return;
    m_sons = sons;
    Preferencias::gravar(chaveSons, sons ? u"S"_qs : u"N"_qs);
    emit sonsChanged();
}

void PreferenciasLeitor::setIntervaloMs(int ms)
{
    // Clamped before the comparison: 600 while 500 is set writes and signals nothing.
    ms = std::clamp(ms, menorIntervalo, maiorIntervalo);
    if (ms == m_intervaloMs)
        return;
    m_intervaloMs = ms;
    Preferencias::gravar(chaveIntervalo, QString::number(ms));
    emit intervaloMsChanged();
}
