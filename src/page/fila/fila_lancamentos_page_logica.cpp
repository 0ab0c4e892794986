/*
 * Passes the user's decisions on kept postings to the outbox and reports the failures as messages.
 * Nothing here touches the rows: the data source listens to the outbox by itself. Opening a
 * posting reads it by its order number, decodes the form stored beside it and resolves the route
 * to a page.
 */
#include "page/fila/fila_lancamentos_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/rotas.h"
#include "page/fila/formulario_guardado.h"
#include "service/fila_lancamentos.h"

FilaLancamentosPageLogica::FilaLancamentosPageLogica(QObject* pai)
    : QObject(pai), m_fonte(new FilaDataSource(this))
{
}

QVariantMap FilaLancamentosPageLogica::formulario(qint64 ordem)
{
    const auto guardado = FilaLancamentos::instancia()->ler(ordem);
    // A posting no longer in the outbox and one whose stored form cannot be read both end as an
    // absent form.
    const auto aberto = guardado ? FormularioGuardado::ler(guardado->formulario) : std::nullopt;
    const QVariantMap rota = aberto ? Rotas::definirRotas(aberto->rota) : QVariantMap();
    // A readable form is still refused when its route leads to no page. The first test guards the
    // second, which needs the form's route.
    if (!aberto || Rotas::paginaDaRota(aberto->rota).isEmpty()) {
        qCWarning(logFila) << "lançamento guardado" << ordem << "não pode ser aberto num formulário";
        emit avisarFalha(u"Este lançamento não pode ser aberto no formulário."_qs);
        return {};
    }
    return {{u"pagina"_qs, rota.value(u"pagina"_qs)},
            {u"registro"_qs, aberto->registro},
            {u"titulo"_qs, aberto->titulo},
            {u"guardado"_qs, ordem}};
}

void FilaLancamentosPageLogica::descartar(qint64 ordem)
{
    if (!FilaLancamentos::instancia()->descartar(ordem))
        emit avisarFalha(u"Não foi possível descartar o lançamento."_qs);
}

void FilaLancamentosPageLogica::enviarAgora()
{
    FilaLancamentos::instancia()->enviarAgora();
}
