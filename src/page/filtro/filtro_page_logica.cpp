/*
 * Keeps the state of the filter dialog and turns it into a Filtro. The setters change one value
 * and emit the shared filtroChanged, on which the readable properties depend; confirmar then takes
 * a snapshot of that state. The chosen column is held as text in m_campo and is set again whenever
 * the captions or the default caption change.
 */
#include "page/filtro/filtro_page_logica.h"

#include "infra/categorias_log.h"
#include "page/filtro/filtro_variant.h"
#include "view/calendario.h"

namespace {
const QString formatoData = u"yyyy-MM-dd"_qs;
}

FiltroPageLogica::FiltroPageLogica(QObject* pai)
    : QObject(pai), m_dataInicial(Calendario::hoje()), m_dataFinal(Calendario::hoje())
{
}

// Captions and default may be set in either order, since both setters choose the column again.
void FiltroPageLogica::setColunas(const QStringList& colunas)
{
    m_colunas = colunas;
    escolherColunaPadrao();
}

void FiltroPageLogica::setColunaPadrao(const QString& coluna)
{
    m_colunaPadrao = coluna;
    escolherColunaPadrao();
}

// The first caption equal to the default, counted from 0.
void FiltroPageLogica::escolherColunaPadrao()
{
    const qsizetype posicao = m_colunas.indexOf(m_colunaPadrao);
    // Warns only once both are known; while one of them is still empty, finding no match is
    // expected.
    if (posicao < 0 && !m_colunas.isEmpty() && !m_colunaPadrao.isEmpty())
        qCWarning(logTela) << "coluna padrão do filtro fora das colunas:" << m_colunaPadrao;
    // No match gives -1, which becomes "0", the first caption. This overwrites a column chosen
    // earlier, so campo has to be set after the captions and the default.
    m_campo = QString::number(std::max<qsizetype>(posicao, 0));
    emit filtroChanged();
}

void FiltroPageLogica::setCampo(const QString& campo)
{
    // An unchanged value emits nothing, which keeps two-way bindings in QML from calling each
    // other again.
    if (campo == m_campo)
        return;
    m_campo = campo;
    emit filtroChanged();
}

int FiltroPageLogica::indiceColuna() const
{
    bool numero = false;
    const int indice = m_campo.toInt(&numero);
    // "2" gives 2; text that is not a whole number gives -1, the usual index for no selection.
    return numero ? indice : -1;
}

void FiltroPageLogica::setValor(const QString& valor)
{
    if (valor == m_valor)
        return;
    m_valor = valor;
    emit filtroChanged();
}

QVariant FiltroPageLogica::dataInicial() const
{
    return Calendario::meiaNoite(m_dataInicial);
}
QVariant FiltroPageLogica::dataFinal() const
{
    return Calendario::meiaNoite(m_dataFinal);
}

void FiltroPageLogica::setDataInicial(const QVariant& momento)
{
    // A value from which no day can be read is ignored without a signal.
    if (const auto dia = Calendario::diaDe(momento)) {
        m_dataInicial = *dia;
        emit filtroChanged();
    }
}

void FiltroPageLogica::setDataFinal(const QVariant& momento)
{
    if (const auto dia = Calendario::diaDe(momento)) {
        m_dataFinal = *dia;
        emit filtroChanged();
    }
}

Filtro FiltroPageLogica::filtro() const
{
    Filtro f;
    f.campo = m_campo;
    f.valor = m_valor;
    f.dataInicial = m_dataInicial.toString(formatoData);
    f.dataFinal = m_dataFinal.toString(formatoData);
    f.operador = u"cont"_qs;
    return f;
}

QVariantMap FiltroPageLogica::confirmar()
{
    // Built once, so the signal and the return value carry the same answer.
    const QVariantMap resposta = FiltroVariant::paraMapa(filtro());
    emit confirmado(resposta);
    return resposta;
}
