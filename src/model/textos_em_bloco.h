#pragma once
#include <QString>
#include <QStringDecoder>
#include <string_view>

// The texts of a list read from the server, converted to UTF-16 into a few large shared blocks
// instead of one heap block per text. Each text is an ordinary QString whose data lies inside a
// block and holds a reference to it (Qt's array data may start anywhere inside its allocation),
// so records copy, compare and change their texts as usual: changing one detaches it as any
// shared QString does, and a block is freed with the last text that points into it.
// For 100 000 materials this spares about 180 000 allocations and their headers while reading.
class TextosEmBloco {
public:
    TextosEmBloco();
    TextosEmBloco(const TextosEmBloco&) = delete;
    TextosEmBloco& operator=(const TextosEmBloco&) = delete;
    ~TextosEmBloco() { soltarBloco(); }

    // `utf8` must be valid UTF-8 (simdjson checks the whole answer before it is read).
    QString obter(std::string_view utf8);

private:
    using Dados = QTypedArrayData<char16_t>;
    void soltarBloco();

    QStringDecoder decodificador;
    Dados* bloco = nullptr;
    char16_t* livre = nullptr;
    qsizetype restante = 0;
};
