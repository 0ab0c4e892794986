#include "roteiro.h"

std::vector<Cena> roteiro()
{
    return {
        {QStringLiteral("splash"), QString(), 2500, false},
        {QStringLiteral("erro"), QStringLiteral("navegar('/rota-inexistente')")},
        {QStringLiteral("dialog-pergunta"), QStringLiteral("caixas.gerarDialogBoxConfirmacao(pilha.currentItem, null)")},
        {QStringLiteral("dialog-informacao"),
         QStringLiteral("caixas.gerarDialogBoxInformacao(pilha.currentItem, "
                        "'QTDE LANÇAMENTO\\n\\n Deve ser informado valor maior que zero.')")},
        {QStringLiteral("dialog-erro"),
         QStringLiteral("caixas.gerarDialogBoxErro(pilha.currentItem, 'Erro: 2024-02-05T10:31:12.000 - Exceção: "
                        " - Mensagem: <html><head><title>502 Bad Gateway</title></head><body>O servidor ERP "
                        "não respondeu ao pedido de lista de estoque dentro do tempo. Verifique o endereço e a "
                        "porta nas configurações, a rede do aparelho e se o serviço está no ar.</body></html>')")},
        {QStringLiteral("dialog-formalterado"), QStringLiteral("caixas.gerarDialogBoxFormAlterado(pilha.currentItem)")},
        {QStringLiteral("datepicker"),
         QStringLiteral("calendario.abrirSeletor(pilha.currentItem, new Date(2024, 1, 5), new Date(1900, 0, 1), "
                        "new Date(2025, 0, 1), null)")},
        {QStringLiteral("dashboard"), QStringLiteral("navegar('/menu_dashboard')"), 1500, true, true},
    };
}
