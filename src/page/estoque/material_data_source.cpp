/*
 * Defines how a stock record becomes a table row: captions, texts, numbers, filters and the mark
 * for low stock. The definition is static, so the constructor hands it to the base class and other
 * code can read it, for its filters for example, before there are rows. In the numeric columns an
 * absent value counts as 0 both in the text and in the number, so the two agree.
 */
#include "page/estoque/material_data_source.h"

#include "infra/constantes.h"

namespace {
using M = EstoqueModel;

QString inteiro(const std::optional<qint64>& valor)
{
    return Constantes::formatoNumeroInteiro().formatar(double(valor.value_or(0)));
}
} // namespace

MaterialDataSource::MaterialDataSource(QList<EstoqueModel> registros, QObject* pai)
    : RegistrosDataSource<EstoqueModel>(definicao(), std::move(registros), pai)
{
}

// The comparison is strict: a stock of 5 with a minimum of 5 is not marked, one of 4.999 is. With
// no minimum, a stock has to be negative to be marked.
bool MaterialDataSource::abaixoDoMinimo(const EstoqueModel& r)
{
    return r.estoque.value_or(0) < double(r.minimo.value_or(0));
}

const DefinicaoTabela<EstoqueModel>& MaterialDataSource::definicao()
{
    // The order of the columns matters outside this table: camposEtiqueta() refers to positions 0,
    // 4, 5 and 6, so inserting or moving a column means adjusting it, or labels print the wrong
    // cells.
    static const auto tabela = DefinicaoTabela<M>::criar(
        {
            colunaCodigo<M>({u"Material"_qs, u"Material"_qs, true, 110}, &M::material)
                .filtrandoPor(u"Material"_qs, &M::material),
            colunaNumero<M>(
                {u"Estoque"_qs, u"Conteúdo para o campo Quantidade Estoque"_qs, true, 120},
                [](const M& r) {
                    // This function gives the formatted text and the next one the plain number,
                    // which spares parsing the text back.
                    return Constantes::formatoDecimalQuantidade3().formatar(r.estoque.value_or(0));
                },
                [](const M& r) { return r.estoque.value_or(0); })
                .filtrandoPor(u"Estoque"_qs, &M::estoque),
            colunaNumero<M>(
                {u"Min"_qs, u"Conteúdo para o campo Estoque Minimo"_qs, true, 90},
                [](const M& r) { return inteiro(r.minimo); },
                [](const M& r) { return double(r.minimo.value_or(0)); }),
            colunaNumero<M>(
                {u"Máx"_qs, u"Conteúdo para o campo Estoque Maximo"_qs, true, 90},
                [](const M& r) { return inteiro(r.maximo); },
                [](const M& r) { return double(r.maximo.value_or(0)); }),
            colunaTexto<M>(
                {u"Descrição Material/Produto"_qs, u"Conteúdo para o campo Descrição"_qs, false, 300, true},
                &M::descricao)
                .filtrandoPor(u"Descrição"_qs, &M::descricao),
            colunaTexto<M>({u"Unidade"_qs, u"Conteúdo para o campo Unidade"_qs, false, 110}, &M::unidade),
            colunaTexto<M>({u"Cód.Extra"_qs, u"Conteúdo para o campo Código Extra"_qs, false, 130},
                           &M::codextra)
                .filtrandoPor(u"Cód.Extra"_qs, &M::codextra),
        },
        &MaterialDataSource::abaixoDoMinimo, {}, {&M::material, &M::codextra});
    return tabela;
}
