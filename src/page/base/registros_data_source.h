#pragma once
#include "model/arena_de_textos.h"
#include "page/base/ordenacao_registros.h"
#include "page/base/tabela_data_source.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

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

// The columns of a list screen, which rows are marked and what its filter dialog offers: the
// columns' filters and the fields filtered though not shown (semColuna), in server table order.
template <typename Modelo> struct DefinicaoTabela {
    QList<ColunaTabela<Modelo>> colunas;
    QList<DescricaoColuna> descricoes; // the descricao of each column, in order
    std::function<bool(const Modelo&)> marcada;
    FiltrosTabela filtros;

    static DefinicaoTabela criar(QList<ColunaTabela<Modelo>> colunas,
                                 std::function<bool(const Modelo&)> marcada,
                                 QList<FiltroColuna> semColuna = {})
    {
        DefinicaoTabela d{std::move(colunas), {}, std::move(marcada), {}};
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

// The row source over a list of `Modelo` records, laid out by a DefinicaoTabela (which must outlive
// it: the screens keep theirs in a static). A screen's own row source derives from this and says how
// a tapped record opens its form (detalharRegistro).
template <typename Modelo> class RegistrosDataSource : public TabelaDataSource {
public:
    RegistrosDataSource(const DefinicaoTabela<Modelo>& tabela, QList<Modelo> registros,
                        QObject* pai = nullptr)
        : TabelaDataSource(pai), definicao(tabela), m_lista(std::move(registros))
    {
        exibirPrimeiraPagina();
    }

    // The records in display order.
    const QList<Modelo>& lista() const { return m_lista; }

protected:
    int quantidadeRegistros() const override { return int(m_lista.size()); }
    const QList<DescricaoColuna>& descricaoColunas() const override { return definicao.descricoes; }
    QString textoCelula(int posicao, int coluna) const override
    {
        return definicao.colunas[coluna].texto(m_lista[posicao]);
    }
    bool registroMarcado(int posicao) const override
    {
        return definicao.marcada && definicao.marcada(m_lista[posicao]);
    }

    std::vector<int> ordenarRegistros(int coluna, bool crescente) override
    {
        const ColunaTabela<Modelo>& c = definicao.colunas[coluna];
        std::vector<int> ordem;
        if (c.valorNumero)
            ordem = OrdenacaoRegistros::porNumero(valores(c.valorNumero), crescente);
        else if (c.valorUtf8)
            ordem = OrdenacaoRegistros::porTextoUtf8(valores(c.valorUtf8), crescente);
        else if (c.valorTexto)
            ordem = OrdenacaoRegistros::porTexto(valores(c.valorTexto), crescente);
        else
            return {};
        QList<Modelo> ordenada;
        ordenada.reserve(m_lista.size());
        for (int posicao : ordem)
            ordenada.append(std::move(m_lista[posicao]));
        m_lista = std::move(ordenada);
        return ordem;
    }

private:
    template <typename Funcao> auto valores(const Funcao& valorDe) const
    {
        std::vector<decltype(valorDe(m_lista.front()))> lista;
        lista.reserve(m_lista.size());
        for (const Modelo& registro : m_lista)
            lista.push_back(valorDe(registro));
        return lista;
    }

    const DefinicaoTabela<Modelo>& definicao;
    QList<Modelo> m_lista;
};
