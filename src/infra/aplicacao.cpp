#include "infra/aplicacao.h"

#include "infra/categorias_log.h"
#include "infra/pasta_modulos.h"
#include "infra/plataforma.h"
#include "infra/preferencias.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTranslator>

namespace {
void instalarTraducoesDoQt(QApplication& app)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // "qt_pt_BR" gathers the catalogues of qtbase and qtdeclarative that Debian ships.
    auto* tradutor = new QTranslator(&app);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (tradutor->load(brasil, u"qt"_qs, u"_"_qs, pasta))
        QApplication::installTranslator(tradutor);
    else
        qCWarning(logApp) << "traduções do Qt em pt_BR não encontradas em" << pasta;
}

void carregarFontes()
{
    QDirIterator arquivos(u":/Norvak/assets/fonts"_qs, {u"*.ttf"_qs, u"*.woff"_qs});
    while (arquivos.hasNext()) {
        const QString arquivo = arquivos.next();
        if (QFontDatabase::addApplicationFont(arquivo) < 0)
            qCWarning(logApp) << "fonte não carregada:" << arquivo;
    }
}
} // namespace

namespace Aplicacao {
void configurarMemoria()
{
    Plataforma::ajustarDevolucaoDeMemoria();
    // Qt Quick puts small images into one atlas texture, by default the window's size rounded up to
    // powers of two (2048 x 1024 for a 1280 x 800 window): 8 MiB made at the first picture. Without a
    // graphics card (Mesa's software renderer) that texture is the program's own memory. The screens
    // show a few pictures each (the logo, the dialog icons), which need no atlas; a small one keeps
    // them in textures of their own size. A value set outside wins.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
}

void configurar(QApplication& app)
{
    QApplication::setApplicationName(u"NORVAK Sistemas"_qs);
    QApplication::setApplicationDisplayName(u"NORVAK Sistemas"_qs);
    QApplication::setOrganizationName(u"NORVAK"_qs);
    QApplication::setApplicationVersion(QString::fromLatin1(versao));
    Preferencias::prepararArquivo();
    // The installed desktop entry's name, so the desktop shows its name and icon for the window.
    QApplication::setDesktopFileName(u"br.com.norvak.norvak"_qs);
    QQuickStyle::setStyle(u"Material"_qs);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalarTraducoesDoQt(app);
    carregarFontes();
}

void configurarMotor(QQmlEngine& motor)
{
    motor.addImportPath(u"qrc:/"_qs);
    // Norvak.Codigos, a plugin the engine loads when the first screen that imports it opens.
    motor.addImportPath(PastaModulos::importacoesQml(QCoreApplication::applicationDirPath()));
}
} // namespace Aplicacao
