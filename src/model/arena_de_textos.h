#pragma once
#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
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
    // A list's texts take less room than its answer: reserving that much (never touched beyond
    // what is written) spares growing the block while reading.
    void reservar(qsizetype bytes) { utf8.reserve(bytes); }
    // Gives back the room reserved and not used.
    void ajustar() { utf8.squeeze(); }

    // `texto` must be valid UTF-8. Fails (absent) only past 4 GiB of texts.
    TextoNaArena guardar(std::string_view texto);

    std::string_view utf8De(TextoNaArena texto) const
    {
        return texto.presente() ? std::string_view(utf8.constData() + texto.inicio, texto.tamanho)
                                : std::string_view();
    }
    QString textoDe(TextoNaArena texto) const;

private:
    QByteArray utf8;
};

using ArenaCompartilhada = QExplicitlySharedDataPointer<ArenaDeTextos>;
