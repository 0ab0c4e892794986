#pragma once
#include "page/fila/fila_data_source.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The logic of the outbox screen (FilaLancamentosPage): the kept postings, and what the user decides
// for one the server refused or never confirmed: discard it, or open it in its form to correct it
// (the corrected posting replaces it once it is registered or kept).
class FilaLancamentosPageLogica : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilaDataSource* fonteDados READ fonteDados CONSTANT)

public:
    explicit FilaLancamentosPageLogica(QObject* pai = nullptr);

    FilaDataSource* fonteDados() const { return m_fonte; }

    // What the screen pushes to correct a set-aside posting: {pagina (the form's screen), registro,
    // titulo, guardado}; empty when it cannot be opened (logged, and avisarFalha).
    Q_INVOKABLE QVariantMap formulario(qint64 ordem);
    Q_INVOKABLE void descartar(qint64 ordem);
    Q_INVOKABLE void enviarAgora();

signals:
    void avisarFalha(const QString& mensagem);

private:
    FilaDataSource* m_fonte;
};
