/*
 * Opens the system boxes and the correction notice over a calling screen and remembers the latest
 * of each. Confirmation, information and error boxes choose their texts and kind, then pass
 * through showDialogDesktop to abrirCaixa; the changed-form box calls abrirCaixa itself because it
 * sends fecharTela in place of an action. The notice has its own pointer and signal, so it and a
 * box can be on display together.
 */
#include "view/caixas_de_dialogo.h"

#include "view/popup_sobre_tela.h"
#include "view/tipo_caixa_dialogo.h"

#include <QQuickItem>
#include <QVariantMap>

const QString CaixasDeDialogo::tituloPergunta = QStringLiteral("Pergunta do Sistema");
const QString CaixasDeDialogo::tituloInformacao = QStringLiteral("Informação do Sistema");
const QString CaixasDeDialogo::tituloErro = QStringLiteral("Erro no Sistema");
const QString CaixasDeDialogo::tituloFormAlterado = QStringLiteral("Alterações não Concluídas");
const QString CaixasDeDialogo::mensagemConfirmacao = QStringLiteral("Desejar salvar as alterações?");
const QString CaixasDeDialogo::mensagemFormAlterado =
    QStringLiteral("Deseja fechar o formulário e perder as alterações?");
const QString CaixasDeDialogo::mensagemSnackBar =
    QStringLiteral("Por favor, corrija os erros apresentados antes de continuar.");

// The QML engine takes ownership of the object this factory returns, so nothing here deletes it.
CaixasDeDialogo* CaixasDeDialogo::create(QQmlEngine*, QJSEngine*) { return new CaixasDeDialogo; }

QString CaixasDeDialogo::definirImagemDialogo(int tipo)
{
    const QString pasta = QStringLiteral("qrc:/Norvak/assets/images/");
    switch (tipo) {
    case TipoCaixaDialogo::Pergunta:
        return pasta + QStringLiteral("dialog-question-icon.png");
    case TipoCaixaDialogo::Erro:
        return pasta + QStringLiteral("dialog-error-icon.png");
    default:
        return pasta + QStringLiteral("dialog-info-icon.png");
    }
}

QVariantList CaixasDeDialogo::getBotoesRodapeDialogoDesktop(int tipo)
{
    // The label is decoded as UTF-8 because "Não" has a non-ASCII letter, which Latin-1 would show
    // as two wrong characters; role and colour are plain ASCII keys.
    const auto botao = [](const char* texto, const char* papel, const char* cor) {
        return QVariantMap{{QStringLiteral("texto"), QString::fromUtf8(texto)},
                           {QStringLiteral("papel"), QString::fromLatin1(papel)},
                           {QStringLiteral("cor"), QString::fromLatin1(cor)}};
    };
    if (tipo == TipoCaixaDialogo::Pergunta)
        return {botao("Sim", "sim", "azul"), botao("Não", "nao", "vermelho")};
    return {botao("Não", "nao", "azul")};
}

// Opening a box does not close an earlier one; it only moves m_caixaAtual to the new box.
void CaixasDeDialogo::abrirCaixa(QQuickItem* tela, const QVariantMap& propriedades)
{
    m_caixaAtual = PopupSobreTela::abrir(tela, QStringLiteral("CaixaDialogo.qml"), propriedades);
    // A QPointer is already null when destroyed is emitted, so a binding that reads caixaAtual
    // again at that moment sees no box. The signal of an older box only causes another read of the
    // current pointer.
    if (m_caixaAtual)
        connect(m_caixaAtual, &QObject::destroyed, this, &CaixasDeDialogo::caixaAtualAlterada);
    // Emitted even when nothing was opened, since the pointer may have changed to null.
    emit caixaAtualAlterada();
}

void CaixasDeDialogo::showDialogDesktop(QQuickItem* tela, const QString& mensagem, const QJSValue& acao, int tipo,
                                        const QString& titulo)
{
    abrirCaixa(tela, {{QStringLiteral("mensagem"), mensagem},
                      {QStringLiteral("acao"), QVariant::fromValue(acao)},
                      {QStringLiteral("tipo"), tipo},
                      {QStringLiteral("titulo"), titulo}});
}

void CaixasDeDialogo::gerarDialogBoxConfirmacao(QQuickItem* tela, const QJSValue& acao)
{
    showDialogDesktop(tela, mensagemConfirmacao, acao, TipoCaixaDialogo::Pergunta, tituloPergunta);
}

void CaixasDeDialogo::gerarDialogBoxInformacao(QQuickItem* tela, const QString& mensagem)
{
    // The null value fills the acao property of a box that has nothing to run.
    showDialogDesktop(tela, mensagem, QJSValue(QJSValue::NullValue), TipoCaixaDialogo::Informacao, tituloInformacao);
}

void CaixasDeDialogo::gerarDialogBoxErro(QQuickItem* tela, const QString& mensagem)
{
    showDialogDesktop(tela, mensagem, QJSValue(QJSValue::NullValue), TipoCaixaDialogo::Erro, tituloErro);
}

void CaixasDeDialogo::gerarDialogBoxFormAlterado(QQuickItem* tela)
{
    // The box itself closes its calling screen's stack top after "Sim": see CaixaDialogo.fecharTela.
    abrirCaixa(tela, {{QStringLiteral("mensagem"), mensagemFormAlterado},
                      {QStringLiteral("tipo"), int(TipoCaixaDialogo::Pergunta)},
                      {QStringLiteral("titulo"), tituloFormAlterado},
                      {QStringLiteral("fecharTela"), true}});
}

void CaixasDeDialogo::showInSnackBar(QQuickItem* tela)
{
    // The notice is held as a plain QObject, so its QML close is called by name. It must be called
    // before the pointer moves on, or the old notice could no longer be reached from here.
    if (m_avisoAtual)
        QMetaObject::invokeMethod(m_avisoAtual, "close");
    m_avisoAtual = PopupSobreTela::abrir(tela, QStringLiteral("AvisoSnackBar.qml"),
                                         {{QStringLiteral("texto"), mensagemSnackBar}});
    // The old notice may be destroyed after the new one opens; its signal then makes readers fetch
    // the new pointer again, and does not clear it.
    if (m_avisoAtual)
        connect(m_avisoAtual, &QObject::destroyed, this, &CaixasDeDialogo::avisoAtualAlterado);
    emit avisoAtualAlterado();
}
