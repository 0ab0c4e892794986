/*
 * Turns the session's module codes into yes/no rights once, at construction, and answers from that
 * copy afterwards. The refusal sentence is chosen only after the posting check has said no, so the
 * two cannot disagree.
 */
#include "infra/direitos_modulos.h"

#include "infra/sessao.h"

DireitosModulos::DireitosModulos(const ValoresSessao& sessao)
    : m_dashboard(permitido(sessao.moduloDashboard)), m_estoque(permitido(sessao.moduloEstoque)),
      m_producao(permitido(sessao.moduloProducao)), m_expedicao(permitido(sessao.moduloExpedicao)),
      m_codigoEstoque(sessao.moduloEstoque)
{
}

// An absent or empty code denies: "101" permits, "001" does not.
bool DireitosModulos::permitido(const std::optional<QString>& codigo)
{
    return codigo && codigo->startsWith(u'1');
}

bool DireitosModulos::podeLancar(AreaLancamento area) const
{
    switch (area) {
    case AreaLancamento::ProdutoAcabado:
        // With no stock code the list test alone would pass, so `m_estoque` is what denies. With
        // "100" the first two tests pass and the query test refuses.
        return m_estoque && listaProdutoAcabado() && !consultaEstoque();
    case AreaLancamento::Almoxarifado:
        return m_estoque && listaAlmoxarifado();
    case AreaLancamento::Producao:
        return m_producao;
    case AreaLancamento::Expedicao:
        break;
    }
    return m_expedicao;
}

QString DireitosModulos::motivoSemLancamento(AreaLancamento area) const
{
    if (podeLancar(area))
        return {};
    switch (area) {
    case AreaLancamento::ProdutoAcabado:
        return consultaEstoque()
                   ? u"Seu usuário só consulta o estoque: não pode lançar movimentos."_qs
                   : u"Seu usuário não tem direito de lançar no estoque de produtos acabados."_qs;
    case AreaLancamento::Almoxarifado:
        return u"Seu usuário não tem direito de lançar no almoxarifado."_qs;
    case AreaLancamento::Producao:
        return u"Seu usuário não tem direito de lançar na produção."_qs;
    case AreaLancamento::Expedicao:
        break;
    }
    return u"Seu usuário não tem direito de despachar pedidos."_qs;
}
