#pragma once
#include "model/leitor_campos.h"

#include <QStringList>
#include <array>
#include <optional>

// A material's stock balance as the stock lists give it (a movement posts as MovimentoEstoque).
struct EstoqueModel {
    std::optional<qint64> material;
    std::optional<double> estoque;
    std::optional<qint64> minimo;
    std::optional<qint64> maximo;
    std::optional<QString> descricao;
    std::optional<QString> unidade;
    std::optional<QString> codextra;

    // The server's keys, in the order fromJson reads them.
    static constexpr std::array<std::string_view, 7> chavesServidor{
        "MATERIAL", "SALDO_CONTABIL", "SALDO_MIN", "SALDO_MAX", "DESC_COMPLETA", "UNIDADE", "COD_EXTRA"};

    // Reads the values of chavesServidor; on a broken rule leitor.erro() tells which.
    static EstoqueModel fromJson(LeitorCampos& leitor);

    // Filter columns of the stock lists: captions and the server field behind each.
    static const QStringList& colunas();
    static const QStringList& campos();

    bool operator==(const EstoqueModel&) const = default;
};

// Its fields (optional QString, QDate, numbers) hold no pointer into the record itself, so lists may
// move records by copying bytes when they grow.
Q_DECLARE_TYPEINFO(EstoqueModel, Q_RELOCATABLE_TYPE);
