#pragma once
#include "leitor/codigo_lido.h"
#include "page/lista/definicao_tabela.h"
#include "page/lista/ordenacao_registros.h"
#include "page/lista/tabela_data_source.h"

#include <QList>
#include <vector>

// The row source over a list of `Modelo` records, laid out by a DefinicaoTabela (which must outlive
// it: the screens keep theirs in a static). A tapped row asks the screen to open its form with a copy
// of the record (abrirPersiste); a screen's own row source derives from this, gives its definition
// and names that call as the system does (detalharEstoque, detalharProducao, detalharDespacharPedido).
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

    // One pass over the records, in display order: a plain comparison per record, which keeps a read
    // among a hundred thousand of them within a frame without an index to keep up with sorts.
    int localizarRegistro(const CodigoLido& codigo) const override
    {
        const auto [numero, extra] = definicao.codigo;
        if (!numero)
            return -1;
        int porGtin = -1;
        for (qsizetype i = 0; i < m_lista.size(); ++i) {
            const Modelo& r = m_lista[i];
            const auto c = codigo.comparar(r.*numero, extra ? r.utf8(r.*extra) : std::string_view());
            if (c == CodigoLido::Correspondencia::Exata)
                return int(i);
            if (c == CodigoLido::Correspondencia::Gtin && porGtin < 0)
                porGtin = int(i);
        }
        return porGtin;
    }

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

    // A position out of the records opens nothing.
    void detalharRegistro(int posicao) override
    {
        if (posicao >= 0 && posicao < m_lista.size())
            emit abrirPersiste(QVariant::fromValue(m_lista[posicao]));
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
