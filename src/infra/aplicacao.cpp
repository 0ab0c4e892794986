#include "infra/aplicacao.h"

#include "infra/categorias_log.h"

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
    if (tradutor->load(brasil, QStringLiteral("qt"), QStringLiteral("_"), pasta))
        QApplication::installTranslator(tradutor);
    else
        qCWarning(logApp) << "traduções do Qt em pt_BR não encontradas em" << pasta;
}

void carregarFontes()
{
    QDirIterator arquivos(QStringLiteral(":/Norvak/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.woff")});
    while (arquivos.hasNext()) {
        const QString arquivo = arquivos.next();
        if (QFontDatabase::addApplicationFont(arquivo) < 0)
            qCWarning(logApp) << "fonte não carregada:" << arquivo;
    }
}
} // namespace

namespace Aplicacao {
void configurar(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("NORVAK Sistemas"));
    QApplication::setApplicationDisplayName(QStringLiteral("NORVAK Sistemas"));
    QApplication::setOrganizationName(QStringLiteral("NORVAK"));
    QApplication::setApplicationVersion(QString::fromLatin1(versao));
    // The installed desktop entry's name, so the desktop shows its name and icon for the window.
    QApplication::setDesktopFileName(QStringLiteral("br.com.norvak.norvak"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalarTraducoesDoQt(app);
    carregarFontes();
}

void configurarMotor(QQmlEngine& motor) { motor.addImportPath(QStringLiteral("qrc:/")); }
} // namespace Aplicacao
