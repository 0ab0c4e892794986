#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct ValoresSessao;

// What the login's module rights let the user open, in one place for the menus and the lists. A
// right is the code the server gave for its module: the module's entry shows when the code is there
// and begins with "1". The stock right also chooses the stock lists: "101" has no finished-product
// list, "110" and "100" no warehouse list, and with "100" the finished-product list is a stock query.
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

private:
    static bool permitido(const std::optional<QString>& codigo);

    bool m_dashboard = false;
    bool m_estoque = false;
    bool m_producao = false;
    bool m_expedicao = false;
    std::optional<QString> m_codigoEstoque;
};
