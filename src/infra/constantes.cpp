/*
 * Holds the process-wide company and platform texts and formats numbers the Brazilian way. The two
 * texts live in file-level optionals behind static methods, while a single object exists so that
 * QML has properties to bind to and a signal to hear. Each setter stores first and then emits, so
 * a handler already reads the new value.
 */
#include "infra/constantes.h"

#include "infra/categorias_log.h"
#include "infra/texto_limitado.h"

#include <QJSEngine>
#include <cmath>

namespace {
std::optional<QString> empresa;
std::optional<QString> plataforma;

// A text set to empty counts as defined and is not logged; only an absent one is.
QString lerDefinida(const std::optional<QString>& valor, const char* nome)
{
    if (!valor) {
        qCCritical(logSessao) << nome << "lido antes de ser definido";
        return {};
    }
    return *valor;
}
} // namespace

QString FormatoNumero::formatar(double valor) const
{
    const double escala = std::pow(10.0, casas);
    // Rounded here (halves away from zero) so that a value that rounds to zero never shows "-0,00".
    double arredondado = std::round(valor * escala) / escala;
    // Negative zero compares equal to zero, so this assignment drops its sign: -0.004 with two
    // decimals scales to -0.4, rounds to -0 and is shown as "0,00".
    if (arredondado == 0.0)
        arredondado = 0.0;
    return Constantes::localeBrasil().toString(arredondado, 'f', casas);
}

Constantes* Constantes::instancia()
{
    static Constantes* unica = new Constantes;
    return unica;
}

Constantes* Constantes::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would take the object as its own and delete it, while the C++
    // setters still emit through it.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

const QLocale& Constantes::localeBrasil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

const FormatoNumero& Constantes::formatoDecimalValor()
{
    static const FormatoNumero formato(2);
    return formato;
}

const FormatoNumero& Constantes::formatoDecimalQuantidade3()
{
    static const FormatoNumero formato(3);
    return formato;
}

const FormatoNumero& Constantes::formatoNumeroInteiro()
{
    static const FormatoNumero formato(0);
    return formato;
}

QString Constantes::nomeEmpresaNova()
{
    return lerDefinida(empresa, "nomeEmpresaNova");
}

QString Constantes::nomeEmpresaExibido() const
{
    // Only the QML property is cut; C++ callers of nomeEmpresaNova get the whole name.
    return limitarTexto(nomeEmpresaNova());
}
QString Constantes::osAplicacao()
{
    return lerDefinida(plataforma, "osAplicacao");
}

void Constantes::setNomeEmpresaNova(const QString& nome)
{
    empresa = nome;
    emit instancia()->alteradas();
}

void Constantes::setOsAplicacao(const QString& os)
{
    plataforma = os;
    emit instancia()->alteradas();
}

void Constantes::limparParaTeste()
{
    empresa.reset();
    plataforma.reset();
    emit instancia()->alteradas();
}
