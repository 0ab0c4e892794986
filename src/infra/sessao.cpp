/*
 * Holds the session values in one static record and tells QML about changes through a single
 * Sessao object. C++ code reads with valores and writes with alterar, which emits valoresChanged.
 * A separate flag tracks an ended session: avisarSessaoEncerrada raises it and retomar lowers it,
 * each emitting its signal only when the flag really changes.
 */
#include "infra/sessao.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/texto_limitado.h"

#include <QJSEngine>

namespace {
ValoresSessao& dados()
{
    static ValoresSessao valores;
    return valores;
}
} // namespace

Sessao* Sessao::instancia()
{
    static Sessao* unica = new Sessao;
    return unica;
}

Sessao* Sessao::create(QQmlEngine*, QJSEngine*)
{
    // The static pointer outlives any engine, so the engine must not delete the object.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

const ValoresSessao& Sessao::valores()
{
    return dados();
}

void Sessao::alterar(const std::function<void(ValoresSessao&)>& mudanca)
{
    mudanca(dados());
    emit instancia()->valoresChanged();
}

namespace {
bool esperandoLogin = false;
}

void Sessao::avisarSessaoEncerrada()
{
    if (esperandoLogin)
        return;
    // Set before the signal, so that a slot reporting the same end again returns early.
    esperandoLogin = true;
    emit instancia()->sessaoEncerrada();
}

void Sessao::retomar()
{
    if (!esperandoLogin)
        return;
    esperandoLogin = false;
    emit instancia()->sessaoRetomada();
}

bool Sessao::aguardandoLogin()
{
    return esperandoLogin;
}

void Sessao::limparParaTeste()
{
    esperandoLogin = false;
    dados() = {};
    Constantes::limparParaTeste();
    emit instancia()->valoresChanged();
}

void Sessao::popularObjetosPrincipais()
{
    Constantes::setOsAplicacao(u"DESKTOP"_qs);
    qCDebug(logSessao) << "objetos principais prontos";
}

QVariant Sessao::comoVariant(const std::optional<QString>& valor)
{
    return valor ? QVariant(*valor) : QVariant();
}

QVariant Sessao::comoTextoExibido(const std::optional<QString>& valor)
{
    return valor ? QVariant(limitarTexto(*valor)) : QVariant();
}
