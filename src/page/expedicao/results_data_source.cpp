/*
 * Defines the dispatch table in one place: for its columns, the caption, the text shown, the sort
 * key and the field filtered. The definition is static and is used both by the row source built
 * here and by the list logic, which reads its filters. Columns sort either by a text function or
 * by a number function, and the choice decides the order the user sees.
 */
#include "page/expedicao/results_data_source.h"

#include "infra/constantes.h"

namespace {
using M = DespacharPedidoModel;

// Turns a pointer to an optional integer field into a function that reads it from a row. The
// columns using it pass the same function for display and for sorting, which is what makes them
// sort as text.
std::function<QString(const M&)> decimalDe(Opcional<qint64> M::*campo)
{
    return [campo](const M& r) { return (r.*campo) ? QString::number(*(r.*campo)) : QString(); };
}
} // namespace

ResultsDataSource::ResultsDataSource(QList<DespacharPedidoModel> registros, QObject* pai)
    : RegistrosDataSource<DespacharPedidoModel>(definicao(), std::move(registros), pai)
{
}

const DefinicaoTabela<DespacharPedidoModel>& ResultsDataSource::definicao()
{
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const auto tabela = DefinicaoTabela<M>::criar(
        {
            // Numeric (right-aligned) yet sorted as text.
            ColunaTabela<M>{
                {u"Pedido"_qs, QString(), true, 100}, decimalDe(&M::pedido), {}, decimalDe(&M::pedido), {}}
                .filtrandoPor(u"Pedido"_qs, &M::pedido),
            // Left-aligned text, sorted by the day (an absent date first).
            ColunaTabela<M>{{u"Dt.Pedido"_qs, QString(), false, 120},
                            [](const M& r) {
                                return r.dataPedido ? r.dataPedido->toString(u"dd/MM/yyyy"_qs) : QString();
                            },
                            [](const M& r) {
                                // The Julian day number keeps the order of the calendar. As text,
                                // 02/01/2024 would come before 31/12/2023.
                                return r.dataPedido
                                           ? std::optional<double>(double(r.dataPedido->toJulianDay()))
                                           : std::nullopt;
                            },
                            {},
                            {}}
                .filtrandoPor(u"Dt.Pedido"_qs, &M::dataPedido),
            ColunaTabela<M>{
                {u"Cliente"_qs, QString(), true, 100}, decimalDe(&M::cliente), {}, decimalDe(&M::cliente), {}}
                .filtrandoPor(u"Cliente"_qs, &M::cliente),
            colunaTexto<M>({u"Razão Social"_qs, QString(), false, 300, true}, &M::razaoSocial)
                .filtrandoPor(u"Razão Social"_qs, &M::razaoSocial),
            colunaNumero<M>(
                {u"Valor"_qs, QString(), true, 130},
                [](const M& r) {
                    // An absent total is shown as 0 and sorted as 0 by the function below, so text
                    // and order agree.
                    return Constantes::formatoDecimalValor().formatar(r.valorTotal.value_or(0));
                },
                [](const M& r) { return r.valorTotal.value_or(0); })
                .filtrandoPor(u"Valor"_qs, &M::valorTotal),
        },
        {},
        // The table shows no remark, yet the filter offers it.
        {filtroPor(u"Observação"_qs, &M::observacao)}, {&M::pedido});
    return tabela;
}
