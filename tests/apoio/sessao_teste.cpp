/*
 * Gives QML tests access by name to the session values and to the preferences in QSettings.
 * Session reads and writes share one lookup from a name to a field of ValoresSessao: writes run
 * inside Sessao::alterar, reads work on a copy. Preferences go straight to the default QSettings
 * store.
 */
#include "apoio/sessao_teste.h"

#include "infra/constantes.h"
#include "infra/sessao.h"

#include <QQmlEngine>
#include <QSettings>

namespace {
// The pointer leads into s, so it is valid only as long as s is. A name outside the table ends the
// process through qFatal, so a typo cannot pass as an absent value.
std::optional<QString>* campo(ValoresSessao& s, const QString& nome)
{
    const std::pair<const char*, std::optional<QString>*> campos[] = {
        {"ipServidor", &s.ipServidor},
        {"portaServidor", &s.portaServidor},
        {"codigoUsuario", &s.codigoUsuario},
        {"nomeUsuario", &s.nomeUsuario},
        {"ipLocal", &s.ipLocal},
        {"moduloEstoque", &s.moduloEstoque},
        {"moduloProducao", &s.moduloProducao},
        {"moduloExpedicao", &s.moduloExpedicao},
        {"moduloDashboard", &s.moduloDashboard}};
    for (const auto& [chave, ponteiro] : campos)
        if (nome == QLatin1String(chave))
            return ponteiro;
    qFatal("valor de sessão desconhecido: %s", qPrintable(nome));
}
} // namespace

void SessaoTeste::limpar()
{
    Sessao::limparParaTeste();
    QSettings().clear();
}

void SessaoTeste::definir(const QString& nome, const QVariant& valor)
{
    // A non-null value is stored as its text, so the number 7 becomes "7".
    Sessao::alterar([&](ValoresSessao& s) {
        *campo(s, nome) = valor.isNull() ? std::nullopt : std::optional<QString>(valor.toString());
    });
}

QVariant SessaoTeste::valor(const QString& nome) const
{
    // campo needs a modifiable object, and the copy must outlive the pointer taken from it.
    auto copia = Sessao::valores();
    const auto* v = campo(copia, nome);
    return *v ? QVariant(**v) : QVariant();
}

void SessaoTeste::definirEmpresa(const QString& nome)
{
    Constantes::setNomeEmpresaNova(nome);
}

void SessaoTeste::gravarPreferencia(const QString& chave, const QString& valor)
{
    QSettings().setValue(chave, valor);
}

QVariant SessaoTeste::lerPreferencia(const QString& chave) const
{
    return QSettings().value(chave);
}

void SessaoTeste::apagarPreferencia(const QString& chave)
{
    QSettings().remove(chave);
}

void SessaoTeste::registrar()
{
    // The QML engine takes ownership of the object returned here.
    qmlRegisterSingletonType<SessaoTeste>(
        "NorvakTeste", 1, 0, "SessaoTeste",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new SessaoTeste; });
}
