#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct ValoresSessao;

// The rows a form posts on: those of one of the lists.
enum class AreaLancamento { ProdutoAcabado, Almoxarifado, Producao, Expedicao };

// What the login's module rights let the user open and post, in one place for the menus, the lists
// and the forms. A right is the code the server gave for its module: the module's entry shows when the
// code is there and begins with "1". The stock right also chooses the stock lists: "101" has no
// finished-product list, "110" and "100" no warehouse list, and with "100" the finished-product list is
// a stock query. A user posts where the server lets them (its table of rights): on the stock lists they
// see, but nothing with "100"; on production and dispatch with their right.
class DireitosModulos {
    Q_GADGET
    QML_VALUE_TYPE(direitosModulos)
    Q_PROPERTY(bool dashboard READ dashboard CONSTANT)
    Q_PROPERTY(bool estoque READ estoque CONSTANT)
    Q_PROPERTY(bool producao READ producao CONSTANT)
    Q_PROPERTY(bool expedicao READ expedicao CONSTANT)
    Q_PROPERTY(bool listaProdutoAcabado READ listaProdutoAcabado CONSTANT)
    Q_PROPERTY(bool listaAlmoxarifado READ listaAlmoxarifado CONSTANT)
    Q_PROPERTY(bool consultaEstoque READ consultaEstoque CONSTANT)

public:
    DireitosModulos() = default;
    explicit DireitosModulos(const ValoresSessao& sessao);

    bool dashboard() const { return m_dashboard; }
    bool estoque() const { return m_estoque; }
    bool producao() const { return m_producao; }
    bool expedicao() const { return m_expedicao; }
    bool listaProdutoAcabado() const { return m_codigoEstoque != u"101"; }
    bool listaAlmoxarifado() const { return m_codigoEstoque != u"110" && m_codigoEstoque != u"100"; }
    bool consultaEstoque() const { return m_codigoEstoque == u"100"; }

    // Whether the user may post on the rows of that list.
    bool podeLancar(AreaLancamento area) const;
    // The sentence a form whose user may not post shows instead of saving; empty when they may.
    QString motivoSemLancamento(AreaLancamento area) const;

private:
    static bool permitido(const std::optional<QString>& codigo);

    bool m_dashboard = false;
    bool m_estoque = false;
    bool m_producao = false;
    bool m_expedicao = false;
    std::optional<QString> m_codigoEstoque;
};
