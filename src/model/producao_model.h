#pragma once
#include "model/registro_da_lista.h"

// A material in production as the production list gives it (a movement posts as MovimentoProducao).
struct ProducaoModel : RegistroDaLista {
    Opcional<qint64> material;
    Opcional<double> producao;
    TextoNaArena descricao;
    TextoNaArena unidade;
    TextoNaArena codextra;
    TextoNaArena status;

    // The server's keys, the fields they fill and their rules, in the order the server writes them.
    static constexpr auto camposServidor()
    {
        using namespace Campo;
        using M = ProducaoModel;
        return std::tuple{
            inteiroOuAusente("MATERIAL", &M::material),   realObrigatorio("SALDO_PROD", &M::producao),
            textoOuVazio("DESC_COMPLETA", &M::descricao), textoOuVazio("UNIDADE", &M::unidade),
            textoOuVazio("COD_EXTRA", &M::codextra),      textoOuVazio("STATUS", &M::status)};
    }

    bool operator==(const ProducaoModel& outro) const { return mesmosValores(*this, outro); }
};

// Its fields (numbers, text positions, the shared arena) hold no pointer into the record itself, so
// lists may move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(ProducaoModel, Q_RELOCATABLE_TYPE);
