/*
 * Holds a screen's server connection as a shared owner and supplies a substitute when none was
 * set.
 */
#include "page/logica_conectada.h"

#include "infra/categorias_log.h"
#include "service/conexao_servidor.h"

LogicaConectada::~LogicaConectada() = default;

void LogicaConectada::setConexao(ConexaoServidor* conexao)
{
    if (conexao == m_conexao.get())
        return;
    // The raw pointer must belong to an object already held by a shared_ptr.
    m_conexao = conexao ? conexao->shared_from_this() : nullptr;
    emit conexaoChanged();
}

std::shared_ptr<ConexaoServidor> LogicaConectada::conexaoDaTela() const
{
    if (m_conexao)
        return m_conexao;
    qCCritical(logTela) << metaObject()->className() << "sem conexão com o servidor entregue";
    return ConexaoServidor::criar(false, {}, {});
}
