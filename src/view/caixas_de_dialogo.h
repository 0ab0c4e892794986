#pragma once
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include <QQuickItem>

// The system boxes and the correction notice. Every operation shows its box over the window of the
// calling screen `tela` and returns at once: no box returns an answer. What "Sim" does is handed in as
// `acao` (a function without arguments), which runs after the box has closed.
class CaixasDeDialogo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The box opened last, while it is on display (for the picture tour and the tests).
    Q_PROPERTY(QObject* caixaAtual READ caixaAtual NOTIFY caixaAtualAlterada)
    Q_PROPERTY(QObject* avisoAtual READ avisoAtual NOTIFY avisoAtualAlterado)

public:
    static CaixasDeDialogo* create(QQmlEngine*, QJSEngine*);

    static const QString tituloPergunta;
    static const QString tituloInformacao;
    static const QString tituloErro;
    static const QString tituloFormAlterado;
    static const QString mensagemConfirmacao;
    static const QString mensagemFormAlterado;
    static const QString mensagemSnackBar;

    // The picture of a kind (TipoCaixaDialogo); a kind outside the three gets the information picture.
    Q_INVOKABLE static QString definirImagemDialogo(int tipo);
    // The buttons of a kind, left to right: [{texto, papel ("sim"/"nao"), cor ("azul"/"vermelho")}].
    // A question has "Sim" (blue) and "Não" (red); the other kinds one blue "Não" that only acknowledges.
    Q_INVOKABLE static QVariantList getBotoesRodapeDialogoDesktop(int tipo);

    // The builder behind the four boxes: a modal box, closed by its buttons, a tap on the barrier,
    // Escape or back; only "Sim" runs `acao`, after closing.
    Q_INVOKABLE void showDialogDesktop(QQuickItem* tela, const QString& mensagem, const QJSValue& acao, int tipo,
                                       const QString& titulo);
    Q_INVOKABLE void gerarDialogBoxConfirmacao(QQuickItem* tela, const QJSValue& acao);
    Q_INVOKABLE void gerarDialogBoxInformacao(QQuickItem* tela, const QString& mensagem);
    Q_INVOKABLE void gerarDialogBoxErro(QQuickItem* tela, const QString& mensagem);
    // "Sim" closes the box and then the topmost screen of the calling screen's stack (the form itself),
    // without asking the form again.
    Q_INVOKABLE void gerarDialogBoxFormAlterado(QQuickItem* tela);
    // The red correction notice at the bottom of the window for a few seconds; a new one replaces it.
    Q_INVOKABLE void showInSnackBar(QQuickItem* tela);

    QObject* caixaAtual() const { return m_caixaAtual; }
    QObject* avisoAtual() const { return m_avisoAtual; }

signals:
    void caixaAtualAlterada();
    void avisoAtualAlterado();

private:
    void abrirCaixa(QQuickItem* tela, const QVariantMap& propriedades);
    QPointer<QObject> m_caixaAtual;
    QPointer<QObject> m_avisoAtual;
};
