/*
 * Builds the Portuguese notices for the outcomes of a read, from the code's text or, when it is
 * malformed, its reason; nothing here keeps state.
 */
#include "leitor/mensagem_leitura.h"

#include "infra/constantes.h"
#include "leitor/codigo_lido.h"

namespace MensagemLeitura {
QString naoEncontrado(const CodigoLido& codigo)
{
    return u"Código não encontrado: "_qs + codigo.texto();
}

QString invalido(const CodigoLido& codigo)
{
    return u"Código GS1 inválido: "_qs + codigo.motivo();
}

QString marcado(const CodigoLido& codigo)
{
    return u"Código lido: %1. Leia de novo ou tecle Enter para abrir."_qs.arg(codigo.texto());
}

QString contado(double acrescimo, double quantidade)
{
    const FormatoNumero& f = Constantes::formatoDecimalValor();
    // The total comes first in the notice though second in the parameters: contado(2, 12) fills %1
    // with 12 and %2 with 2.
    return u"Qtde Lançamento: %1 (+%2)"_qs.arg(f.formatar(quantidade), f.formatar(acrescimo));
}

// `enviando` alone picks the reason, so false must mean that the field's limit stopped the count.
QString naoContado(const CodigoLido& codigo, bool enviando)
{
    return enviando ? u"O lançamento está sendo enviado: %1 não foi contado."_qs.arg(codigo.texto())
                    : u"A quantidade passaria do limite do campo: %1 não foi contado."_qs.arg(codigo.texto());
}

QString outroMaterial(const CodigoLido& codigo)
{
    return u"Código de outro material: %1. A quantidade não mudou."_qs.arg(codigo.texto());
}

QString semUso(const CodigoLido& codigo)
{
    return u"Este formulário não usa códigos lidos: %1"_qs.arg(codigo.texto());
}
} // namespace MensagemLeitura
