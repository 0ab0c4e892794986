#pragma once
#include "model/registro_da_lista.h"
#include "model/regras_campo.h"
#include "model/valor_json.h"

#include <QString>
#include <array>
#include <bit>
#include <optional>
#include <utility>

// Reads the objects of a list answer into records of `Modelo`, driven by its camposServidor() table.
// Each value goes straight into its field: integers, short reals and texts by the parser's own calls,
// anything else (null, a missing key, a wrong type, a long number) through the general rules of
// RegrasCampo. A broken rule does not stop the object, which is read to its end; erro() then tells
// the first broken rule in the table's order, whatever order the keys came in.
template <typename Modelo> class LeitorRegistro {
public:
    explicit LeitorRegistro(ArenaDeTextos& textos) : arena(textos) {}

    // A simdjson error when the object is no valid JSON (its values lie at level `profundidade`).
    simdjson::error_code ler(simdjson::ondemand::object objeto, Modelo& registro, int profundidade)
    {
        lidos = 0;
        quebradas = 0;
        constexpr auto porPosicao = std::make_index_sequence<quantos>();
        const auto erro =
            percorrerObjetoJson(objeto, chavesServidor<Modelo>, profundidade,
                                [&](size_t posicao, simdjson::ondemand::value valor) {
                                    return lerNaPosicao(posicao, valor, registro, profundidade, porPosicao);
                                });
        if (erro)
            return erro;
        if (lidos != todos)
            completarAusentes(registro, porPosicao);
        return simdjson::SUCCESS;
    }

    bool falhou() const { return quebradas != 0; }
    // "campo KEY: rule" for the first broken rule in the table's order.
    QString erro() const
    {
        const auto posicao = size_t(std::countr_zero(quebradas));
        const std::string_view chave = chavesServidor<Modelo>[posicao];
        return u"campo %1: %2"_qs.arg(QLatin1StringView(chave.data(), qsizetype(chave.size())),
                                      QString::fromUtf8(motivos[posicao]));
    }

private:
    static constexpr auto campos = Modelo::camposServidor();
    static constexpr size_t quantos = std::tuple_size_v<decltype(campos)>;
    static_assert(quantos <= 32, "the fields are counted in 32-bit masks");
    static constexpr quint32 todos = quint32((quint64(1) << quantos) - 1);

    template <size_t... P>
    simdjson::error_code lerNaPosicao(size_t posicao, simdjson::ondemand::value valor, Modelo& registro,
                                      int profundidade, std::index_sequence<P...>)
    {
        simdjson::error_code erro = simdjson::SUCCESS;
        // Only the field at `posicao` is read; the fold stops at it.
        (void)((posicao == P && (erro = lerCampo<P>(valor, registro, profundidade), true)) || ...);
        return erro;
    }

    template <size_t P>
    [[gnu::always_inline]] simdjson::error_code lerCampo(simdjson::ondemand::value valor, Modelo& registro,
                                                         int profundidade)
    {
        constexpr auto campo = std::get<P>(campos);
        constexpr RegraCampo regra = campo.regra;
        auto& destino = registro.*(campo.membro);
        lidos |= quint32(1) << P;
        if constexpr (regra == RegraCampo::InteiroOuAusente || regra == RegraCampo::InteiroTruncado) {
            int64_t inteiro = 0;
            if (valor.get_int64().get(inteiro) == simdjson::SUCCESS)
                return anotar(P, RegrasCampo::inteiroNoAlcance(inteiro, destino));
        }
        if constexpr (regra == RegraCampo::InteiroTruncado || regra == RegraCampo::RealObrigatorio) {
            double real = 0;
            if (realCurto(valor, real)) {
                ValorJson lido;
                lido.tipo = ValorJson::Tipo::Real;
                lido.real = real;
                return anotar(P, RegrasCampo::aplicar(regra, lido, arena, destino));
            }
        }
        if constexpr (regra == RegraCampo::TextoOuVazio || regra == RegraCampo::TextoOuAusente) {
            std::string_view texto;
            const auto erro = lerTextoJson(valor, texto);
            if (erro != simdjson::INCORRECT_TYPE) {
                if (!erro)
                    destino = arena.guardar(texto);
                return erro ? erro : anotar(P, nullptr);
            }
        }
        // Nothing consumed so far. Null, then anything else, as the general rules see it.
        ValorJson lido;
        bool nulo = false;
        if (valor.is_null().get(nulo) == simdjson::SUCCESS && nulo)
            lido.tipo = ValorJson::Tipo::Nulo;
        else if (auto erro = lerValorJson(valor, lido, profundidade))
            return erro;
        return anotar(P, RegrasCampo::aplicar(regra, lido, arena, destino));
    }

    // A real of at most 19 characters, which simdjson's own reading gives exactly; longer ones go
    // through the exact general reading. Consumes the value only when it reads one.
    [[gnu::always_inline]] static bool realCurto(simdjson::ondemand::value& valor, double& real)
    {
        return valor.raw_json_token().size() <= maiorRealDecodificadoExato &&
               valor.get_double().get(real) == simdjson::SUCCESS;
    }

    // The keys the object did not hold, as the rules see a missing key.
    template <size_t... P> void completarAusentes(Modelo& registro, std::index_sequence<P...>)
    {
        const ValorJson ausente;
        const auto completar = [&](size_t posicao, auto campo) {
            if (!(lidos & (quint32(1) << posicao)))
                anotar(posicao, RegrasCampo::aplicar(campo.regra, ausente, arena, registro.*(campo.membro)));
        };
        (completar(P, std::get<P>(campos)), ...);
    }

    // The last value of a repeated key is the one that counts, broken or not.
    simdjson::error_code anotar(size_t posicao, const char* motivo)
    {
        const quint32 bit = quint32(1) << posicao;
        if (motivo) [[unlikely]] {
            quebradas |= bit;
            motivos[posicao] = motivo;
        } else {
            quebradas &= ~bit;
        }
        return simdjson::SUCCESS;
    }

    ArenaDeTextos& arena;
    quint32 lidos = 0;
    quint32 quebradas = 0;
    std::array<const char*, quantos> motivos{};
};
