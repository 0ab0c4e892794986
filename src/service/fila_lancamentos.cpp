/*
 * Runs one user's outbox: postings are written to disk, sent one by one or through a window, and
 * removed, set aside or left waiting according to the answer. Each start goes through enviarAgora,
 * where m_enviando lets one run at a time; both ways of sending use enviarUm and end in
 * terminarEnvio, which sends again or sets the probe. The sending is made of coroutines that can
 * outlive the outbox they began with, so they compare the m_geracao they started under with the
 * current one before touching m_disco again. The counts in memory move only after the disk has
 * accepted the change.
 */
#include "service/fila_lancamentos.h"

#include "infra/categorias_log.h"
#include "service/conexao_servidor.h"
#include "service/envio_lancamento.h"
#include "service/fila_em_disco.h"
#include "service/janela_envio.h"

#include <QJSEngine>

namespace {
const QString motivoSemConfirmacao =
    u"O servidor não respondeu depois de receber o lançamento, que pode ter sido registrado. Confira a lista "
    "antes de enviá-lo de novo."_qs;
const QString recusaSemMotivo = u"O servidor recusou o lançamento."_qs;

QString contagem(int n, const QString& um, const QString& varios)
{
    return n == 0 ? QString() : n == 1 ? um : varios.arg(n);
}
} // namespace

FilaLancamentos::Sondagem& FilaLancamentos::sondagem()
{
    static Sondagem valores;
    return valores;
}

FilaLancamentos* FilaLancamentos::instancia()
{
    // The constructor is defaulted, so the timer is set up here, once, on the first call.
    static FilaLancamentos* const unica = [] {
        auto* fila = new FilaLancamentos;
        fila->m_sonda.setSingleShot(true);
        connect(&fila->m_sonda, &QTimer::timeout, fila, &FilaLancamentos::enviarAgora);
        return fila;
    }();
    return unica;
}

FilaLancamentos* FilaLancamentos::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine could take the singleton for its own and delete it while C++
    // still uses it.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

// Defined here because the unique_ptr needs the complete FilaEmDisco to delete it; the header only
// declares that class.
FilaLancamentos::~FilaLancamentos() = default;

bool FilaLancamentos::abrir(const QString& pasta, std::shared_ptr<ConexaoServidor> conexao)
{
    // The previous outbox closes first, so a failed opening leaves none open rather than the old
    // one.
    fechar();
    auto disco = std::make_unique<FilaEmDisco>(pasta);
    if (!disco->aberta())
        return false;
    m_disco = std::move(disco);
    m_conexao = std::move(conexao);
    ++m_geracao;
    // Any answer of this connection says that the server is back.
    m_respostas = connect(m_conexao.get(), &ConexaoServidor::respondeu, this, [this] {
        if (m_aguardando > 0 && !m_enviando)
            enviarAgora();
    });
    m_proximaPausa = sondagem().primeira;
    contar();
    // Does nothing if a posting of the previous outbox is still awaiting its answer; terminarEnvio
    // then starts this one.
    enviarAgora();
    return true;
}

void FilaLancamentos::fechar()
{
    m_sonda.stop();
    disconnect(m_respostas);
    if (!m_disco)
        return;
    m_disco.reset();
    m_conexao.reset();
    // Tells the coroutines still waiting that their outbox is gone. They are not cancelled:
    // m_enviando stays true until the last one returns.
    ++m_geracao;
    contar();
}

QString FilaLancamentos::texto() const
{
    return contagem(m_aguardando, u"1 lançamento aguardando envio"_qs, u"%1 lançamentos aguardando envio"_qs);
}

QString FilaLancamentos::textoSeparados() const
{
    QStringList partes{contagem(m_recusados, u"1 lançamento recusado pelo servidor"_qs,
                                u"%1 lançamentos recusados pelo servidor"_qs),
                       contagem(m_incertos, u"1 lançamento sem confirmação do servidor"_qs,
                                u"%1 lançamentos sem confirmação do servidor"_qs)};
    // An empty count would leave a stray separator: with 0 refused and 2 uncertain, only the
    // uncertain text remains.
    partes.removeAll(QString());
    return partes.join(u" · "_qs);
}

bool FilaLancamentos::guardar(LancamentoGuardado lancamento)
{
    if (!m_disco) {
        qCWarning(logFila) << "lançamento não guardado: nenhuma fila aberta";
        return false;
    }
    if (!lancamento.guardadoEm.isValid())
        lancamento.guardadoEm = QDateTime::currentDateTime();
    // The disk comes first: if the write fails, neither the count nor the probe changes.
    const auto ordem = m_disco->guardar(lancamento);
    if (!ordem)
        return false;
    qCDebug(logFila).noquote() << "lançamento" << *ordem << "guardado:" << lancamento.lancamento.caminho;
    contarMudanca(std::nullopt, Estado::Aguardando);
    // The server was just out of reach: the probe tries it again in a moment, not now.
    if (!m_enviando && !m_sonda.isActive())
        agendarSondagem();
    return true;
}

std::optional<LancamentoGuardado> FilaLancamentos::ler(qint64 ordem) const
{
    return m_disco ? m_disco->ler(ordem) : std::nullopt;
}

QList<LancamentoGuardado> FilaLancamentos::listar(int aguardando) const
{
    return m_disco ? m_disco->listar(aguardando) : QList<LancamentoGuardado>();
}

bool FilaLancamentos::descartar(qint64 ordem)
{
    const auto lancamento = ler(ordem);
    if (!lancamento || (lancamento->estado != Estado::Recusado && lancamento->estado != Estado::Incerto))
        return false;
    // Removed with the default synced commit, so that a posting the user gave up does not return
    // after a power cut.
    if (!m_disco->remover(ordem))
        return false;
    qCInfo(logFila) << "lançamento" << ordem << "descartado pelo usuário";
    contarMudanca(lancamento->estado, std::nullopt);
    return true;
}

void FilaLancamentos::enviarAgora()
{
    m_sonda.stop();
    if (!m_disco || m_enviando)
        return;
    setEnviando(true);
    if (m_conexao->temSessao()) {
        m_janela = std::make_shared<JanelaEnvio>(tamanhoJanela, m_geracao);
        encherJanela();
    } else {
        enviarUmAUm();
    }
}

// The generation is checked before each read because closing the outbox resets m_disco. A booked
// or refused posting has left the line, so proximo() gives the one after it; a false from enviarUm
// ends the run with the rest still waiting.
QCoro::Task<> FilaLancamentos::enviarUmAUm()
{
    const quint64 geracao = m_geracao;
    bool seguir = true;
    while (seguir && geracao == m_geracao) {
        auto proximo = m_disco->proximo();
        if (!proximo)
            break;
        auto envio = enviarUm(std::move(*proximo));
        seguir = co_await std::move(envio);
    }
    terminarEnvio(geracao);
}

// Reads from disk only as many postings as the window has room for, starting after the last one
// read, and sends what the window releases. Called again as each posting comes back.
void FilaLancamentos::encherJanela()
{
    // A copy of its own, since m_janela is reset below while the window is still needed.
    const auto janela = m_janela;
    while (!janela->parada() && janela->geracao() == m_geracao) {
        if (const int vagas = janela->vagasLeitura(); vagas > 0)
            janela->acrescentar(m_disco->aguardandoApos(janela->ultimaLida(), vagas));
        auto proximo = janela->proximo();
        if (!proximo)
            break;
        enviarNaJanela(std::move(*proximo), janela);
    }
    // The run ends when nothing is in flight. An enviarNaJanela that finishes without suspending
    // calls this method from inside the loop above; comparing with m_janela keeps the outer call
    // from ending the same run twice.
    if (janela->emVoo() == 0 && m_janela == janela) {
        m_janela.reset();
        terminarEnvio(janela->geracao());
    }
}

QCoro::Task<> FilaLancamentos::enviarNaJanela(LancamentoGuardado l, std::shared_ptr<JanelaEnvio> janela)
{
    auto envio = enviarUm(l);
    if (!co_await std::move(envio))
        janela->parar(); // those on their way still come back; nothing more goes
    janela->voltou(l);
    encherJanela();
}

void FilaLancamentos::terminarEnvio(quint64 geracao)
{
    // Must come before enviarAgora, which returns at once while m_enviando is true.
    setEnviando(false);
    // Another outbox opened meanwhile (a new login) found this one busy: its turn is now.
    if (geracao != m_geracao)
        enviarAgora();
    else if (m_aguardando > 0)
        agendarSondagem();
}

// Returns true when the posting is settled, booked or refused for good, and the next may go; false
// when it stays waiting, became uncertain or its outbox was closed.
QCoro::Task<bool> FilaLancamentos::enviarUm(LancamentoGuardado l)
{
    const quint64 geracao = m_geracao;
    // Kept for the attempt: the outbox may be closed, or another opened, before its answer.
    const auto conexao = m_conexao;
    // Decided once, before the wait: the session may end meanwhile, and the answer must be judged
    // by how the posting was sent.
    const bool comChave = conexao->temSessao();
    // Without a key, the posting's departure is on disk first: if the program ends before the answer,
    // it is set aside for the user instead of going blindly again.
    if (!comChave && !m_disco->marcar(l.ordem, Estado::Enviando))
        co_return false;
    auto envio = EnvioLancamento::enviarUmaVez(conexao, l.lancamento,
                                               comChave ? std::optional(l.chave) : std::nullopt);
    const auto desfecho = co_await std::move(envio);
    // Must precede any use of m_disco, which may now be null or another user's file, where the
    // same ordem could be a different posting.
    if (geracao != m_geracao)
        co_return false; // another user's outbox is open now; this one's file is closed
    if (EnvioLancamento::registrado(desfecho)) {
        // With its key, a posting that comes back after a power cut only gets the kept answer.
        if (m_disco->remover(l.ordem, !comChave))
            contarMudanca(Estado::Aguardando, std::nullopt);
        // Only a booked posting brings the pause back to the shortest; a refusal leaves it as it
        // is.
        m_proximaPausa = sondagem().primeira;
        co_return true;
    }
    // A passing refusal is not set aside: it falls through to the end, stays waiting and stops the
    // run.
    if (desfecho.foiRecusado() && !desfecho.recusa().passageira) {
        const QString motivo =
            desfecho.recusa().motivo.isEmpty() ? recusaSemMotivo : desfecho.recusa().motivo;
        qCWarning(logFila).noquote() << "lançamento" << l.ordem << "recusado pelo servidor:" << motivo;
        if (m_disco->marcar(l.ordem, Estado::Recusado, motivo))
            contarMudanca(Estado::Aguardando, Estado::Recusado);
        co_return true;
    }
    // True only when sent without a key, with no refusal, and when the failure neither proves that
    // the request never left nor is an ended session. The refusal is tested first, so falha() is
    // read only when there is none.
    const bool podeTerSidoRegistrado = !comChave && !desfecho.foiRecusado() &&
                                       !EnvioLancamento::certamenteNaoSaiu(desfecho) &&
                                       desfecho.falha().motivo != MotivoFalha::SessaoEncerrada;
    if (podeTerSidoRegistrado) {
        qCWarning(logFila) << "lançamento" << l.ordem << "sem resposta de um servidor sem chaves: separado";
        if (m_disco->marcar(l.ordem, Estado::Incerto, motivoSemConfirmacao))
            contarMudanca(Estado::Aguardando, Estado::Incerto);
    } else if (!comChave) {
        // Undoes the Enviando written before the attempt; left there, the next opening would set
        // the posting aside as uncertain. The counts stay, since both states share one counter.
        m_disco->marcar(l.ordem, Estado::Aguardando);
    }
    // The server is away (or the session ended: the next login sends again).
    co_return false;
}

void FilaLancamentos::contar()
{
    // Postings on their way count as waiting, matching contador.
    m_aguardando = m_disco ? m_disco->contar(Estado::Aguardando) + m_disco->contar(Estado::Enviando) : 0;
    m_recusados = m_disco ? m_disco->contar(Estado::Recusado) : 0;
    m_incertos = m_disco ? m_disco->contar(Estado::Incerto) : 0;
    emit mudou();
}

int& FilaLancamentos::contador(Estado estado)
{
    switch (estado) {
    case Estado::Recusado:
        return m_recusados;
    case Estado::Incerto:
        return m_incertos;
    case Estado::Aguardando:
    case Estado::Enviando:
        break;
    }
    return m_aguardando;
}

// Signals once, after both counters moved, so no reader sees the posting missing: with 3 waiting
// and 0 refused, a refusal shows 2 and 1.
void FilaLancamentos::contarMudanca(std::optional<Estado> de, std::optional<Estado> para)
{
    if (de)
        --contador(*de);
    if (para)
        ++contador(*para);
    emit mudou();
}

void FilaLancamentos::setEnviando(bool enviando)
{
    if (enviando == m_enviando)
        return;
    m_enviando = enviando;
    emit enviandoChanged();
}

// Uses the current pause, then doubles it for next time: with the default values 5, 10, 20, 40,
// 80, 160 and then 300 s, since 320 is over the limit.
void FilaLancamentos::agendarSondagem()
{
    m_sonda.start(m_proximaPausa);
    m_proximaPausa = std::min(m_proximaPausa * 2, sondagem().maior);
}
