#pragma once
#include "model/estoque_model.h"
#include "model/movimento_estoque.h"
#include "page/persiste/movimento_persiste_logica.h"

#include <QVariant>
#include <optional>

// The logic of the stock movement forms (EstoquePersistePage and EstoquePersiste2Page): the material
// of the chosen row, shown read-only, and a manual entry or exit posted through EstoqueService.
class EstoquePersistePageLogica : public MovimentoPersisteLogica {
    Q_OBJECT
    QML_ELEMENT
    // The EstoqueModel of the chosen row, as the list hands it over; none when opened by route name.
    Q_PROPERTY(QVariant registro READ registroVariant WRITE setRegistro NOTIFY registroChanged)
    Q_PROPERTY(QString textoMaterial READ textoMaterial NOTIFY registroChanged)
    Q_PROPERTY(QString textoUnidade READ textoUnidade NOTIFY registroChanged)
    Q_PROPERTY(QString textoEstoque READ textoEstoque NOTIFY registroChanged)
    Q_PROPERTY(QString textoDescricao READ textoDescricao NOTIFY registroChanged)
    // The form of the warehouse list (EstoquePersiste2Page), whose rows the stock right "101" posts on;
    // otherwise that of the finished products.
    Q_PROPERTY(bool almoxarifado READ almoxarifado WRITE setAlmoxarifado NOTIFY almoxarifadoChanged)

public:
    static const QStringList& tipos(); // "ENTRADA MANUAL", "SAIDA MANUAL"

    explicit EstoquePersistePageLogica(QObject* pai = nullptr);

    const std::optional<EstoqueModel>& registro() const { return m_registro; }
    QVariant registroVariant() const;
    void setRegistro(const QVariant& registro);
    void setRegistro(const std::optional<EstoqueModel>& registro);

    QString textoMaterial() const;
    QString textoUnidade() const;
    // The balance as plain decimal text (150 shows as 150.0).
    QString textoEstoque() const;
    QString textoDescricao() const;
    bool almoxarifado() const { return m_almoxarifado; }
    void setAlmoxarifado(bool almoxarifado);

    // The movement to post: the material, the quantity (always positive), the type as shown, the
    // remark (empty when nothing was typed) and the session's user code; nothing else.
    MovimentoEstoque montarMovimento() const;

signals:
    void registroChanged();
    void almoxarifadoChanged();

protected:
    AreaLancamento areaLancamento() const override
    {
        return m_almoxarifado ? AreaLancamento::Almoxarifado : AreaLancamento::ProdutoAcabado;
    }
    double saldoAtual() const override { return m_registro ? m_registro->estoque.value_or(0) : 0; }
    IdentidadeMaterial identidadeMaterial() const override { return identidadeDe(m_registro); }
    Lancamento lancamento() const override;
    QString resumo() const override { return resumoMovimento(textoMaterial(), textoDescricao()); }
    QByteArray registroJson() const override;
    ChavesMovimento chavesMovimento() const override
    {
        return {"operacaoMovto", "lanctoEstoque", "observacaoMovto"};
    }

private:
    template <typename Campo> QString texto(Campo EstoqueModel::*campo) const;

    std::optional<EstoqueModel> m_registro;
    bool m_almoxarifado = false;
};
