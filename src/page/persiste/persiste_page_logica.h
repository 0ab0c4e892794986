#pragma once
#include "service/resultado_servico.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ConexaoServidor;

// The logic of an entry form (stock, production, dispatch): the title, the remark, the edited flag,
// live validation, the save pipeline and the leave question. A form derives from it, adds its fields,
// and gives its checks and its posting; PersistePageBase.qml draws it and answers its signals with the
// system boxes.
//
// salvar: the form's own checks (informar and stop), then the fields' validation, which the screen
// ran just before and hands in (on failure autoValidate turns on and corrigirErros asks for the red
// notice), then the save question (confirmarSalvamento). "Sim" runs executarSalvamento, which posts
// the movement through its service on a new client (postar). An accepted posting ends the form (concluido); a
// refused or failed one keeps it with its entries and raises avisarErro. While a posting is under way salvar
// and executarSalvamento do nothing, so one confirmation never posts twice.
class PersistePageLogica : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo NOTIFY tituloChanged)
    Q_PROPERTY(QString textoObservacao READ textoObservacao NOTIFY edicaoChanged)
    Q_PROPERTY(bool formAlterado READ formAlterado NOTIFY edicaoChanged)
    Q_PROPERTY(bool autoValidate READ autoValidate NOTIFY edicaoChanged)
    Q_PROPERTY(bool salvando READ salvando NOTIFY salvandoChanged)
    // The record came from a list shown while the server could not be reached: what it shows may be
    // out of date.
    Q_PROPERTY(bool registroSemConexao READ registroSemConexao WRITE setRegistroSemConexao NOTIFY
                   registroSemConexaoChanged)

public:
    QString titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);
    QString textoObservacao() const { return m_textoObservacao; }
    bool formAlterado() const { return m_formAlterado; }
    bool autoValidate() const { return m_autoValidate; }
    bool salvando() const { return m_salvando; }
    bool registroSemConexao() const { return m_registroSemConexao; }
    void setRegistroSemConexao(bool semConexao);

    // The remark as typed (already upper case); marks the form edited.
    Q_INVOKABLE void editarObservacao(const QString& texto);
    // camposValidos: whether every field's validator passed, as the screen just ran them.
    Q_INVOKABLE void salvar(bool camposValidos = true);
    // The save step, after "Sim" in the save question.
    Q_INVOKABLE void executarSalvamento();
    // The leave handler: true when the screen may close now; otherwise perguntarSaida asks first.
    Q_INVOKABLE bool avisarUsuarioFormAlterado();
    // A code read by a scanner while the form is open; it reaches no field. A form that counts by
    // scanning gives its own; the others say that they take no codes.
    Q_INVOKABLE virtual void tratarLeitura(const QString& codigo);

signals:
    void tituloChanged();
    void edicaoChanged();
    void salvandoChanged();
    void registroSemConexaoChanged();
    void informar(const QString& mensagem);
    void corrigirErros();
    void confirmarSalvamento();
    void perguntarSaida();
    void avisarErro(const QString& mensagem);
    void concluido();
    // The posting met an ended session and was not booked; the user is back in: send it again?
    void oferecerReenvio(const QString& mensagem);
    // How a read went: counted (acerto) or not, and what to tell the user.
    void leituraConcluida(bool acerto, const QString& mensagem);

protected:
    explicit PersistePageLogica(QObject* pai) : QObject(pai) {}

    // The form's own checks before validation: a message for the information box stops the save.
    virtual std::optional<QString> verificar() const { return std::nullopt; }
    // Checks of the form's own state that belong with the fields' validation (a required value the
    // logic holds): false fails it like a field whose validator returned a message.
    virtual bool validarProprios() const { return true; }
    // Builds the movement and posts it through its service on the client, which stays alive until the
    // task completes.
    virtual QCoro::Task<DesfechoLancamento> postar(ConexaoServidor& conexao) = 0;
    void marcarAlterado();

private:
    QCoro::Task<> enviar();
    void concluirEnvio(const DesfechoLancamento& desfecho);

    QString m_titulo;
    QString m_textoObservacao;
    bool m_formAlterado = false;
    bool m_autoValidate = false;
    bool m_salvando = false;
    bool m_registroSemConexao = false;
};
