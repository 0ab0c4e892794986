#pragma once
// Shared by the list screens' tests: the session pointed at a loopback server, stock records and
// their JSON answer.
#include "apoio/apoio_teste.h"
#include "infra/sessao.h"
#include "model/estoque_model.h"
#include "page/lista/tabela_data_source.h"
#include "service/conexao_servidor.h"
#include "service/service_base.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace ApoioLista {
// A fresh run against 127.0.0.1:<porta>: the session holds the address and a user who may post on
// production and dispatch (and the stock lists `moduloEstoque` allows), the endpoint is fixed anew,
// nothing is kept on disk. Gives a connection to that server without a session, for the screens a test
// makes to be handed.
inline std::shared_ptr<ConexaoServidor> apontarPara(const QString& porta,
                                                    const QString& moduloEstoque = u"111"_qs)
{
    Sessao::limparParaTeste();
    ServiceBase::redefinirParaTeste();
    ApoioTeste::limparDadosLocais();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
        s.codigoUsuario = u"7"_qs;
        s.moduloEstoque = moduloEstoque;
        s.moduloProducao = u"1"_qs;
        s.moduloExpedicao = u"1"_qs;
    });
    auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
    conexao->setUsuario(u"7"_qs);
    return conexao;
}

inline EstoqueModel material(std::optional<qint64> codigo, double estoque, qint64 minimo,
                             const QString& descricao, const QString& unidade = u"UN"_qs,
                             const QString& codextra = QString())
{
    EstoqueModel m;
    m.material = codigo;
    m.estoque = estoque;
    m.minimo = minimo;
    m.maximo = minimo * 10;
    definirTexto(m, &EstoqueModel::descricao, std::optional(descricao));
    definirTexto(m, &EstoqueModel::unidade, std::optional(unidade));
    definirTexto(m, &EstoqueModel::codextra, std::optional(codextra));
    return m;
}

// The server's answer for these materials (keys in upper case, SALDO_CONTABIL as a real).
inline QByteArray respostaJson(const QList<EstoqueModel>& materiais)
{
    QByteArray json = "[";
    for (const EstoqueModel& m : materiais) {
        if (json.size() > 1)
            json += ',';
        json += "{\"MATERIAL\":" + (m.material ? QByteArray::number(*m.material) : QByteArray("null")) +
                ",\"SALDO_CONTABIL\":" + QByteArray::number(m.estoque.value_or(0), 'f', 3) +
                ",\"SALDO_MIN\":" + QByteArray::number(m.minimo.value_or(0)) +
                ",\"SALDO_MAX\":" + QByteArray::number(m.maximo.value_or(0)) + ",\"DESC_COMPLETA\":\"" +
                m.texto(m.descricao).toUtf8() + "\",\"UNIDADE\":\"" + m.texto(m.unidade).toUtf8() +
                "\",\"COD_EXTRA\":\"" + m.texto(m.codextra).toUtf8() + "\"}";
    }
    return json + "]";
}

// n materials 1..n with descriptions "MATERIAL 1" ...
inline QList<EstoqueModel> materiais(int n)
{
    QList<EstoqueModel> lista;
    for (int i = 1; i <= n; ++i)
        lista.append(material(i, i * 1.5, 2, u"MATERIAL %1"_qs.arg(i)));
    return lista;
}

// The cell texts of a row, and of a column down the whole list, as the table shows them.
inline QStringList celulas(const TabelaDataSource& fonte, int posicao)
{
    return fonte.getRow(posicao).toMap().value(u"celulas"_qs).toStringList();
}

inline QStringList coluna(const TabelaDataSource& fonte, int indice)
{
    QStringList textos;
    for (int posicao = 0; posicao < fonte.total(); ++posicao)
        textos.append(celulas(fonte, posicao).at(indice));
    return textos;
}
} // namespace ApoioLista
