#pragma once
// One fuzz target per list record: the list decoder over the fuzzer's bytes, and each accepted
// record's numbers against the second reader's.
#include "conferencia.h"
#include "service/leitura_json.h"

template <typename Modelo, typename Conferir>
int conferirLista(const uint8_t* dados, size_t tamanho, Conferir conferirRegistro)
{
    const auto utf8 = Conferencia::corpoUtf8(dados, tamanho);
    if (!utf8)
        return 0;
    const auto resultado = decodificarLista<Modelo>(*utf8);
    if (!resultado.temValor())
        return 0;
    const auto outra = Conferencia::segundaLeitura(*utf8);
    if (!outra)
        return 0;
    if (!outra->is_array() || outra->size() != size_t(resultado.valor().size()))
        Conferencia::divergencia("tamanho da lista");
    for (qsizetype i = 0; i < resultado.valor().size(); ++i)
        conferirRegistro(resultado.valor()[i], (*outra)[size_t(i)]);
    return 0;
}
