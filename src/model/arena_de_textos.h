#pragma once
#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

// Where a text of a list record lies in its arena: a position and a size in bytes, or absent.
struct TextoNaArena {
    static constexpr quint32 ausente = 0xFFFFFFFF;
    quint32 inicio = 0;
    quint32 tamanho = ausente;

    bool presente() const { return tamanho != ausente; }
};

// The texts of the records of one list answer, one after the other in UTF-8, as the server wrote
// them (escapes undone). The records keep numbers and positions in here, not QStrings: a list of
// 100 000 materials holds its texts in one block of the size of those texts, and a text becomes a
// QString only when something needs one (a cell drawn, a form filled). Shared by every record of
// the answer and by their copies, it goes with the last of them.
class ArenaDeTextos : public QSharedData {
public:
    ArenaDeTextos() = default;
    ArenaDeTextos(const ArenaDeTextos&) = delete;
    ArenaDeTextos& operator=(const ArenaDeTextos&) = delete;

    // A list's texts take less room than its answer: reserving that much (never touched beyond
    // what is written) spares growing the block while reading.
    void reservar(qsizetype tamanho);
    // Gives back the room reserved and not used (in place: the block is not copied).
    void ajustar();

    // `texto` must be valid UTF-8. Fails (absent) only past 4 GiB of texts.
    TextoNaArena guardar(std::string_view texto)
    {
        // Called for every text of a list: the copy is inline, only growing is not.
        if (texto.size() > capacidade - usados) [[unlikely]]
            crescer(texto.size());
        if (!texto.empty())
            std::memcpy(bytes.get() + usados, texto.data(), texto.size());
        const TextoNaArena guardado{quint32(usados), quint32(texto.size())};
        usados += texto.size();
        return guardado;
    }

    std::string_view utf8De(TextoNaArena texto) const
    {
        return texto.presente() ? std::string_view(bytes.get() + texto.inicio, texto.tamanho)
                                : std::string_view();
    }
    QString textoDe(TextoNaArena texto) const;

private:
    void crescer(size_t faltam);
    void realocar(size_t novaCapacidade);

    // A block of malloc, grown and shrunk by realloc, which moves large blocks by remapping their
    // pages instead of copying them.
    struct Liberar {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char[], Liberar> bytes;
    size_t usados = 0;
    size_t capacidade = 0;
};

using ArenaCompartilhada = QExplicitlySharedDataPointer<ArenaDeTextos>;
