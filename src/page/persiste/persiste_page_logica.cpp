#include "page/persiste/persiste_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/sessao.h"
#include "leitor/leitura_tela.h"
#include "leitor/mensagem_leitura.h"
#include "page/fila/formulario_guardado.h"
#include "page/mensagem_falha.h"
#include "service/conexao_servidor.h"
#include "service/envio_lancamento.h"
#include "service/fila_lancamentos.h"

#include <QPointer>

PersistePageLogica::PersistePageLogica(QObject* pai) : LogicaConectada(pai)
{
    // A new login over the form may bring other rights.
    connect(Sessao::instancia(), &Sessao::valoresChanged, this, &PersistePageLogica::direitoChanged);
}

QString PersistePageLogica::semDireito() const
{
    return Sessao::direitos().motivoSemLancamento(areaLancamento());
}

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
    if (const QString motivo = semDireito(); !motivo.isEmpty()) {
        emit informar(motivo);
        return;
    }
    if (const auto mensagem = verificar()) {
        emit informar(*mensagem);
        return;
    }
    if (!camposValidos || !validarProprios()) {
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
    // The same movement after a failure keeps its key: the server may have booked the first attempt.
    const Lancamento atual = lancamento();
    if (!m_chave || m_ultimo != atual)
        m_chave = QUuid::createUuid();
    m_ultimo = atual;
    m_podeGuardar = false;
    m_salvando = true;
    emit envioChanged();
    emit salvandoChanged();
    enviar();
}

QCoro::Task<> PersistePageLogica::enviar()
{
    QPointer<PersistePageLogica> vivo(this);
    auto conexao = conexaoDaTela();
    const bool comSessao = conexao->temSessao();
    // Made now, while the form is there: should it close before the fate is known, the posting still
    // goes to the outbox with its key rather than being lost.
    const LancamentoGuardado paraGuardar = montarGuardado();
    const qint64 guardadoAberto = m_guardado;
    const quint64 filaDoEnvio = FilaLancamentos::instancia()->geracao();
    auto tarefa = EnvioLancamento::enviar(conexao, *m_ultimo, *m_chave, [vivo](int tentativa) {
        if (vivo)
            vivo->mostrarTentativa(tentativa);
    });
    const auto desfecho = co_await std::move(tarefa);
    if (!vivo) {
        guardarAposFechar(desfecho, comSessao, paraGuardar, guardadoAberto, filaDoEnvio);
        co_return;
    }
    concluirEnvio(desfecho, comSessao);
}

void PersistePageLogica::concluirEnvio(const DesfechoLancamento& desfecho, bool comSessao)
{
    m_salvando = false;
    m_tentativa = 0;
    m_comSessao = comSessao;
    emit salvandoChanged();
    const bool emAberto = comSessao && EnvioLancamento::destinoEmAberto(desfecho);
    if (EnvioLancamento::registrado(desfecho)) {
        // Taken; when only its answer was unreadable, the service logged it.
        esquecerChave();
        soltarGuardado();
        emit envioChanged();
        emit concluido();
    } else if (desfecho.foiRecusado() && !emAberto) {
        esquecerChave();
        emit envioChanged();
        emit avisarErro(MensagemFalha::lancamentoRecusado(desfecho.recusa()));
    } else if (desfecho.falhou() && desfecho.falha().motivo == MotivoFalha::SessaoEncerrada) {
        // Offered again once, after the login the window opens now, and sent only on the user's word.
        emit envioChanged();
        connect(
            Sessao::instancia(), &Sessao::sessaoRetomada, this,
            [this] { emit oferecerReenvio(MensagemFalha::reenvioAposLogin()); }, Qt::SingleShotConnection);
    } else {
        // Kept only where it cannot be booked twice: with its key, or certainly never sent.
        const bool naoSaiu = !comSessao && desfecho.falhou() && desfecho.falha().naoSaiu;
        m_podeGuardar = FilaLancamentos::instancia()->aberta() && (emAberto || naoSaiu);
        emit envioChanged();
        emit avisarErro(emAberto ? MensagemFalha::lancamentoSemConfirmacao(desfecho)
                                 : MensagemFalha::lancamento(desfecho.falha()));
    }
}

void PersistePageLogica::mostrarTentativa(int tentativa)
{
    m_tentativa = tentativa;
    emit envioChanged();
}

QString PersistePageLogica::textoEnvio() const
{
    if (!m_salvando || m_tentativa < 2)
        return {};
    return u"Sem resposta do servidor. Tentando de novo (%1 de %2)…"_qs.arg(m_tentativa)
        .arg(EnvioLancamento::pausas().tentativas);
}

QString PersistePageLogica::avisoGuarda() const
{
    if (!m_podeGuardar || m_comSessao)
        return {};
    return u"Guardado, ele será enviado como um novo lançamento quando o servidor responder."_qs;
}

void PersistePageLogica::esquecerChave()
{
    m_chave.reset();
    m_ultimo.reset();
}

void PersistePageLogica::guardarAposFechar(const DesfechoLancamento& desfecho, bool comSessao,
                                           const LancamentoGuardado& guardado, qint64 guardadoAberto,
                                           quint64 filaDoEnvio)
{
    FilaLancamentos* fila = FilaLancamentos::instancia();
    // Another user's (or no) outbox open since: this posting and its kept original belong to neither.
    const bool mesmaFila = fila->aberta() && fila->geracao() == filaDoEnvio;
    if (EnvioLancamento::registrado(desfecho) && mesmaFila && guardadoAberto > 0) {
        // Booked: the kept posting it corrected must not be sent or corrected again.
        fila->descartar(guardadoAberto);
    } else if (comSessao && EnvioLancamento::destinoEmAberto(desfecho) && mesmaFila) {
        // With its key it cannot be booked twice: the outbox sends it until the server answers. It
        // takes the place of the kept posting the form had been opened from, as "Guardar" would.
        if (fila->guardar(guardado)) {
            qCInfo(logTela) << "lançamento de um formulário já fechado, sem resposta do servidor: guardado"
                               " na fila";
            if (guardadoAberto > 0)
                fila->descartar(guardadoAberto);
        } else {
            qCWarning(logTela) << "lançamento de um formulário já fechado, sem resposta do servidor: não"
                                  " foi possível guardá-lo na fila";
        }
        return;
    }
    // Nothing is left on screen to tell; the log says how it ended, never "done" for a failure.
    qCInfo(logTela) << "resposta de um lançamento cujo formulário já fechou:"
                    << (EnvioLancamento::registrado(desfecho) ? "aceito"
                        : desfecho.foiRecusado()              ? "recusado"
                                                              : "falhou");
}

LancamentoGuardado PersistePageLogica::montarGuardado() const
{
    LancamentoGuardado guardado;
    guardado.lancamento = *m_ultimo;
    guardado.chave = *m_chave;
    guardado.resumo = resumo();
    guardado.formulario = FormularioGuardado::montar(m_rota, m_titulo, registroJson());
    return guardado;
}

void PersistePageLogica::guardarParaDepois()
{
    if (!m_podeGuardar || !m_ultimo || !m_chave)
        return;
    if (!FilaLancamentos::instancia()->guardar(montarGuardado())) {
        emit avisarErro(u"Não foi possível guardar o lançamento neste aparelho."_qs);
        return;
    }
    m_podeGuardar = false;
    esquecerChave();
    soltarGuardado();
    emit envioChanged();
    emit concluido();
}

void PersistePageLogica::setGuardado(qint64 ordem)
{
    if (ordem == m_guardado)
        return;
    m_guardado = ordem;
    if (ordem > 0) {
        if (const auto guardado = FilaLancamentos::instancia()->ler(ordem))
            preencher(guardado->lancamento.corpo);
        else
            qCWarning(logTela) << "lançamento guardado" << ordem << "não encontrado na fila";
    }
    emit guardadoChanged();
}

void PersistePageLogica::soltarGuardado()
{
    if (m_guardado > 0)
        FilaLancamentos::instancia()->descartar(m_guardado);
    m_guardado = 0;
    emit guardadoChanged();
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
