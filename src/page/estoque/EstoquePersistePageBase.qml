import QtQuick
import QtQuick.Controls
import Norvak

// The stock movement form: the material read-only, the movement type and the quantity, the remark.
PersistePageBase {
    id: pagina

    // The movement row on a light band (the warehouse form).
    property bool faixaClara: false
    // The form of the warehouse list: the user's stock right is judged for its rows.
    property bool almoxarifado: false
    readonly property var coresMovimento: ({ "ENTRADA MANUAL": "#90CAF9", "SAIDA MANUAL": "#E57373" })

    logica: EstoquePersistePageLogica {
        conexao: ConexaoDaSessao.atual
        registro: pagina.registro
        titulo: pagina.titulo
        rota: pagina.rota
        guardado: pagina.guardado
        almoxarifado: pagina.almoxarifado
    }
    camposValidados: [campoMovimento, campoQuantidade]
    campoInicial: campoQuantidade.campo

    // Counting by scanning: the field shows what the reads added.
    Connections {
        target: pagina.logica
        function onQuantidadeLida(quantidade) { campoQuantidade.valor = quantidade }
    }

    LinhaGrade {
        ColunaGrade {
            classes: "col-4 order-0"
            CampoSomenteLeitura {
                objectName: "campoMaterial"
                decoracao: WidgetsInput.getInputDecoration("Código do Material", "Material", false)
                texto: pagina.logica.textoMaterial
            }
        }
        ColunaGrade {
            classes: "col-3 order-1"
            CampoSomenteLeitura {
                objectName: "campoUnidade"
                decoracao: WidgetsInput.getInputDecoration("Unidade", "Unidade", false)
                texto: pagina.logica.textoUnidade
            }
        }
        ColunaGrade {
            classes: "col-5 order-2"
            CampoSomenteLeitura {
                objectName: "campoEstoque"
                decoracao: WidgetsInput.getInputDecoration("Qtde Atual Estoque", "Estoque", false,
                                                           Tema.azulAcinzentado)
                texto: pagina.logica.textoEstoque
                alinhamento: Text.AlignRight
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-12 order-0"
            CampoSomenteLeitura {
                objectName: "campoDescricao"
                decoracao: WidgetsInput.getInputDecoration("Conteúdo para o campo Descrição do Material",
                                                           "Descrição Completa", false)
                texto: pagina.logica.textoDescricao
                linhas: 3
            }
        }
    }
    Rectangle {
        objectName: "faixaMovimento"
        implicitHeight: linhaMovimento.implicitHeight + (pagina.faixaClara ? 16 : 0)
        color: pagina.faixaClara ? Qt.rgba(1, 1, 1, 0.7) : "transparent"
        radius: 4
        LinhaGrade {
            id: linhaMovimento
            y: pagina.faixaClara ? 8 : 0
            width: parent.width
            ColunaGrade {
                classes: "col-7 order-0"
                CampoSelecao {
                    id: campoMovimento
                    objectName: "campoMovimento"
                    decoracao: WidgetsInput.getInputDecoration("* Movimento", "* Movimento", true,
                                                               pagina.faixaClara ? Tema.terciaria : undefined)
                    opcoes: pagina.logica.tiposMovimento
                    valor: pagina.logica.tipoMovimento
                    cores: pagina.coresMovimento
                    validador: (valor) => ValidaCampoFormulario.validarObrigatorio(valor)
                    onEscolhido: (tipo) => pagina.logica.tipoMovimento = tipo
                }
            }
            ColunaGrade {
                classes: "col-5 order-1"
                CampoMoeda {
                    id: campoQuantidade
                    objectName: "campoQuantidade"
                    decoracao: WidgetsInput.getInputDecoration("* Qtde", "* Qtde Lançamento", false,
                                                               pagina.faixaClara ? Tema.terciaria : undefined)
                    validador: (texto) => ValidaCampoFormulario.validarObrigatorio(texto)
                    valor: pagina.logica.quantidade
                    onValorEditado: (valor) => pagina.logica.editarQuantidade(valor)
                }
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-12 order-0"
            SaldoAposLancamento { logica: pagina.logica }
        }
    }
    DivisorPersiste {}
    LinhaGrade {
        ColunaGrade {
            classes: "col-12 order-0"
            CampoTexto {
                id: campoObservacao
                objectName: "campoObservacao"
                decoracao: WidgetsInput.getInputDecoration("Informações sobre a Movimentação", "Observação", false)
                maximumLength: 30
                validator: UpperCaseTextoFormatado {}
                inputMethodHints: Qt.ImhPreferUppercase
                onTextEdited: pagina.logica.editarObservacao(text)
                Component.onCompleted: text = pagina.logica.textoObservacao
            }
        }
    }
    LegendaObrigatorio {}
    DivisorPersiste {}
}
