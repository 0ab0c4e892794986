#include "apoio/apoio_teste.h"

#include "infra/aplicacao.h"
#include "infra/pasta_local.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ApoioTeste {
void prepararAplicacao(QApplication& app)
{
    // Must come before the first QSettings, or the user's own preferences would be read.
    QStandardPaths::setTestModeEnabled(true);
    // A preferences file of this process alone: ctest runs test programs side by side.
    static QTemporaryDir pastaPreferencias;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastaPreferencias.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pastaPreferencias.path());
    // Likewise the folders kept per user and server.
    static QTemporaryDir pastaDados;
    PastaLocal::definirBaseParaTeste(pastaDados.path());
    Aplicacao::configurar(app);
    // The application's data (the lists kept per user and server) in a folder of this process alone,
    // gone at its end: the test mode's data folder is shared by every test program, and a server of
    // another test on the same port would otherwise find the lists this one kept. The folder is
    // <test data>/<organisation>/<application>, so a temporary organisation makes it.
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(dados);
    static QTemporaryDir pastaDados(dados + u"/NORVAK-teste-XXXXXX"_qs);
    QApplication::setOrganizationName(QDir(pastaDados.path()).dirName());
}

void limparDadosLocais()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
}
} // namespace ApoioTeste
