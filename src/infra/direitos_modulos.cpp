/*
 * Reduces the session's module codes to yes-or-no rights once, at construction, and keeps the
 * stock code whole for the list choices.
 */
#include "infra/direitos_modulos.h"

#include "infra/sessao.h"

DireitosModulos::DireitosModulos(const ValoresSessao& sessao)
    : m_dashboard(permitido(sessao.moduloDashboard)), m_estoque(permitido(sessao.moduloEstoque)),
      m_producao(permitido(sessao.moduloProducao)), m_expedicao(permitido(sessao.moduloExpedicao)),
      m_codigoEstoque(sessao.moduloEstoque)
{
}

// An absent or empty code gives no right; "101" gives it, "011" does not.
bool DireitosModulos::permitido(const std::optional<QString>& codigo)
{
    return codigo && codigo->startsWith(u'1');
}
