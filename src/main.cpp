#include "infra/aplicacao.h"
#include "infra/categorias_log.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

int main(int argc, char* argv[])
{
    // Qt Charts needs a QApplication, not a QGuiApplication.
    QApplication app(argc, argv);
    Aplicacao::configurar(app);

    QQmlApplicationEngine motor;
    Aplicacao::configurarMotor(motor);
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    if (motor.rootObjects().isEmpty()) {
        qCCritical(logApp) << "a interface não carregou";
        return 1;
    }
    // Smoke test: the QML loaded; stop here.
    if (app.arguments().contains(QStringLiteral("--self-test")))
        return 0;
    return app.exec();
}
