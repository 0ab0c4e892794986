/*
 * Presents the outbox as a flat list model. The rows are a copy taken by recarregar, once at
 * construction and again after the outbox signals a change, so data answers from m_linhas without
 * going back to the queue. Signals arriving close together are merged through m_recargaPendente
 * into one reload.
 */
#include "page/fila/fila_data_source.h"

#include "infra/texto_limitado.h"
#include "service/fila_lancamentos.h"

#include <QTimer>

namespace {
using Estado = LancamentoGuardado::Estado;

QString textoEstado(Estado estado)
{
    switch (estado) {
    case Estado::Aguardando:
        return u"Aguardando envio"_qs;
    case Estado::Enviando:
        return u"Enviando"_qs;
    case Estado::Recusado:
        return u"Recusado pelo servidor"_qs;
    case Estado::Incerto:
        return u"Sem confirmação do servidor"_qs;
    }
    // Reached only by a value outside the enumeration. With no default above, compilers can warn
    // when a new state is not handled.
    return {};
}
} // namespace

FilaDataSource::FilaDataSource(QObject* pai) : QAbstractListModel(pai)
{
    connect(FilaLancamentos::instancia(), &FilaLancamentos::mudou, this, [this] {
        // A reload is already scheduled and will read this change too.
        if (m_recargaPendente)
            return;
        m_recargaPendente = true;
        // A zero timer fires once control returns to the event loop. With this object as its
        // context, the call is dropped if the model is destroyed first.
        QTimer::singleShot(0, this, &FilaDataSource::recarregar);
    });
    recarregar();
}

void FilaDataSource::recarregar()
{
    // Cleared before reading, so a change signalled from here on schedules a new reload instead of
    // being taken as covered.
    m_recargaPendente = false;
    beginResetModel();
    m_linhas = FilaLancamentos::instancia()->listar(aguardandoMostrados);
    endResetModel();
}

int FilaDataSource::rowCount(const QModelIndex& pai) const
{
    // Rows have no children, so a valid parent has none to count.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

QVariant FilaDataSource::data(const QModelIndex& indice, int papel) const
{
    // Rejects an index that is out of range, nested or from another model before it reaches at().
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LancamentoGuardado& linha = m_linhas.at(indice.row());
    switch (papel) {
    case OrdemRole:
        return linha.ordem;
    case ResumoRole:
    case Qt::DisplayRole:
        return limitarTexto(linha.resumo);
    case GuardadoEmRole:
        return linha.guardadoEm.toString(u"dd/MM/yyyy HH:mm"_qs);
    case SeparadoRole:
        // True for Recusado and Incerto, false for Aguardando and Enviando.
        return linha.estado == Estado::Recusado || linha.estado == Estado::Incerto;
    case TextoEstadoRole:
        return textoEstado(linha.estado);
    case MotivoRole:
        return limitarTexto(linha.motivo);
    default:
        return {};
    }
}

QHash<int, QByteArray> FilaDataSource::roleNames() const
{
    return {{OrdemRole, "ordem"},       {ResumoRole, "resumo"},           {GuardadoEmRole, "guardadoEm"},
            {SeparadoRole, "separado"}, {TextoEstadoRole, "textoEstado"}, {MotivoRole, "motivo"}};
}
