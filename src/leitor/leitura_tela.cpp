/*
 * Turns a raw read into a code to search for, or nullopt when there is none, so callers only
 * handle plain and GS1 codes.
 */
#include "leitor/leitura_tela.h"

#include "leitor/mensagem_leitura.h"
#include "view/calendario.h"

namespace LeituraTela {
std::optional<CodigoLido> interpretar(const QString& bruto,
                                      const std::function<void(const QString&)>& recusar)
{
    CodigoLido lido = CodigoLido::interpretar(bruto, Calendario::hoje().year());
    switch (lido.tipo()) {
    // An empty read ends quietly, without calling `recusar`.
    case CodigoLido::Tipo::Vazio:
        return std::nullopt;
    case CodigoLido::Tipo::Invalido:
        recusar(MensagemLeitura::invalido(lido));
        return std::nullopt;
    default:
        return lido;
    }
}
} // namespace LeituraTela
