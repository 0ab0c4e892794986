// A bare Qt Quick Material window at the client's size and theme, for the start benchmark: what Qt
// Quick with the Material style costs before anything of the client's own. With --textos it shows the
// three lines of the client's splash screen, in their sizes and weights: what a window that draws any
// text at all pays on this renderer, the least the client's first screen can cost. With --login it
// shows the client's login screen drawn with Qt's own controls alone (the logo, the texts, the two
// fields, the button and the settings button with its icon font): what that screen costs in Qt.
#include "primeiro_quadro.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

#include <cstring>

namespace {
constexpr auto janela = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
%1
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    color: "#222222"
    Material.theme: Material.Dark
%2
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
// The client's login screen in its sizes and colours; %1 is the folder of the client's pictures and
// fonts.
constexpr auto login = R"(
    Material.primary: "#30FF51"
    Material.accent: "#30FF51"
    Material.background: "#222222"
    FontLoader { id: icones; source: "%1/fonts/fa-solid-900.ttf" }
    ColumnLayout {
        width: 480
        anchors.centerIn: parent
        spacing: 14
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 360
            Layout.preferredHeight: 120
            source: "%1/images/norvak_light.png"
            fillMode: Image.PreserveAspectFit
        }
        Label { Layout.alignment: Qt.AlignHCenter; text: "Bem vindo ao NORVAK Sistemas"; color: "#30FF51"; font.pixelSize: 26; font.bold: true }
        Label { Layout.alignment: Qt.AlignHCenter; text: "Faça o login para continuar"; color: "#B8B8B8"; font.pixelSize: 16 }
        Label { Layout.topMargin: 12; text: "Usuário"; color: "#30FF51"; font.pixelSize: 13 }
        TextField { Layout.fillWidth: true; placeholderText: "Informe seu nome de usuário" }
        Label { text: "Senha"; color: "#30FF51"; font.pixelSize: 13 }
        TextField { Layout.fillWidth: true; placeholderText: "Informe sua senha"; echoMode: TextInput.Password }
        Button { Layout.fillWidth: true; Layout.preferredHeight: 48; highlighted: true; text: "LOGIN"; font.bold: true }
        Label { Layout.alignment: Qt.AlignHCenter; text: "Entre na sua conta"; color: "#B8B8B8" }
    }
    RoundButton {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: 60
        height: 60
        highlighted: true
        contentItem: Text { text: String.fromCodePoint(0xf013); font.family: icones.name; font.styleName: "Solid"; font.pixelSize: 24; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
    }
)";
} // namespace

int main(int argc, char** argv)
{
    const bool comTextos = argc > 1 && std::strcmp(argv[1], "--textos") == 0;
    const bool comLogin = argc > 1 && std::strcmp(argv[1], "--login") == 0;
    QGuiApplication app(argc, argv);
    // The style as the client sets it, so that neither loads another style first.
    QQuickStyle::setStyle(u"Material"_qs);
    QQmlApplicationEngine motor;
    relatarPrimeiroQuadro(motor);
    // Only the login's copy imports the layouts: the other two load what they always loaded.
    QString importacoes, conteudo;
    if (comTextos) {
        conteudo = QString::fromUtf8(textos);
    } else if (comLogin) {
        importacoes = u"import QtQuick.Layouts"_qs;
        conteudo =
            QString::fromUtf8(login).arg(QUrl::fromLocalFile(QStringLiteral(NORVAK_ASSETS)).toString());
    }
    motor.loadData(QString::fromUtf8(janela).arg(importacoes, conteudo).toUtf8());
    return app.exec();
}
