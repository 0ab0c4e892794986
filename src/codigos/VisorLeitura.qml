import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Norvak
import Norvak.Codigos

// The camera view of a list: the picture with an aiming mark at its centre, the torch where the camera
// has one, and, where there is no picture, why not in words. Each code read comes out as lido, once
// (the reader waits before saying the same code again); the list treats it as a scanner's.
Rectangle {
    id: visor
    objectName: "visorLeitura"

    // The view is open and its page on top: the camera runs only then.
    property bool ligado: false
    readonly property alias camera: camera
    readonly property alias leitor: leitor
    readonly property alias saida: saida
    property string ultimoLido
    // Frames have come since the view opened: the picture shows, whatever the camera says.
    property bool recebeuQuadro: false
    readonly property bool semImagem: camera.situacao !== "" && !recebeuQuadro

    signal lido(string codigo)
    signal fechar()

    color: "black"
    clip: true
    onLigadoChanged: recebeuQuadro = false

    CameraLeitura {
        id: camera
        saidaVideo: saida
        ligada: visor.ligado
    }
    LeitorCodigos {
        id: leitor
        videoSink: saida.videoSink
        ativo: visor.ligado
        onQuadroLido: visor.recebeuQuadro = true
        onCodigoLido: (codigo) => {
            visor.ultimoLido = codigo
            visor.lido(codigo)
        }
    }

    VideoOutput {
        id: saida
        objectName: "saidaVideo"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    // Where to hold the code: the reader looks for 2D codes from the middle of the picture out.
    Rectangle {
        objectName: "miraLeitura"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.7, 420)
        height: Math.min(parent.height * 0.6, 240)
        color: "transparent"
        border.color: Tema.verde
        border.width: 2
        radius: 8
        visible: !visor.semImagem
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 24
            height: 1
            color: Tema.verde
            opacity: 0.6
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 460)
        spacing: 12
        visible: visor.semImagem
        Icone {
            Layout.alignment: Qt.AlignHCenter
            codigo: camera.temCamera ? 0xf030 : 0xf05e
            font.pixelSize: 32
            color: Tema.secundaria
        }
        Label {
            objectName: "situacaoCamera"
            Layout.fillWidth: true
            text: camera.situacao
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Tema.textoClaro
            font.pixelSize: 15
        }
        Button {
            objectName: "tentarCameraNovamente"
            Layout.alignment: Qt.AlignHCenter
            // Opening again helps a camera that failed or hangs; no camera needs another way.
            visible: camera.temCamera
            text: "Tentar novamente"
            onClicked: camera.tentarNovamente()
        }
    }

    Label {
        objectName: "ultimoLido"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        anchors.right: botoes.left
        visible: visor.ultimoLido !== ""
        // The group separator of GS1 codes shows as a space.
        text: "Lido: " + visor.ultimoLido.replace(/\x1d/g, " ")
        elide: Text.ElideRight
        color: Tema.textoClaro
        font.pixelSize: 14
        padding: 6
        background: Rectangle { color: "#A0000000"; radius: 4 }
    }

    Row {
        id: botoes
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        spacing: 4
        BotaoTelaPequena {
            objectName: "botaoLanterna"
            visible: camera.temLanterna
            icone: 0xf0eb
            legenda: camera.lanternaLigada ? "Desligar lanterna" : "Ligar lanterna"
            corIcone: camera.lanternaLigada ? Tema.verde : Tema.textoClaro
            corFundo: "#A0000000"
            acao: () => camera.alternarLanterna()
        }
        BotaoTelaPequena {
            objectName: "fecharCamera"
            icone: 0xf00d
            legenda: "Fechar câmera"
            corFundo: "#A0000000"
            acao: () => visor.fechar()
        }
    }
}
