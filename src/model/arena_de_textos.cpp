/*
 * Sizes the arena's block and reads texts back as QStrings; every size change goes through
 * realocar, which keeps the stored bytes, so positions stay valid.
 */
#include "model/arena_de_textos.h"

#include "model/texto_do_servidor.h"

#include <algorithm>

void ArenaDeTextos::reservar(qsizetype tamanho)
{
    // Positions are 32 bits wide: no room past them is ever needed.
    const size_t desejada =
        std::min(size_t(std::max<qsizetype>(tamanho, 0)), size_t(TextoNaArena::ausente) - 1);
    if (desejada > capacidade)
        realocar(desejada);
}

void ArenaDeTextos::ajustar()
{
    if (usados < capacidade)
        realocar(usados);
}

void ArenaDeTextos::crescer(size_t faltam)
{
    if (quint64(usados) + faltam >= TextoNaArena::ausente)
        qBadAlloc();
    // At least doubles, so many small texts cause few reallocations: from 64 bytes with 60 used,
    // 10 more gives max(70, 192) = 192.
    realocar(std::min(std::max(usados + faltam, capacidade * 2 + 64), size_t(TextoNaArena::ausente) - 1));
}

void ArenaDeTextos::realocar(size_t novaCapacidade)
{
    if (novaCapacidade == 0) {
        bytes.reset();
        capacidade = 0;
        return;
    }
    // If realloc fails, `bytes` still owns the old block; once it succeeds the old pointer is dead
    // and must be released, not freed.
    char* novo = static_cast<char*>(std::realloc(bytes.get(), novaCapacidade));
    if (!novo)
        qBadAlloc();
    (void)bytes.release();
    bytes.reset(novo);
    capacidade = novaCapacidade;
}

QString ArenaDeTextos::textoDe(TextoNaArena texto) const
{
    return texto.presente() ? textoDoServidor(utf8De(texto)) : QString();
}
