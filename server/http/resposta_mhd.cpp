#include "http/resposta_mhd.h"

#include <microhttpd.h>

namespace norvak::servidor {
namespace {

using Corpo = std::shared_ptr<const std::string>;
using Pedacos = std::shared_ptr<const std::vector<std::string_view>>;

// The most plaintext one TLS record carries. Over TLS the library hands GnuTLS one piece of a body
// at a time, and GnuTLS puts at most one record on the wire per call: a larger piece goes out in
// part, and the library then goes back to waiting on the socket before it sends the rest, once for
// every piece. Pieces that each fit a record go out one after another, as many as the socket takes.
constexpr std::size_t maiorRegistroTls = 16384;

template <typename Dono> void liberar(void* dono)
{
    delete static_cast<Dono*>(dono);
}

void acrescentar(std::vector<MHD_IoVec>& vetor, std::string_view pedaco, bool tls)
{
    const std::size_t limite = tls ? maiorRegistroTls : pedaco.size();
    for (std::size_t inicio = 0; inicio < pedaco.size(); inicio += limite) {
        const std::string_view parte = pedaco.substr(inicio, limite);
        vetor.push_back({parte.data(), parte.size()});
    }
}

// The views of the body, its owner kept alive by the library until the answer is gone.
template <typename Dono>
MHD_Response* criarDeVistas(Dono dono, const std::vector<std::string_view>& pedacos, bool tls)
{
    std::vector<MHD_IoVec> vetor;
    for (const auto pedaco : pedacos)
        acrescentar(vetor, pedaco, tls);
    auto* guardado = new Dono(std::move(dono));
    // The library copies the vector itself, not what it points to.
    MHD_Response* r = MHD_create_response_from_iovec(vetor.data(), static_cast<unsigned>(vetor.size()),
                                                     liberar<Dono>, guardado);
    if (!r)
        delete guardado;
    return r;
}

} // namespace

MHD_Response* criarRespostaMhd(Resposta& resposta, bool tls)
{
    if (resposta.pedacos) {
        const auto& pedacos = *resposta.pedacos;
        return criarDeVistas(Pedacos(std::move(resposta.pedacos)), pedacos, tls);
    }
    Corpo corpo = resposta.corpo ? std::move(resposta.corpo) : std::make_shared<const std::string>();
    if (tls && corpo->size() > maiorRegistroTls)
        return criarDeVistas(corpo, {std::string_view(*corpo)}, tls);
    auto* guardado = new Corpo(std::move(corpo));
    MHD_Response* r = MHD_create_response_from_buffer_with_free_callback_cls(
        (*guardado)->size(), const_cast<char*>((*guardado)->data()), liberar<Corpo>, guardado);
    if (!r)
        delete guardado;
    return r;
}

} // namespace norvak::servidor
