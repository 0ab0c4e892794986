#pragma once
#include "service/abandono_carga.h"
#include "service/lista_guardada.h"

#include <QByteArray>
#include <QDateTime>
#include <atomic>
#include <memory>

class QSaveFile;
class QThreadPool;

// Writes a list's answer to its kept file (ListaGuardada) on a thread of its own while the same answer
// is decoded, so that neither the first page nor the window waits for the disk. The answer is held
// here, not copied: the decoder reads it in place and gives its pages back only once they are
// written (gravados), so that a big list never holds its answer twice. The kept file is replaced
// (QSaveFile: all or nothing) only when the whole answer was written and read as a list; otherwise
// the one kept before stays. Whoever of the two finishes last ends the writing, off the decoder's
// thread, and lets the answer go.
class GravacaoLista : public std::enable_shared_from_this<GravacaoLista> {
public:
    // Takes the answer over and starts writing it, stamped with the time now.
    static std::shared_ptr<GravacaoLista> iniciar(ListaGuardada::Destino destino, QByteArray corpo,
                                                  AbandonoCompartilhado abandono);
    ~GravacaoLista();

    // The answer, for the decoder.
    QByteArray& corpo() { return m_corpo; }
    // How many bytes of it, from its start, need not be kept for the writing any more.
    const std::atomic<qsizetype>& gravados() const { return m_gravados; }
    // The decoder is done: `decodificada` when the answer decoded as a list.
    void concluirDecodificacao(bool decodificada);

    // The writers' threads, apart from the decoders': a writer never waits for a decoder's thread.
    static QThreadPool& threads();

private:
    GravacaoLista(ListaGuardada::Destino destino, QByteArray corpo, AbandonoCompartilhado abandono);
    void gravar();
    bool escrever();
    void terminarParte();
    void concluir();

    ListaGuardada::Destino m_destino;
    QByteArray m_corpo;
    QDateTime m_hora;
    AbandonoCompartilhado m_abandono;
    std::unique_ptr<QSaveFile> m_arquivo;
    std::atomic<qsizetype> m_gravados{0};
    std::atomic<int> m_partesPendentes{2}; // the writing and the decoding
    std::atomic<bool> m_escrito{false};
    std::atomic<bool> m_decodificada{false};
};
