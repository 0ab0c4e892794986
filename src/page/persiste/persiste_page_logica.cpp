/*
 * Carries an entry form from edit to posted movement. Saving runs in two steps with the user's
 * answer between them: salvar checks and asks, executarSalvamento posts. The posting is a
 * coroutine that may outlast the form, and its outcome comes back to concluirEnvio, which picks
 * the signal the screen answers. The m_salvando flag spans the whole posting and closes both steps
 * to a second call.
 */
#include "page/persiste/persiste_page_logica.h"

#include "infra/sessao.h"

#include "infra/categorias_log.h"
#include "leitor/leitura_tela.h"
#include "leitor/mensagem_leitura.h"
#include "page/mensagem_falha.h"

#include "service/conexao_servidor.h"
#include <QPointer>

void PersistePageLogica::setTitulo(const QString& titulo)
{
    if (titulo == m_titulo)
        return;
    m_titulo = titulo;
    emit tituloChanged();
}

void PersistePageLogica::setRegistroSemConexao(bool semConexao)
{
    if (semConexao == m_registroSemConexao)
        return;
    m_registroSemConexao = semConexao;
    emit registroSemConexaoChanged();
}

void PersistePageLogica::editarObservacao(const QString& texto)
{
    m_textoObservacao = texto;
    marcarAlterado();
}

void PersistePageLogica::marcarAlterado()
{
    m_formAlterado = true;
    emit edicaoChanged();
}

void PersistePageLogica::salvar(bool camposValidos)
{
    if (m_salvando)
        return;
    // Runs before field validation, so a form failing both shows this message alone and leaves
    // autoValidate as it is.
    if (const auto mensagem = verificar()) {
        emit informar(*mensagem);
        return;
    }
    // When the fields have already failed, validarProprios is not called.
    if (!camposValidos || !validarProprios()) {
        // Goes on at the first failed save and stays on; later failures skip the signal, since
        // nothing changed.
        if (!m_autoValidate) {
            m_autoValidate = true;
            emit edicaoChanged();
        }
        emit corrigirErros();
        return;
    }
    emit confirmarSalvamento();
}

void PersistePageLogica::executarSalvamento()
{
    if (m_salvando)
        return;
    // Set before the posting starts, so a second confirmation arriving during the wait finds it
    // and returns.
    m_salvando = true;
    emit salvandoChanged();
    enviar();
}

QCoro::Task<> PersistePageLogica::enviar()
{
    // The form may be destroyed during the wait. This pointer lives in the coroutine's own frame
    // and turns null in that case, so it must be checked before any member is touched.
    QPointer<PersistePageLogica> vivo(this);
    auto tarefa = postar(*ConexaoServidor::daSessao());
    const auto desfecho = co_await std::move(tarefa);
    if (!vivo) {
        // Nothing is left on screen to tell; the log says how it ended, never "done" for a failure.
        qCInfo(logTela) << "resposta de um lançamento cujo formulário já fechou:"
                        << (desfecho.temValor()      ? "aceito"
                            : desfecho.foiRecusado() ? "recusado"
                                                     : "falhou");
        co_return;
    }
    concluirEnvio(desfecho);
}

void PersistePageLogica::concluirEnvio(const DesfechoLancamento& desfecho)
{
    // Cleared before the outcome is announced, so that a handler which posts again at once is not
    // turned away by the guard in executarSalvamento.
    m_salvando = false;
    emit salvandoChanged();
    // The order matters: falha() is read once a value and a refusal are both ruled out.
    if (desfecho.temValor()) {
        emit concluido();
    } else if (desfecho.foiRecusado()) {
        emit avisarErro(MensagemFalha::lancamentoRecusado());
    } else if (desfecho.falha().motivo == MotivoFalha::SessaoEncerrada) {
        // Offered again once, after the login the window opens now, and sent only on the user's word.
        connect(
            Sessao::instancia(), &Sessao::sessaoRetomada, this,
            [this] { emit oferecerReenvio(MensagemFalha::reenvioAposLogin()); }, Qt::SingleShotConnection);
    } else if (MensagemFalha::lancamentoAceito(desfecho.falha().motivo)) {
        // The server took the movement; only its answer was unreadable (the service logged it).
        emit concluido();
    } else {
        emit avisarErro(MensagemFalha::lancamento(desfecho.falha()));
    }
}

bool PersistePageLogica::avisarUsuarioFormAlterado()
{
    if (!m_formAlterado)
        return true;
    // The question is only raised here; the false returned keeps the screen open until the user
    // has answered.
    emit perguntarSaida();
    return false;
}

void PersistePageLogica::tratarLeitura(const QString& codigo)
{
    const auto recusar = [this](const QString& m) { emit leituraConcluida(false, m); };
    // Both paths report a read that did not count: an unreadable code through the callback, a
    // readable one as having no use in this form.
    if (const auto lido = LeituraTela::interpretar(codigo, recusar))
        recusar(MensagemLeitura::semUso(*lido));
}
