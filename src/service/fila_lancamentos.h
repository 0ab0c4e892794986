#pragma once
#include "service/lancamento_guardado.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class ConexaoServidor;
class FilaEmDisco;
class JanelaEnvio;
class QQmlEngine;
class QJSEngine;

// The outbox: postings kept on this device because the server could not be reached, sent through the
// connection it is opened with (the session's, which the login hands in). To a server with sessions each goes
// with its own key (and then goes again until the server answers), several at once (JanelaEnvio): the order
// they were kept in is kept for each thing they change, and the server books those that arrive together in
// one commit. To a server without sessions they go one at a time, in the order they were kept, each as a new
// posting, and one whose answer never came is set aside for the user (Incerto), since sending it again could
// book it twice. A posting the server refuses is never dropped: it is set aside with the server's reason
// until the user discards it or corrects it in its form. Nothing leaves the disk before its answer.
//
// When it sends: at login; as soon as any request of the session gets an answer (the server is back);
// and, while postings wait, on a gentle probe, which is the next posting itself, after a pause that
// doubles after each failed try (5 s up to 5 min). The probe costs a server nothing while it is away
// (a refused connection), and the answer of any request the user makes meanwhile starts the sending at
// once. The system's own view of the network (QNetworkInformation) is not used: in a warehouse's dead
// spot the device is often "online" while the server is not reachable, and the other way round.
//
// The counts on the line are kept in memory, counted from the file when it opens and moved with each
// change, so that keeping a posting costs its synced write and nothing more.
class FilaLancamentos : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int aguardando READ aguardando NOTIFY mudou)
    // Refused or uncertain: waiting for the user's decision.
    Q_PROPERTY(int separados READ separados NOTIFY mudou)
    // "N lançamentos aguardando envio"; empty when none waits.
    Q_PROPERTY(QString texto READ texto NOTIFY mudou)
    // "N lançamentos recusados pelo servidor", and those sent to a server without keys that never
    // answered ("N lançamentos sem confirmação do servidor"); empty when none.
    Q_PROPERTY(QString textoSeparados READ textoSeparados NOTIFY mudou)
    Q_PROPERTY(bool enviando READ enviando NOTIFY enviandoChanged)

public:
    // The pauses of the probe: the first one, doubled after each failed try up to the longest.
    struct Sondagem {
        std::chrono::milliseconds primeira{5000};
        std::chrono::milliseconds maior{300000};
    };
    static Sondagem& sondagem(); // tests shorten it

    static FilaLancamentos* instancia();
    static FilaLancamentos* create(QQmlEngine*, QJSEngine*);
    ~FilaLancamentos() override;

    // The outbox kept in that folder (the user's on that server, PastaLocal), sent through `conexao`,
    // then sending; false when its file cannot be opened (logged).
    bool abrir(const QString& pasta, std::shared_ptr<ConexaoServidor> conexao);
    void fechar();
    bool aberta() const { return m_disco != nullptr; }
    // Changes whenever another outbox (or none) is opened: what was read of one outbox holds for it only.
    quint64 geracao() const { return m_geracao; }

    int aguardando() const { return m_aguardando; }
    int separados() const { return m_recusados + m_incertos; }
    QString texto() const;
    QString textoSeparados() const;
    bool enviando() const { return m_enviando; }

    // Keeps a posting at the end of the line (on disk when this returns) and starts sending; false
    // when there is no outbox open or the file could not be written (logged).
    bool guardar(LancamentoGuardado lancamento);
    std::optional<LancamentoGuardado> ler(qint64 ordem) const;
    // The set-aside postings and the first `aguardando` of those waiting, in order.
    QList<LancamentoGuardado> listar(int aguardando) const;
    // The user gives a set-aside posting up (or replaced it by a corrected one). One waiting for its
    // turn stays: it may already be on its way.
    Q_INVOKABLE bool descartar(qint64 ordem);
    // Sends what waits, now (also what the probe would send later).
    Q_INVOKABLE void enviarAgora();

signals:
    void mudou();
    void enviandoChanged();

private:
    using Estado = LancamentoGuardado::Estado;
    // How many go at once to a server with sessions: as many as the connections Qt opens to one host.
    static constexpr int tamanhoJanela = 6;

    FilaLancamentos() = default;
    // To a server without sessions: one at a time.
    QCoro::Task<> enviarUmAUm();
    // To a server with sessions: fills the window, and again as each posting comes back.
    void encherJanela();
    QCoro::Task<> enviarNaJanela(LancamentoGuardado lancamento, std::shared_ptr<JanelaEnvio> janela);
    void terminarEnvio(quint64 geracao);
    // One posting; false when the sending must stop here (the server is away, the session ended).
    QCoro::Task<bool> enviarUm(LancamentoGuardado lancamento);
    void contar();
    // A posting moved from one state to another; none: it was not, or is no longer, on disk.
    void contarMudanca(std::optional<Estado> de, std::optional<Estado> para);
    int& contador(Estado estado);
    void setEnviando(bool enviando);
    void agendarSondagem();

    std::unique_ptr<FilaEmDisco> m_disco;
    std::shared_ptr<ConexaoServidor> m_conexao; // while an outbox is open
    quint64 m_geracao = 0;                      // changes whenever another outbox (or none) is open
    std::shared_ptr<JanelaEnvio> m_janela;      // the sending under way to a server with sessions
    int m_aguardando = 0;                       // waiting or on their way
    int m_recusados = 0;
    int m_incertos = 0;
    bool m_enviando = false;
    QTimer m_sonda;
    std::chrono::milliseconds m_proximaPausa{0};
    QMetaObject::Connection m_respostas;
};
