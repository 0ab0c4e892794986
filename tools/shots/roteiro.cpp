#include "roteiro.h"

namespace {
// Opens a list and, once its rows are in, the form of its first row.
QString abrirFormulario(const QString& rota)
{
    return QStringLiteral("(() => { const p = navegar('%1'); let aberto = false; "
                          "p.logica.fonteDadosChanged.connect(() => { if (!aberto) { aberto = true; "
                          "p.fonte.detalhar(0) } }) })()")
        .arg(rota);
}

// Opens the drop-down menu of the item with this objectName on the screen on top, searched through
// the visual tree (list delegates are not QObject children).
QString abrirMenuDe(const QString& nome)
{
    return QStringLiteral("(function busca(item) { if (item.objectName === '%1') return item; "
                          "for (let i = 0; i < item.children.length; ++i) { const achado = busca(item.children[i]); "
                          "if (achado) return achado } "
                          "return null })(pilha.currentItem).popup.open()")
        .arg(nome);
}
} // namespace

std::vector<Cena> roteiro()
{
    return {
        {QStringLiteral("splash"), QString(), 2500, false},
        {QStringLiteral("erro"), QStringLiteral("navegar('/rota-inexistente')")},
        {QStringLiteral("login"), QString(), 800},
        {QStringLiteral("config"), QStringLiteral("navegar('/config_ip')")},
        {QStringLiteral("menu"), QStringLiteral("navegar('/menu')"), 800, true, true},
        {QStringLiteral("menu-estoque"), QStringLiteral("navegar('/estoque/menu_estoque')"), 800, true, true},
        {QStringLiteral("menu-producao"), QStringLiteral("navegar('/producao/menu_producao')"), 800, true, true},
        {QStringLiteral("menu-expedicao"), QStringLiteral("navegar('/expedicao/menu_expedicao')"), 800, true, true},
        {QStringLiteral("estoquelista"), QStringLiteral("navegar('/estoquelista')"), 1500, true, true},
        {QStringLiteral("estoquelista2"), QStringLiteral("navegar('/estoquelista2')"), 1500, true, true},
        {QStringLiteral("filtro"), QStringLiteral("navegar('/estoquelista').logica.chamarFiltro()"), 1200, true, true},
        // A column picked from the menu: the value field has the focus back.
        {QStringLiteral("filtro-escolha"), QStringLiteral("navegar('/estoquelista').logica.chamarFiltro()"), 1200, true,
         true,
         {{QStringLiteral("caixaSelecao"), QStringLiteral("popup.open()")},
          {QStringLiteral("caixaSelecao"), QStringLiteral("activated(3), popup.close()")}}},
        {QStringLiteral("filtro-menu"), QStringLiteral("navegar('/estoquelista').logica.chamarFiltro()"), 1200, true,
         true, {{QStringLiteral("caixaSelecao"), QStringLiteral("popup.open()")}}},
        {QStringLiteral("listafiltrada-estoque"), QStringLiteral("navegar('/estoquelista')"), 1500, true, true,
         {{QString(),
           QStringLiteral("pilha.currentItem.logica.receberFiltro({campo: '2', valor: 'AÇO', dataInicial: "
                          "'2024-02-05', dataFinal: '2024-02-05', operador: 'cont'})"),
           1500}}},
        {QStringLiteral("estoquepersiste"), abrirFormulario(QStringLiteral("/estoquelista")), 2000, true, true},
        {QStringLiteral("estoquepersiste2"), abrirFormulario(QStringLiteral("/estoquelista2")), 2000, true, true},
        {QStringLiteral("producaolista"), QStringLiteral("navegar('/producaolista')"), 1500, true, true},
        {QStringLiteral("producaopersiste"), abrirFormulario(QStringLiteral("/producaolista")), 2000, true, true},
        {QStringLiteral("despacharpedidolista"), QStringLiteral("navegar('/despacharpedidolista')"), 1500, true, true},
        {QStringLiteral("despacharpedidopersiste"), abrirFormulario(QStringLiteral("/despacharpedidolista")), 2000,
         true, true},
        // The search in use: a term without accents finds "AÇO".
        {QStringLiteral("busca"), QStringLiteral("navegar('/estoquelista')"), 1500, true, true,
         {{QString(),
           QStringLiteral("pilha.currentItem.tabela.campoBusca.text = 'aco', pilha.currentItem.logica.buscar('aco'), "
                          "pilha.currentItem.tabela.campoBusca.forceActiveFocus()"),
           1200}}},
        // F8's offer, then the report of the whole list written to the tour's folder.
        {QStringLiteral("relatorio-menu"), QStringLiteral("navegar('/estoquelista')"), 1500, true, true,
         {{QString(), QStringLiteral("pilha.currentItem.escolherRelatorio()"), 800}}},
        {QStringLiteral("relatorio"), QStringLiteral("navegar('/producaolista')"), 1500, true, true,
         {{QString(),
           QStringLiteral("pilha.currentItem.logica.relatorio.pastaDestino = pastaRelatorios, "
                          "pilha.currentItem.logica.gerarPdf(pilha.currentItem.corMarcacao)"),
           2500}}},
        // The balance after the movement: an entry, and an exit beyond the balance in the error colour.
        {QStringLiteral("saldo"), abrirFormulario(QStringLiteral("/estoquelista")), 2000, true, true,
         {{QStringLiteral("campoQuantidade"), QStringLiteral("text = '12,50', textEdited()"), 800}}},
        {QStringLiteral("saldo-negativo"), abrirFormulario(QStringLiteral("/producaolista")), 2000, true, true,
         {{QString(), QStringLiteral("pilha.currentItem.logica.tipoMovimento = 'SAIDA'"), 300},
          {QStringLiteral("campoQuantidade"), QStringLiteral("text = '99.999,00', textEdited()"), 800}}},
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
        {QStringLiteral("dashboard-periodo"), QStringLiteral("navegar('/menu_dashboard')"), 1500, true, true,
         {{QString(), abrirMenuDe(QStringLiteral("periodoFinanceiro")), 800}}},
    };
}
