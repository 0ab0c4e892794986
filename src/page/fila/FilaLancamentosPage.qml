import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Norvak

// The outbox: the postings kept on this device, in the order they were kept. Those the server refused
// (with its reason) or never confirmed wait for the user: "Descartar", or "Abrir no formulário" to
// correct it and post it again (the corrected one takes its place). "Enviar agora" sends what waits
// without waiting for the next try.
Page {
    id: pagina
    Accessible.name: "Lançamentos guardados"
    objectName: "FilaLancamentosPage"

    property FilaLancamentosPageLogica logica: FilaLancamentosPageLogica {}

    function fechar() { Navegacao.pilhaDe(pagina).pop() }
    function abrirNoFormulario(ordem) {
        const formulario = logica.formulario(ordem)
        if (formulario.pagina)
            Navegacao.pilhaDe(pagina).push(formulario.pagina, { registro: formulario.registro,
                                                                titulo: formulario.titulo,
                                                                guardado: formulario.guardado })
    }
    function descartar(ordem) {
        CaixasDeDialogo.showDialogDesktop(pagina, "Descartar este lançamento?\n\nEle não será registrado.",
                                          () => pagina.logica.descartar(ordem), TipoCaixaDialogo.Pergunta,
                                          CaixasDeDialogo.tituloPergunta)
    }

    background: Rectangle { color: Tema.fundo }
    header: BarraTitulo {
        titulo: "Lançamentos guardados"
        onVoltar: pagina.fechar()
    }
    Keys.onEscapePressed: pagina.fechar()

    Connections {
        target: pagina.logica
        function onAvisarFalha(mensagem) {
            aviso.texto = mensagem
            aviso.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                objectName: "resumoFila"
                Layout.fillWidth: true
                text: FilaLancamentos.aguardando > 0 ? FilaLancamentos.texto : "Nenhum lançamento aguardando envio"
                wrapMode: Text.Wrap
                font.pixelSize: 16
                color: Tema.textoClaro
            }
            BusyIndicator {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                visible: FilaLancamentos.enviando
                running: visible
            }
            BotaoDestaque {
                objectName: "botaoEnviarAgora"
                text: "Enviar agora"
                enabled: FilaLancamentos.aguardando > 0 && !FilaLancamentos.enviando
                onClicked: pagina.logica.enviarAgora()
            }
        }

        ListView {
            id: lista
            objectName: "listaFila"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: pagina.logica.fonteDados
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: cartao
                required property var ordem
                required property string resumo
                required property string guardadoEm
                required property bool separado
                required property string textoEstado
                required property string motivo

                objectName: "lancamento:" + ordem
                width: lista.width
                implicitHeight: colunaCartao.implicitHeight + 24
                radius: 8
                color: Tema.cartaoEscuro
                border.color: separado ? Tema.erro : Tema.terciaria

                ColumnLayout {
                    id: colunaCartao
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6
                    Label {
                        Layout.fillWidth: true
                        text: cartao.resumo
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.bold: true
                        color: Tema.textoClaro
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Guardado em " + cartao.guardadoEm
                        font.pixelSize: 13
                        color: Tema.secundaria
                    }
                    Label {
                        objectName: "estado"
                        Layout.fillWidth: true
                        text: cartao.motivo !== "" ? cartao.textoEstado + ": " + cartao.motivo : cartao.textoEstado
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: cartao.separado ? Tema.erro : Tema.azulTexto
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: cartao.separado
                        spacing: 8
                        BotaoDialogo {
                            objectName: "botaoDescartar"
                            text: "Descartar"
                            cor: Tema.vermelho
                            onClicked: pagina.descartar(cartao.ordem)
                        }
                        BotaoDialogo {
                            objectName: "botaoAbrirNoFormulario"
                            text: "Abrir no formulário"
                            onClicked: pagina.abrirNoFormulario(cartao.ordem)
                        }
                    }
                }
            }
        }
        Label {
            objectName: "filaVazia"
            Layout.fillWidth: true
            visible: lista.count === 0
            text: "Nenhum lançamento guardado neste aparelho."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Tema.secundaria
        }
    }

    AvisoSnackBar { id: aviso }
}
