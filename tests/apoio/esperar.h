#pragma once
#include <optional>
#include <qcoro/qcorotask.h>

namespace ApoioTeste {
namespace detalhe {
template <typename T> QCoro::Task<std::optional<T>> comoOpcional(QCoro::Task<T> tarefa)
{
    co_return co_await std::move(tarefa);
}
} // namespace detalhe

// Runs the event loop until the task completes and gives its value. Unlike QCoro::waitFor, it
// takes values that have no default constructor, such as ResultadoServico.
template <typename T> T esperar(QCoro::Task<T>&& tarefa)
{
    return *QCoro::waitFor(detalhe::comoOpcional(std::move(tarefa)));
}
} // namespace ApoioTeste
