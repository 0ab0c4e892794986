import QtQuick
import QtQuick.Controls
import Norvak

// The dispatch form: the order read-only, the dispatch date (today on opening) and the dispatch
// remark. Only the remark counts as an edit when leaving.
PersistePageBase {
    id: pagina
    objectName: "DespacharPedidoPersistePage"

    rota: "/despacharpedidopersiste"
    logica: DespacharPedidoPersistePageLogica {
        conexao: ConexaoDaSessao.atual
        registro: pagina.registro
        titulo: pagina.titulo
        rota: pagina.rota
        guardado: pagina.guardado
    }
    camposValidados: [campoDataSaida]

    LinhaGrade {
        ColunaGrade {
            classes: "col-3 order-0"
            CampoSomenteLeitura {
                objectName: "campoPedido"
                decoracao: WidgetsInput.getInputDecoration("Código do Pedido", "Pedido", false)
                texto: pagina.logica.textoPedido
            }
        }
        ColunaGrade {
            classes: "col-4 order-1"
            CampoSomenteLeitura {
                objectName: "campoDataPedido"
                decoracao: WidgetsInput.getInputDecoration("Data do Pedido", "Dt.Pedido", false)
                texto: pagina.logica.textoDataPedido
            }
        }
        ColunaGrade {
            classes: "col-5 order-2"
            CampoSomenteLeitura {
                objectName: "campoValor"
                decoracao: WidgetsInput.getInputDecoration("Valor Pedido", "Valor", false)
                texto: pagina.logica.textoValor
                alinhamento: Text.AlignRight
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-3 order-0"
            CampoSomenteLeitura {
                objectName: "campoCliente"
                decoracao: WidgetsInput.getInputDecoration("Código do Cliente", "Cliente", false)
                texto: pagina.logica.textoCliente
            }
        }
        ColunaGrade {
            classes: "col-9 order-1"
            CampoSomenteLeitura {
                objectName: "campoRazaoSocial"
                decoracao: WidgetsInput.getInputDecoration("Conteúdo para o campo Razão Social", "Razão Social", false)
                texto: pagina.logica.textoRazaoSocial
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-12 order-0"
            CampoSomenteLeitura {
                objectName: "campoObservacaoPedido"
                decoracao: WidgetsInput.getInputDecoration("Observação do Pedido", "Observação Geral do Pedido", false)
                texto: pagina.logica.textoObservacaoPedido
                tamanhoFonte: 12
                linhas: 3
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-10 col-md-6"
            Item {
                readonly property var distancia: Biblioteca.distanciaEntreColunasQuebraLinha(pagina.width)
                width: parent ? parent.width : 0
                implicitHeight: campoDataSaida.implicitHeight + distancia.superior + distancia.inferior
                CampoDataSaida {
                    id: campoDataSaida
                    objectName: "campoDataSaida"
                    y: parent.distancia.superior
                    width: parent.width
                    decoracao: WidgetsInput.getInputDecoration("Data de Saída da Mercadoria", "* Data Saída", true,
                                                               Tema.azulAcinzentado)
                    data: pagina.logica.dataSaida
                    aoSelecionarData: (dia) => pagina.logica.escolherDataSaida(dia)
                }
            }
        }
    }
    LinhaGrade {
        ColunaGrade {
            classes: "col-12"
            CampoTexto {
                objectName: "campoObservacao"
                decoracao: WidgetsInput.getInputDecoration("Informações sobre Despacho", "Observação", false,
                                                           Tema.azulAcinzentado)
                maximumLength: 50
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
