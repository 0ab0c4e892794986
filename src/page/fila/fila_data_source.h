#pragma once
#include "service/lancamento_guardado.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The rows of the outbox screen: every posting set aside for the user (refused, uncertain) and the
// first ones waiting, in the order they were kept. Read again from the outbox whenever it changes,
// once per turn of the event loop however many postings went meanwhile.
class FilaDataSource : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("dada pela lógica da tela da fila")

public:
    // Waiting postings shown at most; the line above the list counts them all.
    static constexpr int aguardandoMostrados = 100;

    enum Papel {
        OrdemRole = Qt::UserRole + 1,
        ResumoRole,
        GuardadoEmRole, // "dd/MM/yyyy HH:mm"
        SeparadoRole,   // refused or uncertain: the user decides
        TextoEstadoRole,
        MotivoRole,
    };

    explicit FilaDataSource(QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the outbox again now.
    void recarregar();

private:
    QList<LancamentoGuardado> m_linhas;
    bool m_recargaPendente = false;
};
