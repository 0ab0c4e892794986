import QtQuick
import QtQuick.Controls
import Norvak

// The production movement form: the material read-only with what is in production, the movement
// type (entry, exit, loss) and the quantity, the remark.
PersistePageBase {
    id: pagina
    objectName: "ProducaoPersistePage"

    readonly property var coresMovimento: ({ "ENTRADA": "#90CAF9", "SAIDA": "#E57373", "PERDA": "#76FF03" })
    readonly property string rotuloProducao: logica.semProducao ? "Produção" : "Em Produção"

    rota: "/producaopersiste"
    logica: ProducaoPersistePageLogica {
        conexao: ConexaoDaSessao.atual
        registro: pagina.registro
        titulo: pagina.titulo
        rota: pagina.rota
        guardado: pagina.guardado
    }
    camposValidados: [campoMovimento, campoQuantidade]
    campoInicial: campoQuantidade.campo

    // Counting by scanning: the field shows what the reads added.
    Connections {
        target: pagina.logica
        function onQuantidadeLida(quantidade) { campoQuantidade.valor = quantidade }
    }

    // The first row fills all twelve columns, as in the stock form.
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
                objectName: "campoProducao"
                decoracao: WidgetsInput.getInputDecoration(pagina.rotuloProducao, pagina.rotuloProducao, false,
                                                           pagina.logica.semProducao
                                                           ? Tema.preenchimentoCampo
                                                           : Tema.azulAcinzentado)
                texto: pagina.logica.textoProducao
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
    DivisorPersiste {}
    LinhaGrade {
        ColunaGrade {
            classes: "col-7 order-0"
            CampoSelecao {
                id: campoMovimento
                objectName: "campoMovimento"
                decoracao: WidgetsInput.getInputDecoration("* Movimento", "* Movimento", true)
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
                decoracao: WidgetsInput.getInputDecoration("* Qtde", "* Qtde Lançamento", false)
                validador: (texto) => ValidaCampoFormulario.validarObrigatorio(texto)
                valor: pagina.logica.quantidade
                onValorEditado: (valor) => pagina.logica.editarQuantidade(valor)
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
                objectName: "campoObservacao"
                decoracao: WidgetsInput.getInputDecoration("Informações sobre a Movimentação", "Observação", false)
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
