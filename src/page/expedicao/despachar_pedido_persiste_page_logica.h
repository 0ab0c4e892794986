#pragma once
#include "model/despachar_pedido_model.h"
#include "model/despacho_pedido.h"
#include "page/persiste/persiste_page_logica.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

// The logic of the dispatch form (DespacharPedidoPersistePage): the order of the chosen row, shown
// read-only, the dispatch date (today when the form opens) and the dispatch remark, sent back with
// the order through DespacharPedidoService. Only the remark counts as an edit.
class DespacharPedidoPersistePageLogica : public PersistePageLogica {
    Q_OBJECT
    QML_ELEMENT
    // The DespacharPedidoModel of the chosen row; none when opened by route name.
    Q_PROPERTY(QVariant registro READ registroVariant WRITE setRegistro NOTIFY registroChanged)
    // The dispatch date, or null after a double tap emptied it.
    Q_PROPERTY(QVariant dataSaida READ dataSaidaVariant NOTIFY dataSaidaChanged)
    Q_PROPERTY(QString textoPedido READ textoPedido NOTIFY registroChanged)
    Q_PROPERTY(QString textoDataPedido READ textoDataPedido NOTIFY registroChanged)
    Q_PROPERTY(QString textoValor READ textoValor NOTIFY registroChanged)
    Q_PROPERTY(QString textoCliente READ textoCliente NOTIFY registroChanged)
    Q_PROPERTY(QString textoRazaoSocial READ textoRazaoSocial NOTIFY registroChanged)
    // The order's own remark; "Não há" when it has none.
    Q_PROPERTY(QString textoObservacaoPedido READ textoObservacaoPedido NOTIFY registroChanged)

public:
    explicit DespacharPedidoPersistePageLogica(QObject* pai = nullptr);

    QVariant registroVariant() const;
    void setRegistro(const QVariant& registro);
    const std::optional<QDateTime>& dataSaida() const { return m_dataSaida; }
    QVariant dataSaidaVariant() const { return m_dataSaida ? QVariant(*m_dataSaida) : QVariant(); }
    // A day picked in the calendar (a date and time) or null to empty the field; not an edit.
    Q_INVOKABLE void escolherDataSaida(const QVariant& data);

    QString textoPedido() const;
    QString textoDataPedido() const;
    QString textoValor() const;
    QString textoCliente() const;
    QString textoRazaoSocial() const;
    QString textoObservacaoPedido() const;

    // The order's own fields exactly as read, with the dispatch day and remark.
    DespachoPedido montarDespacho() const;

signals:
    void registroChanged();
    void dataSaidaChanged();

protected:
    AreaLancamento areaLancamento() const override { return AreaLancamento::Expedicao; }
    // The dispatch date is required: an emptied date fails validation and nothing is sent.
    bool validarProprios() const override { return m_dataSaida.has_value(); }
    Lancamento lancamento() const override;
    // "Pedido 88 · RAZAO SOCIAL · saída em 06/12/2023".
    QString resumo() const override;
    QByteArray registroJson() const override;
    void preencher(const QByteArray& corpo) override;

private:
    std::optional<DespacharPedidoModel> m_registro;
    std::optional<QDateTime> m_dataSaida;
};
