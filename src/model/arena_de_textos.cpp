#include "model/arena_de_textos.h"

#include "model/texto_do_servidor.h"

TextoNaArena ArenaDeTextos::guardar(std::string_view texto)
{
    const auto inicio = quint64(utf8.size());
    if (inicio + texto.size() >= TextoNaArena::ausente)
        qBadAlloc();
    utf8.append(texto.data(), qsizetype(texto.size()));
    return {quint32(inicio), quint32(texto.size())};
}

QString ArenaDeTextos::textoDe(TextoNaArena texto) const
{
    return texto.presente() ? textoDoServidor(utf8De(texto)) : QString();
}
