#pragma once
#include "model/movimento_producao.h"
#include "model/producao_model.h"
#include "page/persiste/movimento_persiste_logica.h"

#include <QVariant>
#include <optional>

// The logic of the production movement form (ProducaoPersistePage): the material of the chosen row,
// shown read-only, and an entry into production, an exit or a loss posted through ProducaoService.
// An exit or a loss may not exceed what is now in production.
class ProducaoPersistePageLogica : public MovimentoPersisteLogica {
    Q_OBJECT
    QML_ELEMENT
    // The ProducaoModel of the chosen row, as the list hands it over; none when opened by route name.
    Q_PROPERTY(QVariant registro READ registroVariant WRITE setRegistro NOTIFY registroChanged)
    Q_PROPERTY(QString textoMaterial READ textoMaterial NOTIFY registroChanged)
    Q_PROPERTY(QString textoUnidade READ textoUnidade NOTIFY registroChanged)
    Q_PROPERTY(QString textoProducao READ textoProducao NOTIFY registroChanged)
    Q_PROPERTY(QString textoDescricao READ textoDescricao NOTIFY registroChanged)
    // "Produção" when nothing is in production, otherwise (also without a record) "Em Produção".
    Q_PROPERTY(bool semProducao READ semProducao NOTIFY registroChanged)

public:
    static const QStringList& tipos(); // "ENTRADA", "SAIDA", "PERDA"
    static const QString mensagemAcimaDaProducao;

    explicit ProducaoPersistePageLogica(QObject* pai = nullptr);

    QVariant registroVariant() const;
    void setRegistro(const QVariant& registro);

    QString textoMaterial() const;
    QString textoUnidade() const;
    QString textoProducao() const;
    QString textoDescricao() const;
    bool semProducao() const;

    // The movement to post: the material, the type as shown, the quantity (always positive), the
    // remark (empty when nothing was typed) and the session's user code; nothing else.
    MovimentoProducao montarMovimento() const;

signals:
    void registroChanged();

protected:
    AreaLancamento areaLancamento() const override { return AreaLancamento::Producao; }
    double saldoAtual() const override { return m_registro ? m_registro->producao.value_or(0) : 0; }
    IdentidadeMaterial identidadeMaterial() const override { return identidadeDe(m_registro); }
    std::optional<QString> verificar() const override;
    Lancamento lancamento() const override;
    QString resumo() const override { return resumoMovimento(textoMaterial(), textoDescricao()); }
    QByteArray registroJson() const override;
    ChavesMovimento chavesMovimento() const override
    {
        return {"operacaoProducao", "lanctoProducao", "observacaoProducao"};
    }

private:
    std::optional<ProducaoModel> m_registro;
};
