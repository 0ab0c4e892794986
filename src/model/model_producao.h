#pragma once
#include "model/leitor_campos.h"

#include <QStringList>
#include <array>
#include <optional>

// A material in production as the production list gives it (a movement posts as MovimentoProducao).
struct ProducaoModel {
    std::optional<qint64> material;
    std::optional<double> producao;
    std::optional<QString> descricao;
    std::optional<QString> unidade;
    std::optional<QString> codextra;
    std::optional<QString> status;

    // The server's keys, in the order fromJson reads them.
    static constexpr std::array<std::string_view, 6> chavesServidor{
        "MATERIAL", "SALDO_PROD", "DESC_COMPLETA", "UNIDADE", "COD_EXTRA", "STATUS"};

    static ProducaoModel fromJson(LeitorCampos& leitor);

    // Filter columns of the production list: captions and the server field behind each.
    static const QStringList& colunas();
    static const QStringList& campos();

    bool operator==(const ProducaoModel&) const = default;
};

// Its fields (optional QString, QDate, numbers) hold no pointer into the record itself, so lists may
// move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(ProducaoModel, Q_RELOCATABLE_TYPE);
