// The client as its main starts it, for the start benchmark: its first frame (the splash screen's)
// and its memory once the login screen, after the start-up wait, has been idle a moment.
#include "infra/aplicacao.h"
#include "primeiro_quadro.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

int main(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    QApplication app(argc, argv); // Qt Charts needs it, as in the client's main
    QStandardPaths::setTestModeEnabled(true);
    Aplicacao::configurar(app);
    QQmlApplicationEngine motor;
    relatarPrimeiroQuadro(motor, "esperaConcluida");
    Aplicacao::configurarMotor(motor);
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    return app.exec();
}
