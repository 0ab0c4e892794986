#pragma once
#include "page/persiste/persiste_page_logica.h"

#include <QStringList>
#include <optional>
#include <string>

// The forms that post a quantity of a material (stock and production): the movement type, chosen
// from a fixed list, and the quantity typed in the money field, which must be above zero.
class MovimentoPersisteLogica : public PersistePageLogica {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double quantidade READ quantidade NOTIFY edicaoChanged)
    Q_PROPERTY(QString tipoMovimento READ tipoMovimento WRITE setTipoMovimento NOTIFY tipoMovimentoChanged)
    Q_PROPERTY(QStringList tiposMovimento READ tiposMovimento CONSTANT)
    // The balance the movement would leave, with the quantity typed so far (see PreviaSaldo).
    Q_PROPERTY(QString textoSaldoApos READ textoSaldoApos NOTIFY saldoAposChanged)
    Q_PROPERTY(bool saldoAposNegativo READ saldoAposNegativo NOTIFY saldoAposChanged)

public:
    static const QString mensagemQuantidadeZero;

    double quantidade() const { return m_quantidade; }
    QString tipoMovimento() const { return m_tipoMovimento; }
    // Choosing a type does not count as an edit.
    void setTipoMovimento(const QString& tipo);
    const QStringList& tiposMovimento() const { return m_tiposMovimento; }

    double saldoApos() const;
    QString textoSaldoApos() const;
    bool saldoAposNegativo() const { return saldoApos() < 0; }

    // The number the quantity field now shows; marks the form edited.
    Q_INVOKABLE void editarQuantidade(double valor);
    // Counting by scanning: a code of the form's own material adds what it counts (1, or a GS1
    // code's quantity or net weight) to the quantity, as an edit; another material's code changes
    // nothing and says which code it was.
    void tratarLeitura(const QString& codigo) override;

signals:
    void tipoMovimentoChanged();
    void saldoAposChanged();
    // A read changed the quantity: the field shows it.
    void quantidadeLida(double quantidade);

protected:
    // The first type is the one chosen at the start.
    MovimentoPersisteLogica(QStringList tiposMovimento, QObject* pai);
    std::optional<QString> verificar() const override;
    // The balance of the chosen row before the movement (0 without a row).
    virtual double saldoAtual() const = 0;

    // The material of the form's row as a read code names it: its number and its extra code
    // (COD_EXTRA, UTF-8); empty without a row.
    struct IdentidadeMaterial {
        std::optional<qint64> numero;
        std::string extra;
    };
    virtual IdentidadeMaterial identidadeMaterial() const = 0;
    template <typename Modelo> static IdentidadeMaterial identidadeDe(const std::optional<Modelo>& registro)
    {
        if (!registro)
            return {};
        return {registro->material, std::string(registro->utf8(registro->codextra))};
    }

private:
    QStringList m_tiposMovimento;
    QString m_tipoMovimento;
    double m_quantidade = 0;
};
