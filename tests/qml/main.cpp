// Qt Quick Test runner with a QApplication (Qt Charts crashes under a QGuiApplication).
#include "apoio/apoio_teste.h"
#include "apoio/sessao_teste.h"

#include "infra/aplicacao.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

// Pulls in the statically linked QML module; without this reference the linker may leave the
// plugin out and its import would fail.
Q_IMPORT_QML_PLUGIN(NorvakPlugin)

class Preparacao : public QObject {
    Q_OBJECT
public slots:
    // Qt Quick Test finds this slot by its name, so renaming it would silently skip the engine
    // setup.
    void qmlEngineAvailable(QQmlEngine* motor) { Aplicacao::configurarMotor(*motor); }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApoioTeste::prepararAplicacao(app);
    SessaoTeste::registrar();
    Preparacao preparacao;
    return quick_test_main_with_setup(argc, argv, "norvak_qml", nullptr, &preparacao);
}

#include "main.moc"
