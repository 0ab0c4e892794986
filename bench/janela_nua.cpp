// A bare Qt Quick Material window at the client's size and theme, for the start benchmark: what Qt
// Quick with the Material style costs before anything of the client's own.
#include "primeiro_quadro.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine motor;
    relatarPrimeiroQuadro(motor);
    motor.loadData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    Material.theme: Material.Dark
}
)");
    return app.exec();
}
