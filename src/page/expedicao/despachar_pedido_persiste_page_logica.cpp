/*
 * Holds one chosen order and the departure date, gives the form its display texts, and builds the
 * posting from both plus the remark kept by the base class. Data runs from setRegistro through
 * m_registro to montarDespacho, which lancamento wraps for sending. A posting set aside earlier
 * comes back the other way: registroJson gives the row to keep with it, and preencher puts the
 * date and remark of its body back into the form.
 */
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/texto_limitado.h"
#include "model/escrita_registro.h"
#include "service/despachar_pedido_service.h"

#include <nlohmann/json.hpp>

DespacharPedidoPersistePageLogica::DespacharPedidoPersistePageLogica(QObject* pai)
    : PersistePageLogica(pai), m_dataSaida(QDateTime::currentDateTime())
{
}

QVariant DespacharPedidoPersistePageLogica::registroVariant() const
{
    return m_registro ? QVariant::fromValue(*m_registro) : QVariant();
}

// Null clears the record and a DespacharPedidoModel replaces it; both are announced.
void DespacharPedidoPersistePageLogica::setRegistro(const QVariant& registro)
{
    if (!registro.isValid() || registro.isNull()) {
        m_registro.reset();
    } else if (registro.canConvert<DespacharPedidoModel>()) {
        m_registro = registro.value<DespacharPedidoModel>();
    } else {
        qCWarning(logTela) << "formulário de despacho recebeu um registro de outro tipo:"
                           << registro.metaType().name();
        // Leaves before the signal, so the record already shown stays and the texts bound to it
        // are not read again.
        return;
    }
    emit registroChanged();
}

void DespacharPedidoPersistePageLogica::escolherDataSaida(const QVariant& data)
{
    // Null, or a value that is no date, converts to an invalid QDateTime, which empties the field
    // below.
    const QDateTime momento = data.toDateTime();
    if (momento.isValid())
        m_dataSaida = momento;
    else
        m_dataSaida.reset();
    emit dataSaidaChanged();
}

QString DespacharPedidoPersistePageLogica::textoPedido() const
{
    return m_registro && m_registro->pedido ? QString::number(*m_registro->pedido) : QString();
}

QString DespacharPedidoPersistePageLogica::textoDataPedido() const
{
    return m_registro && m_registro->dataPedido ? m_registro->dataPedido->toString(u"dd/MM/yyyy"_qs)
                                                : QString();
}

QString DespacharPedidoPersistePageLogica::textoValor() const
{
    // With no record, or a record without a total, the number formatted is 0.
    return Constantes::formatoDecimalValor().formatar(m_registro ? m_registro->valorTotal.value_or(0) : 0);
}

QString DespacharPedidoPersistePageLogica::textoCliente() const
{
    return m_registro && m_registro->cliente ? QString::number(*m_registro->cliente) : QString();
}

QString DespacharPedidoPersistePageLogica::textoRazaoSocial() const
{
    return m_registro ? limitarTexto(m_registro->texto(m_registro->razaoSocial)) : QString();
}

QString DespacharPedidoPersistePageLogica::textoObservacaoPedido() const
{
    return m_registro && m_registro->observacao.presente()
               ? limitarTexto(m_registro->texto(m_registro->observacao))
               : u"Não há"_qs;
}

DespachoPedido DespacharPedidoPersistePageLogica::montarDespacho() const
{
    // Takes the optional itself, so this also runs when no row was chosen.
    DespachoPedido despacho = DespachoPedido::doPedido(m_registro);
    // Only the day is kept: a departure on 06/12/2023 at 14:30 is sent as 06/12/2023. An emptied
    // date leaves dataDespacho as doPedido set it.
    if (m_dataSaida)
        despacho.dataDespacho = m_dataSaida->date();
    despacho.observacaoDespacho = textoObservacao();
    return despacho;
}

Lancamento DespacharPedidoPersistePageLogica::lancamento() const
{
    return DespacharPedidoService::lancamento(montarDespacho());
}

QString DespacharPedidoPersistePageLogica::resumo() const
{
    const QString saida = m_dataSaida ? m_dataSaida->toString(u"dd/MM/yyyy"_qs) : u"sem data"_qs;
    return u"Pedido %1 · %2 · saída em %3"_qs.arg(textoPedido(), textoRazaoSocial(), saida);
}

QByteArray DespacharPedidoPersistePageLogica::registroJson() const
{
    return EscritaRegistro::texto(m_registro);
}

void DespacharPedidoPersistePageLogica::preencher(const QByteArray& corpo)
{
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so the form is left as it was.
    const auto despacho = nlohmann::json::parse(corpo.toStdString(), nullptr, false);
    if (!despacho.is_object())
        return;
    const auto data = despacho.find("dataDespacho");
    // The first ten characters are the day: "2023-12-06T00:00:00" is cut to "2023-12-06". A
    // missing key or a value that is not text gives an invalid day.
    const QDate dia =
        data != despacho.end() && data->is_string()
            ? QDate::fromString(QString::fromStdString(data->get<std::string>()).left(10), Qt::ISODate)
            : QDate();
    // An unreadable day empties the field instead of leaving the current date set by the
    // constructor, so validation fails until the user picks one.
    escolherDataSaida(dia.isValid() ? QVariant(dia.startOfDay()) : QVariant());
    const auto observacao = despacho.find("observacaoDespacho");
    editarObservacao(observacao != despacho.end() && observacao->is_string()
                         ? QString::fromStdString(observacao->get<std::string>())
                         : QString());
}
