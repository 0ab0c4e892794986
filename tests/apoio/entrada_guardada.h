#pragma once
// A stock entry kept in the outbox as "Guardar para enviar depois" keeps it, with a key of its own: for
// the outbox's tests, its crash client and its benchmarks. The observation names each posting, so that
// the server's database tells which were booked, how often and in what order.
#include "service/estoque_service.h"
#include "service/lancamento_guardado.h"

namespace ApoioTeste {
inline LancamentoGuardado entradaGuardada(qint64 material, const QString& observacao, const QString& usuario)
{
    MovimentoEstoque m;
    m.material = material;
    m.lanctoEstoque = 1;
    m.operacaoMovto = u"ENTRADA MANUAL"_qs;
    m.observacaoMovto = observacao;
    m.codusuario = usuario;
    LancamentoGuardado l;
    l.lancamento = EstoqueService::lancamento(m);
    l.chave = QUuid::createUuid();
    l.resumo = observacao;
    l.formulario = "{}";
    return l;
}
} // namespace ApoioTeste
