#include "infra/valida_campo_formulario.h"

ValidaCampoFormulario* ValidaCampoFormulario::create(QQmlEngine*, QJSEngine*)
{
    return new ValidaCampoFormulario;
}

const QString& ValidaCampoFormulario::mensagemObrigatorio()
{
    static const QString mensagem = u"Obrigatório informar esse campo."_qs;
    return mensagem;
}

QString ValidaCampoFormulario::validarObrigatorio(const QVariant& valor)
{
    // null and undefined from QML both arrive as an invalid or null variant.
    if (!valor.isValid() || valor.isNull())
        return mensagemObrigatorio();
    if (valor.canConvert<QString>() && valor.toString().isEmpty())
        return mensagemObrigatorio();
    return {};
}
