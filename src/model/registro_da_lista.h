#pragma once
#include "model/arena_de_textos.h"
#include "model/regras_campo.h"

#include <QDate>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>

// A record of a list answer. Its texts are positions in the arena of that answer, which it shares
// with every other record of the list; texto() makes a QString of one when something needs it.
//
// Each record declares its server keys once, in a table `static constexpr auto camposServidor()`: the key,
// the field it fills and the reading rule, in the order the server writes them. The list's decoder,
// the key list it looks for, the rules' order ("the first failing rule in record order") and the
// records' comparison all come from that table.
struct RegistroDaLista {
    ArenaCompartilhada textos;

    QString texto(TextoNaArena t) const { return textos ? textos->textoDe(t) : QString(); }
    std::optional<QString> textoOpcional(TextoNaArena t) const
    {
        return t.presente() ? std::optional(texto(t)) : std::nullopt;
    }
    // The text as UTF-8, without converting it (sorting, comparing).
    std::string_view utf8(TextoNaArena t) const { return textos ? textos->utf8De(t) : std::string_view(); }
};

// One server key of a record: its name, the field it fills and the rule it is read by.
template <typename Modelo, typename Tipo> struct CampoDoServidor {
    std::string_view chave;
    Tipo Modelo::*membro;
    RegraCampo regra;
};

// The entries of the tables, one per rule, each for the type of field its rule gives.
namespace Campo {
template <typename M>
constexpr CampoDoServidor<M, Opcional<qint64>> inteiroOuAusente(std::string_view chave,
                                                                Opcional<qint64> M::*m)
{
    return {chave, m, RegraCampo::InteiroOuAusente};
}
template <typename M>
constexpr CampoDoServidor<M, Opcional<qint64>> inteiroTruncado(std::string_view chave, Opcional<qint64> M::*m)
{
    return {chave, m, RegraCampo::InteiroTruncado};
}
template <typename M>
constexpr CampoDoServidor<M, Opcional<double>> realObrigatorio(std::string_view chave, Opcional<double> M::*m)
{
    return {chave, m, RegraCampo::RealObrigatorio};
}
template <typename M>
constexpr CampoDoServidor<M, TextoNaArena> textoOuVazio(std::string_view chave, TextoNaArena M::*m)
{
    return {chave, m, RegraCampo::TextoOuVazio};
}
template <typename M>
constexpr CampoDoServidor<M, TextoNaArena> textoOuAusente(std::string_view chave, TextoNaArena M::*m)
{
    return {chave, m, RegraCampo::TextoOuAusente};
}
template <typename M>
constexpr CampoDoServidor<M, Opcional<QDate>> dataOuAusente(std::string_view chave, Opcional<QDate> M::*m)
{
    return {chave, m, RegraCampo::DataOuAusente};
}
} // namespace Campo

// The server keys of a record, in the order of its table.
template <typename Modelo>
inline constexpr auto chavesServidor = std::apply(
    [](const auto&... campo) { return std::array<std::string_view, sizeof...(campo)>{campo.chave...}; },
    Modelo::camposServidor());

namespace RegistroDaListaDetalhe {
template <typename Modelo, typename Tipo> bool igual(const Modelo& a, const Modelo& b, Tipo Modelo::*membro)
{
    if constexpr (std::is_same_v<Tipo, TextoNaArena>)
        return (a.*membro).presente() == (b.*membro).presente() && a.utf8(a.*membro) == b.utf8(b.*membro);
    else
        return a.*membro == b.*membro;
}
} // namespace RegistroDaListaDetalhe

// Whether two records hold the same values in the fields of their table (texts by content).
template <typename Modelo> bool mesmosValores(const Modelo& a, const Modelo& b)
{
    return std::apply(
        [&](const auto&... campo) { return (RegistroDaListaDetalhe::igual(a, b, campo.membro) && ...); },
        Modelo::camposServidor());
}

// Sets a text of a record built or changed in code (a form, a test). The arena of a list is never
// written after it was read: a record gets an arena of its own first, with its texts copied.
template <typename Modelo>
void definirTexto(Modelo& registro, TextoNaArena Modelo::*campo, const std::optional<QString>& valor)
{
    if (!registro.textos || registro.textos->ref.loadRelaxed() > 1) {
        ArenaCompartilhada propria(new ArenaDeTextos);
        std::apply(
            [&](const auto&... c) {
                const auto copiar = [&](auto membro) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(registro.*membro)>,
                                                 TextoNaArena>)
                        if ((registro.*membro).presente())
                            registro.*membro = propria->guardar(registro.utf8(registro.*membro));
                };
                (copiar(c.membro), ...);
            },
            Modelo::camposServidor());
        registro.textos = propria;
    }
    registro.*campo = valor ? registro.textos->guardar(valor->toStdString()) : TextoNaArena{};
}
