/*
 * Describes the production list once, as a table of columns, filters, row marking and search
 * fields, and gives that description to each row source built from a list of records. The
 * production list's logic takes its filters from the same table, so a column changed here changes
 * the filter choices too.
 */
#include "page/producao/material_producao_data_source.h"

#include "infra/constantes.h"

namespace {
using M = ProducaoModel;
} // namespace

MaterialProducaoDataSource::MaterialProducaoDataSource(QList<ProducaoModel> registros, QObject* pai)
    : RegistrosDataSource<ProducaoModel>(definicao(), std::move(registros), pai)
{
}

const DefinicaoTabela<ProducaoModel>& MaterialProducaoDataSource::definicao()
{
    // Built on the first call and shared from then on, which lets callers keep the reference.
    // Column order counts beyond the screen: camposEtiqueta picks by position, 0 Material, 4
    // description, 3 unit and 5 Cód.Extra, so a column inserted or moved here needs those numbers
    // changed as well.
    static const auto tabela = DefinicaoTabela<M>::criar(
        {
            colunaCodigo<M>({u"Material"_qs, u"Material"_qs, true, 110}, &M::material)
                .filtrandoPor(u"Material"_qs, &M::material),
            colunaNumero<M>(
                {u"Qtde Prod"_qs, u"Conteúdo para o campo Quantidade em Produção"_qs, true, 120},
                [](const M& r) {
                    // A record without a production quantity is shown as zero, and the plain
                    // number given below uses the same fallback, so text and value agree.
                    return Constantes::formatoDecimalQuantidade3().formatar(r.producao.value_or(0));
                },
                [](const M& r) { return r.producao.value_or(0); }),
            colunaTexto<M>({u"St"_qs, u"S/N"_qs, false, 60}, &M::status)
                .filtrandoPor(u"Status"_qs, &M::status),
            colunaTexto<M>({u"Unid"_qs, u"Conteúdo para o campo Unidade"_qs, false, 80}, &M::unidade),
            colunaTexto<M>(
                {u"Descrição Material/Produto"_qs, u"Conteúdo para o campo Descrição"_qs, false, 300, true},
                &M::descricao)
                .filtrandoPor(u"Descrição"_qs, &M::descricao),
            colunaTexto<M>({u"Cód.Extra"_qs, u"Conteúdo para o campo Código Extra"_qs, false, 130},
                           &M::codextra)
                .filtrandoPor(u"Cód.Extra"_qs, &M::codextra),
        },
        &MaterialProducaoDataSource::emProducao, {}, {&M::material, &M::codextra});
    return tabela;
}
