#include "apoio/apoio_teste.h"

#include "infra/aplicacao.h"
#include "infra/pasta_local.h"

#include <QApplication>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>

namespace ApoioTeste {
namespace {
// The folders kept per user and server (the lists kept while away from the server) of this process.
QTemporaryDir& pastaDados()
{
    static QTemporaryDir pasta;
    return pasta;
}
} // namespace

void prepararAplicacao(QApplication& app)
{
    // Must come before the first QSettings, or the user's own preferences would be read.
    QStandardPaths::setTestModeEnabled(true);
    // A preferences file of this process alone: ctest runs test programs side by side.
    static QTemporaryDir pastaPreferencias;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastaPreferencias.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pastaPreferencias.path());
    // Likewise the folders kept per user and server.
    PastaLocal::definirBaseParaTeste(pastaDados().path());
    Aplicacao::configurar(app);
}

void limparDadosLocais()
{
    QDir(pastaDados().path() + u"/servidores"_qs).removeRecursively();
}

QWindow* carregarJanela(QQmlApplicationEngine& motor, const QVariantMap& iniciais)
{
    Aplicacao::configurarMotor(motor);
    motor.setInitialProperties(iniciais);
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    return motor.rootObjects().isEmpty() ? nullptr : qobject_cast<QWindow*>(motor.rootObjects().constFirst());
}
} // namespace ApoioTeste
