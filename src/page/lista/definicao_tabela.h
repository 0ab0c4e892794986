#pragma once
// How a list screen lays out its records: the columns (what each shows, how it sorts, what the filter
// offers for it) and which rows are marked.
#include "model/arena_de_textos.h"
#include "model/opcional.h"
#include "page/lista/tabela_data_source.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

// A field of a record the filter dialog offers: its caption and the server key of the field. The
// dialog lists its fields in the order of the record's server table (`ordem` is the key's place there).
struct FiltroColuna {
    QString legenda; // empty: not offered
    QString campo;
    size_t ordem = 0;
};

// The filter entry of a field of `Modelo`, its server key found in the record's table by the member.
template <typename Modelo, typename Tipo> FiltroColuna filtroPor(QString legenda, Tipo Modelo::*membro)
{
    FiltroColuna filtro{std::move(legenda), {}, 0};
    size_t ordem = 0;
    bool achado = false;
    const auto comparar = [&](const auto& campo) {
        if constexpr (std::is_same_v<decltype(campo.membro), Tipo Modelo::*>) {
            if (!achado && campo.membro == membro) {
                filtro.campo = QString::fromUtf8(campo.chave.data(), qsizetype(campo.chave.size()));
                filtro.ordem = ordem;
                achado = true;
            }
        }
        ++ordem;
    };
    std::apply([&](const auto&... campo) { (comparar(campo), ...); }, Modelo::camposServidor());
    // A filter on a field the server does not send could never match: a fault of the column list.
    if (!achado)
        qFatal("filtro \"%s\" sobre um campo fora da tabela do servidor", qUtf8Printable(filtro.legenda));
    return filtro;
}

// One column of a list of `Modelo` records: what it shows, how it sorts and, optionally, what the
// filter dialog offers for it. Exactly one of the sort values is given: a number (absent sorts
// first), a text of the answer (valorUtf8) or a text made for the column (valorTexto), both compared
// by UTF-16 code units.
template <typename Modelo> struct ColunaTabela {
    DescricaoColuna descricao;
    std::function<QString(const Modelo&)> texto;
    std::function<std::optional<double>(const Modelo&)> valorNumero;
    std::function<QString(const Modelo&)> valorTexto;
    std::function<std::string_view(const Modelo&)> valorUtf8;
    FiltroColuna filtro = {};

    // The column, offered by the filter dialog as `legenda` on the server field of `membro`.
    template <typename Tipo> ColunaTabela filtrandoPor(QString legenda, Tipo Modelo::*membro) &&
    {
        filtro = filtroPor(std::move(legenda), membro);
        return std::move(*this);
    }
};

// A column of a text of the record, shown as it is and sorted without converting the texts.
template <typename Modelo>
ColunaTabela<Modelo> colunaTexto(DescricaoColuna descricao, TextoNaArena Modelo::*campo)
{
    return {std::move(descricao),
            [campo](const Modelo& r) { return r.texto(r.*campo); },
            {},
            {},
            [campo](const Modelo& r) { return r.utf8(r.*campo); }};
}

// A numeric column (right-aligned) sorted by a number.
template <typename Modelo>
ColunaTabela<Modelo> colunaNumero(DescricaoColuna descricao, std::function<QString(const Modelo&)> texto,
                                  std::function<std::optional<double>(const Modelo&)> valor)
{
    descricao.numerica = true;
    return {std::move(descricao), std::move(texto), std::move(valor), {}, {}};
}

// A numeric column of an optional whole number (a material's code): empty and sorted first when absent.
template <typename Modelo>
ColunaTabela<Modelo> colunaCodigo(DescricaoColuna descricao, Opcional<qint64> Modelo::*campo)
{
    return colunaNumero<Modelo>(
        std::move(descricao),
        [campo](const Modelo& r) { return r.*campo ? QString::number(*(r.*campo)) : QString(); },
        [campo](const Modelo& r) {
            return r.*campo ? std::optional<double>(double(*(r.*campo))) : std::nullopt;
        });
}

// What a scanned code is compared with in a list's records: their number and, when they have one,
// their extra code (see CodigoLido::comparar). A list without them finds no code.
template <typename Modelo> struct CodigoLeitura {
    Opcional<qint64> Modelo::*numero = nullptr;
    TextoNaArena Modelo::*extra = nullptr;
};

// The columns of a list screen, which rows are marked, what its filter dialog offers (the columns'
// filters and the fields filtered though not shown, semColuna, in server table order) and what a
// scanned code is compared with.
template <typename Modelo> struct DefinicaoTabela {
    QList<ColunaTabela<Modelo>> colunas;
    QList<DescricaoColuna> descricoes; // the descricao of each column, in order
    std::function<bool(const Modelo&)> marcada;
    FiltrosTabela filtros;
    CodigoLeitura<Modelo> codigo;

    static DefinicaoTabela criar(QList<ColunaTabela<Modelo>> colunas,
                                 std::function<bool(const Modelo&)> marcada,
                                 QList<FiltroColuna> semColuna = {}, CodigoLeitura<Modelo> codigo = {})
    {
        DefinicaoTabela d{std::move(colunas), {}, std::move(marcada), {}, codigo};
        QList<FiltroColuna> oferecidos;
        for (const auto& c : d.colunas) {
            d.descricoes.append(c.descricao);
            if (!c.filtro.legenda.isEmpty())
                oferecidos.append(c.filtro);
        }
        oferecidos.append(semColuna);
        std::stable_sort(oferecidos.begin(), oferecidos.end(),
                         [](const FiltroColuna& a, const FiltroColuna& b) { return a.ordem < b.ordem; });
        for (const auto& f : oferecidos) {
            d.filtros.legendas.append(f.legenda);
            d.filtros.campos.append(f.campo);
        }
        return d;
    }
};
