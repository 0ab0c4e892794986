#pragma once
// One fuzz target per list record: the list decoder over the fuzzer's bytes, read whole and in small
// windows (which must give the same records or the same failure), and each accepted record's numbers
// against the second reader's.
#include "conferencia.h"
#include "service/decodificacao_json.h"

template <typename Modelo, typename Conferir>
int conferirLista(const uint8_t* dados, size_t tamanho, Conferir conferirRegistro)
{
    const auto utf8 = Conferencia::corpoUtf8(dados, tamanho);
    if (!utf8)
        return 0;
    const auto resultado = decodificarLista<Modelo>(*utf8, nullptr, utf8->size());
    // Windows this small cut between nearly every two elements the fuzzer writes.
    const auto emJanelas = decodificarLista<Modelo>(*utf8, nullptr, 48);
    if (emJanelas.temValor() != resultado.temValor())
        Conferencia::divergencia("em janelas, a lista é lida ou recusada de outro modo");
    if (!resultado.temValor()) {
        if (emJanelas.falha().mensagem != resultado.falha().mensagem)
            Conferencia::divergencia("em janelas, outra falha");
        Conferencia::conferirRecusa(resultado.falha(), *utf8);
        return 0;
    }
    if (emJanelas.valor() != resultado.valor())
        Conferencia::divergencia("em janelas, outros registros");
    const auto outra = Conferencia::segundaDecodificacao(*utf8);
    if (!outra)
        return 0;
    if (!outra->is_array() || outra->size() != size_t(resultado.valor().size()))
        Conferencia::divergencia("tamanho da lista");
    for (qsizetype i = 0; i < resultado.valor().size(); ++i)
        conferirRegistro(resultado.valor()[i], (*outra)[size_t(i)]);
    return 0;
}
