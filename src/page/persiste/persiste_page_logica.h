#pragma once
#include "infra/direitos_modulos.h"
#include "page/logica_conectada.h"
#include "service/lancamento.h"
#include "service/lancamento_guardado.h"
#include "service/resultado_servico.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

// The logic of an entry form (stock, production, dispatch): the title, the remark, the edited flag,
// live validation, the save pipeline and the leave question. A form derives from it, adds its fields,
// and gives its checks and its posting; PersistePageBase.qml draws it and answers its signals with the
// system boxes.
//
// salvar: a user without the right to post here is told why (informar, semDireito) and nothing else
// happens; then the form's own checks (informar and stop), then the fields' validation, which the screen
// ran just before and hands in (on failure autoValidate turns on and corrigirErros asks for the red
// notice), then the save question (confirmarSalvamento). "Sim" runs executarSalvamento, which posts
// the movement (lancamento) through EnvioLancamento on the connection the form is handed
// (LogicaConectada). An accepted posting
// ends the form (concluido); a refused or failed one keeps it with its entries and raises avisarErro.
// While a posting is under way salvar and executarSalvamento do nothing, so one confirmation never
// posts twice.
//
// The posting's key is made when the user confirms and kept until its fate is known: a server with
// sessions gets it with every attempt (also a new "Sim" after a failure, while the movement is the same),
// so that it books the movement once. When the server could not be reached (podeGuardar) the user may
// keep the posting in the outbox (guardarParaDepois), with its key; against a server without
// sessions only when it certainly never left, and then it will go as a new posting (avisoGuarda).
class PersistePageLogica : public LogicaConectada {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString titulo READ titulo WRITE setTitulo NOTIFY tituloChanged)
    Q_PROPERTY(QString textoObservacao READ textoObservacao NOTIFY edicaoChanged)
    Q_PROPERTY(bool formAlterado READ formAlterado NOTIFY edicaoChanged)
    Q_PROPERTY(bool autoValidate READ autoValidate NOTIFY edicaoChanged)
    Q_PROPERTY(bool salvando READ salvando NOTIFY salvandoChanged)
    // The route of the screen that draws this form: the outbox opens it again by it.
    Q_PROPERTY(QString rota MEMBER m_rota NOTIFY rotaChanged)
    // The kept posting (the outbox's ordem) this form corrects, 0 for none: setting it fills the form
    // with that posting, and the posting leaves the outbox once this one is registered or kept.
    Q_PROPERTY(qint64 guardado READ guardado WRITE setGuardado NOTIFY guardadoChanged)
    // While a posting is sent again: "Sem resposta do servidor. Tentando de novo (2 de 4)…".
    Q_PROPERTY(QString textoEnvio READ textoEnvio NOTIFY envioChanged)
    // The last posting failed in a way that lets it be kept for later: "Guardar para enviar depois".
    Q_PROPERTY(bool podeGuardar READ podeGuardar NOTIFY envioChanged)
    // What keeping it means where that is not plain (a server without sessions); empty otherwise.
    Q_PROPERTY(QString avisoGuarda READ avisoGuarda NOTIFY envioChanged)
    // The record came from a list shown while the server could not be reached: what it shows may be
    // out of date.
    Q_PROPERTY(bool registroSemConexao READ registroSemConexao WRITE setRegistroSemConexao NOTIFY
                   registroSemConexaoChanged)
    // Why the session's user may not post from this form, by the rights the server also enforces
    // (DireitosModulos): the form still shows its record, its save is closed and says this. Empty
    // when the user may post.
    Q_PROPERTY(QString semDireito READ semDireito NOTIFY direitoChanged)

public:
    QString titulo() const { return m_titulo; }
    void setTitulo(const QString& titulo);
    QString textoObservacao() const { return m_textoObservacao; }
    bool formAlterado() const { return m_formAlterado; }
    bool autoValidate() const { return m_autoValidate; }
    bool salvando() const { return m_salvando; }
    qint64 guardado() const { return m_guardado; }
    void setGuardado(qint64 ordem);
    QString textoEnvio() const;
    bool podeGuardar() const { return m_podeGuardar; }
    QString avisoGuarda() const;
    bool registroSemConexao() const { return m_registroSemConexao; }
    void setRegistroSemConexao(bool semConexao);
    QString semDireito() const;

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
    // "Guardar para enviar depois" after a failure that allows it: into the outbox, and the form ends.
    Q_INVOKABLE void guardarParaDepois();

signals:
    void tituloChanged();
    void edicaoChanged();
    void salvandoChanged();
    void rotaChanged();
    void guardadoChanged();
    void envioChanged();
    void registroSemConexaoChanged();
    void direitoChanged();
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
    explicit PersistePageLogica(QObject* pai);

    // The list whose rows the form posts on, which the user's rights are judged by.
    virtual AreaLancamento areaLancamento() const = 0;

    // The form's own checks before validation: a message for the information box stops the save.
    virtual std::optional<QString> verificar() const { return std::nullopt; }
    // Checks of the form's own state that belong with the fields' validation (a required value the
    // logic holds): false fails it like a field whose validator returned a message.
    virtual bool validarProprios() const { return true; }
    // The posting of the movement the form now holds.
    virtual Lancamento lancamento() const = 0;
    // One line that tells the user, in the outbox, which posting this is.
    virtual QString resumo() const = 0;
    // The list row the form was opened for, as the server wrote it (JSON), or "null".
    virtual QByteArray registroJson() const = 0;
    // Fills the form's entries from a kept posting's body.
    virtual void preencher(const QByteArray& corpo) = 0;
    void marcarAlterado();

private:
    QCoro::Task<> enviar();
    void concluirEnvio(const DesfechoLancamento& desfecho, bool comSessao);
    void mostrarTentativa(int tentativa);
    // The end of a posting whose form closed while it was on its way.
    static void guardarAposFechar(const DesfechoLancamento& desfecho, bool comSessao,
                                  const LancamentoGuardado& guardado, qint64 guardadoAberto,
                                  quint64 filaDoEnvio);
    // The posting on its way, with its key and what reopens its form, as the outbox keeps it.
    LancamentoGuardado montarGuardado() const;
    void esquecerChave();
    // The kept posting this form replaced leaves the outbox.
    void soltarGuardado();

    QString m_titulo;
    QString m_textoObservacao;
    bool m_formAlterado = false;
    bool m_autoValidate = false;
    bool m_salvando = false;
    QString m_rota;
    qint64 m_guardado = 0;
    std::optional<QUuid> m_chave;
    std::optional<Lancamento> m_ultimo; // the posting the key was made for
    int m_tentativa = 0;
    bool m_podeGuardar = false;
    bool m_comSessao = false;
    bool m_registroSemConexao = false;
};
