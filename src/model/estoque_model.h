#pragma once
#include "model/registro_da_lista.h"

// A material's stock balance as the stock lists give it (a movement posts as MovimentoEstoque).
struct EstoqueModel : RegistroDaLista {
    Opcional<qint64> material;
    Opcional<double> estoque;
    Opcional<qint64> minimo;
    Opcional<qint64> maximo;
    TextoNaArena descricao;
    TextoNaArena unidade;
    TextoNaArena codextra;

    // The server's keys, the fields they fill and their rules, in the order the server writes them.
    static constexpr auto camposServidor()
    {
        using namespace Campo;
        using M = EstoqueModel;
        return std::tuple{
            inteiroOuAusente("MATERIAL", &M::material),   realObrigatorio("SALDO_CONTABIL", &M::estoque),
            inteiroTruncado("SALDO_MIN", &M::minimo),     inteiroTruncado("SALDO_MAX", &M::maximo),
            textoOuVazio("DESC_COMPLETA", &M::descricao), textoOuVazio("UNIDADE", &M::unidade),
            textoOuVazio("COD_EXTRA", &M::codextra)};
    }

    bool operator==(const EstoqueModel& outro) const { return mesmosValores(*this, outro); }
};

// Its fields (numbers, text positions, the shared arena) hold no pointer into the record itself, so
// lists may move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(EstoqueModel, Q_RELOCATABLE_TYPE);
