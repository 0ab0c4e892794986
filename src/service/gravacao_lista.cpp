#include "service/gravacao_lista.h"

#include "infra/arquivo_privado.h"
#include "infra/categorias_log.h"

#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>

namespace {
// Small enough that the decoder, which gives pages back a window (256 KiB) at a time, finds them
// written; big enough that the calls cost nothing next to the copy.
constexpr qsizetype pedacoPorVez = 256 * 1024;

Q_GLOBAL_STATIC(QThreadPool, threadsDeGravacao)
} // namespace

QThreadPool& GravacaoLista::threads()
{
    // Two lists may be written at once: a reload that abandons a load does not wait for its writing.
    static const bool configurado = [] {
        threadsDeGravacao()->setMaxThreadCount(2);
        return true;
    }();
    Q_UNUSED(configurado);
    return *threadsDeGravacao();
}

GravacaoLista::GravacaoLista(ListaGuardada::Destino destino, QByteArray corpo, AbandonoCompartilhado abandono)
    : m_destino(std::move(destino)), m_corpo(std::move(corpo)), m_hora(QDateTime::currentDateTimeUtc()),
      m_abandono(std::move(abandono))
{
}

GravacaoLista::~GravacaoLista() = default;

std::shared_ptr<GravacaoLista> GravacaoLista::iniciar(ListaGuardada::Destino destino, QByteArray corpo,
                                                      AbandonoCompartilhado abandono)
{
    std::shared_ptr<GravacaoLista> gravacao(
        new GravacaoLista(std::move(destino), std::move(corpo), std::move(abandono)));
    threads().start([gravacao] { gravacao->gravar(); });
    return gravacao;
}

void GravacaoLista::concluirDecodificacao(bool decodificada)
{
    m_decodificada = decodificada;
    terminarParte();
}

void GravacaoLista::gravar()
{
    m_escrito = escrever();
    // Written or not, none of the answer is needed here any more.
    m_gravados.store(m_corpo.size(), std::memory_order_release);
    terminarParte();
}

bool GravacaoLista::escrever()
{
    m_arquivo = std::make_unique<QSaveFile>(m_destino.arquivo);
    // The new file is the one being written (QSaveFile's own, 0666 less the umask, until it takes the
    // kept one's place): the owner's only before a byte goes in.
    if (!m_arquivo->open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !m_arquivo->setPermissions(ArquivoPrivado::soDono) ||
        m_arquivo->write(ListaGuardada::cabecalho(m_destino, m_hora, m_corpo.size())) < 0) {
        qCWarning(logService).noquote()
            << "não foi possível guardar a lista em" << m_destino.arquivo << ":" << m_arquivo->errorString();
        return false;
    }
    for (qsizetype feitos = 0; feitos < m_corpo.size();) {
        if (m_abandono && m_abandono->abandonada())
            return false;
        const qsizetype parte = std::min(pedacoPorVez, m_corpo.size() - feitos);
        if (m_arquivo->write(m_corpo.constData() + feitos, parte) != parte) {
            qCWarning(logService).noquote() << "não foi possível guardar a lista em" << m_destino.arquivo
                                            << ":" << m_arquivo->errorString();
            return false;
        }
        feitos += parte;
        m_gravados.store(feitos, std::memory_order_release);
    }
    return true;
}

void GravacaoLista::terminarParte()
{
    if (m_partesPendentes.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The last one: the sync to disk never runs on the decoder's thread, whose list the screen awaits.
    auto eu = shared_from_this();
    threads().start([eu] { eu->concluir(); });
}

void GravacaoLista::concluir()
{
    m_corpo = QByteArray();
    if (!m_escrito || !m_decodificada) {
        qCDebug(logService).noquote()
            << "lista não guardada em" << m_destino.arquivo << "(resposta não lida, ou abandonada)";
        m_arquivo.reset(); // the kept answer stays as it was
        return;
    }
    if (!m_arquivo->commit())
        qCWarning(logService).noquote()
            << "não foi possível guardar a lista em" << m_destino.arquivo << ":" << m_arquivo->errorString();
}
