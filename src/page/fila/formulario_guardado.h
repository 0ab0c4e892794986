#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// What opens a kept posting again in its form: the form's route and title, and the list row the form
// was opened for (as the server wrote it, read back by the list's own decoder). Kept beside the posting
// in the outbox as one JSON object.
namespace FormularioGuardado {
// registro: the row's JSON object, or "null" when the form had none.
QByteArray montar(const QString& rota, const QString& titulo, const QByteArray& registro);

struct Formulario {
    QString rota;
    QString titulo;
    QVariant registro; // the row's record (EstoqueModel, ProducaoModel, DespacharPedidoModel), or null
};
// Absent when the text is not one this client wrote, or its route is not a form's.
std::optional<Formulario> ler(const QByteArray& formulario);
} // namespace FormularioGuardado
