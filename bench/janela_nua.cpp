// A bare Qt Quick Material window at the client's size and theme, for the start benchmark: what Qt
// Quick with the Material style costs before anything of the client's own. With --textos it shows the
// three lines of the client's splash screen, in their sizes and weights: what a window that draws any
// text at all pays on this renderer, the least the client's first screen can cost.
#include "primeiro_quadro.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstring>

namespace {
constexpr auto janela = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    color: "#222222"
    Material.theme: Material.Dark
%1
}
)";

constexpr auto textos = R"(
    Column {
        anchors.centerIn: parent
        spacing: 12
        Label { text: "NORVAK Sistemas - Estoque/Produção"; font.pixelSize: 34; font.bold: true; color: "white" }
        Label { text: "Bem-vindo! Aguarde um momento."; font.pixelSize: 20; font.bold: true; color: "white" }
        Label { text: "versão 1.0.5 - Dezembro/2023"; font.pixelSize: 14; color: "white" }
    }
)";
} // namespace

int main(int argc, char** argv)
{
    const bool comTextos = argc > 1 && std::strcmp(argv[1], "--textos") == 0;
    QGuiApplication app(argc, argv);
    // The style as the client sets it, so that neither loads another style first.
    QQuickStyle::setStyle(u"Material"_qs);
    QQmlApplicationEngine motor;
    relatarPrimeiroQuadro(motor);
    motor.loadData(QString::fromUtf8(janela).arg(comTextos ? QString::fromUtf8(textos) : QString()).toUtf8());
    return app.exec();
}
