#include "roteiro.h"

namespace {
// Opens a list and, once its rows are in, the form of its first row.
QString abrirPersiste(const QString& rota)
{
    return u"(() => { const p = navegar('%1'); let aberto = false; "
           "p.logica.fonteDadosChanged.connect(() => { if (!aberto) { aberto = true; "
           "p.fonte.detalhar(0) } }) })()"_qs.arg(rota);
}

// Opens the drop-down menu of the item with this objectName on the screen on top, searched through
// the visual tree (list delegates are not QObject children).
QString abrirMenuDe(const QString& nome)
{
    return u"(function busca(item) { if (item.objectName === '%1') return item; "
           "for (let i = 0; i < item.children.length; ++i) { const achado = busca(item.children[i]); "
           "if (achado) return achado } "
           "return null })(pilha.currentItem).popup.open()"_qs.arg(nome);
}

// From the server settings: the tour's HTTPS server (portaTls), "Gravar", then LOGIN as "gerente" on the
// login screen, which stops at the trust question; then the steps given.
std::vector<Passo> ateAPerguntaDeConfianca(std::vector<Passo> depois = {})
{
    std::vector<Passo> passos{
        {QString(),
         u"pilha.currentItem.logica.endereco = '127.0.0.1', pilha.currentItem.logica.porta = portaTls, "
         "pilha.currentItem.logica.seguro = true, pilha.currentItem.logica.salvaTudo()"_qs,
         800},
        {QString(),
         u"pilha.currentItem.logica.usuario = 'gerente', pilha.currentItem.logica.senha = 'gerente', "
         "pilha.currentItem.logica.pressionarLogin()"_qs,
         1500}};
    passos.insert(passos.end(), depois.begin(), depois.end());
    return passos;
}
// The outbox away from the server: it refused a kept posting before it stopped, and two postings were
// kept since.
Cena filaMenu()
{
    return {u"fila-menu"_qs, u"navegar('/menu')"_qs, 800, true, true, {}, true};
}
Cena filaRecusado()
{
    return {u"fila-recusado"_qs, u"navegar('/fila_lancamentos')"_qs, 1000, true, true, {}, true};
}

// A step that only waits: until the screen on top has come in (no transition under way) and the
// expression holds.
Passo ateQue(const QString& condicao = u"true"_qs)
{
    return {QString(), QString(), 600, u"!pilha.busy && (%1)"_qs.arg(condicao)};
}

// The stock list's rows are in (the server's demo data and its 10 000 extra materials).
const QString listaCarregada =
    u"pilha.currentItem.logica.fonteDados && !pilha.currentItem.logica.carregando && "
    "pilha.currentItem.logica.fonteDados.totalCarregado > 10000"_qs;

// A stock entry of 5,00 on the first row's form, up to the question "Sim"/"Não".
std::vector<Passo> lancamentoAteAPergunta()
{
    return {ateQue(u"pilha.currentItem.logica.salvando === false"_qs),
            {u"campoQuantidade"_qs, u"text = '5,00', textEdited()"_qs, 300},
            {QString(), u"pilha.currentItem.salvar()"_qs, 600, u"caixas.caixaAtual !== null"_qs}};
}
} // namespace

std::vector<Cena> roteiroCurto()
{
    std::vector<Passo> registrado = lancamentoAteAPergunta();
    // "Sim": the form closes only once the server has booked the posting, back on the list.
    registrado.push_back({QString(), u"caixas.caixaAtual.responder('sim')"_qs, 800,
                          u"!pilha.busy && pilha.currentItem.logica.fonteDados !== undefined && "
                          "!pilha.currentItem.logica.carregando"_qs});
    Cena menuFila = filaMenu();
    menuFila.passos = {ateQue()};
    Cena telaFila = filaRecusado();
    telaFila.passos = {ateQue()};
    return {
        {u"login"_qs,
         QString(),
         800,
         true,
         false,
         {ateQue(u"pilha.currentItem.logica.pressionarLogin !== undefined"_qs)}},
        {u"menu"_qs, u"navegar('/menu')"_qs, 800, true, true, {ateQue()}},
        {u"estoquelista"_qs, u"navegar('/estoquelista')"_qs, 800, true, true, {ateQue(listaCarregada)}},
        // A scanner's read through the keyboard: the row of material 1017 shown and marked.
        {u"leitura-teclado"_qs,
         u"navegar('/estoquelista')"_qs,
         800,
         true,
         true,
         {ateQue(listaCarregada),
          {QString(), u"leitor.ler('1017')"_qs, 800,
           u"pilha.currentItem.logica.fonteDados.posicaoLida >= 0"_qs}}},
        {u"lancamento"_qs, abrirPersiste(u"/estoquelista"_qs), 800, true, true, lancamentoAteAPergunta()},
        {u"lancamento-registrado"_qs, abrirPersiste(u"/estoquelista"_qs), 800, true, true, registrado},
        menuFila,
        telaFila,
    };
}

std::vector<Cena> roteiro()
{
    return {
        {u"splash"_qs, QString(), 2500, false},
        {u"erro"_qs, u"navegar('/rota-inexistente')"_qs},
        {u"login"_qs, QString(), 800},
        {u"config"_qs, u"navegar('/config_ip')"_qs},
        {u"config-https"_qs,
         u"navegar('/config_ip')"_qs,
         800,
         true,
         false,
         {{QString(),
           u"pilha.currentItem.logica.endereco = 'erp.empresa.com.br', "
           "pilha.currentItem.logica.porta = '8443', pilha.currentItem.logica.seguro = true"_qs,
           300}}},
        {u"menu"_qs, u"navegar('/menu')"_qs, 800, true, true},
        {u"menu-estoque"_qs, u"navegar('/estoque/menu_estoque')"_qs, 800, true, true},
        {u"menu-producao"_qs, u"navegar('/producao/menu_producao')"_qs, 800, true, true},
        {u"menu-expedicao"_qs, u"navegar('/expedicao/menu_expedicao')"_qs, 800, true, true},
        {u"estoquelista"_qs, u"navegar('/estoquelista')"_qs, 1500, true, true},
        {u"estoquelista2"_qs, u"navegar('/estoquelista2')"_qs, 1500, true, true},
        {u"filtro"_qs, u"navegar('/estoquelista').logica.chamarFiltro()"_qs, 1200, true, true},
        // A column picked from the menu: the value field has the focus back.
        {u"filtro-escolha"_qs,
         u"navegar('/estoquelista').logica.chamarFiltro()"_qs,
         1200,
         true,
         true,
         {{u"caixaSelecao"_qs, u"popup.open()"_qs}, {u"caixaSelecao"_qs, u"activated(3), popup.close()"_qs}}},
        {u"filtro-menu"_qs,
         u"navegar('/estoquelista').logica.chamarFiltro()"_qs,
         1200,
         true,
         true,
         {{u"caixaSelecao"_qs, u"popup.open()"_qs}}},
        {u"listafiltrada-estoque"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(),
           u"pilha.currentItem.logica.receberFiltro({campo: '2', valor: 'AÇO', dataInicial: "
           "'2024-02-05', dataFinal: '2024-02-05', operador: 'cont'})"_qs,
           1500}}},
        {u"estoquepersiste"_qs, abrirPersiste(u"/estoquelista"_qs), 2000, true, true},
        {u"estoquepersiste2"_qs, abrirPersiste(u"/estoquelista2"_qs), 2000, true, true},
        // A phone's keyboard up for the remark, low on the form: the form scrolls it into view above the
        // keyboard (Wayland only).
        {u"teclado"_qs,
         abrirPersiste(u"/estoquelista"_qs),
         2000,
         true,
         true,
         {{u"campoObservacao"_qs, u"campo.forceActiveFocus(), Qt.inputMethod.show()"_qs, 1500}}},
        {u"producaolista"_qs, u"navegar('/producaolista')"_qs, 1500, true, true},
        {u"producaopersiste"_qs, abrirPersiste(u"/producaolista"_qs), 2000, true, true},
        {u"despacharpedidolista"_qs, u"navegar('/despacharpedidolista')"_qs, 1500, true, true},
        {u"despacharpedidopersiste"_qs, abrirPersiste(u"/despacharpedidolista"_qs), 2000, true, true},
        // The search in use: a term without accents finds "AÇO".
        {u"busca"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(),
           u"pilha.currentItem.tabela.campoBusca.text = 'aco', pilha.currentItem.logica.buscar('aco'), "
           "pilha.currentItem.tabela.campoBusca.forceActiveFocus()"_qs,
           1200}}},
        // F8's offer, then the report of the whole list written to the tour's folder.
        {u"relatorio-menu"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(), u"pilha.currentItem.escolherRelatorio()"_qs, 800}}},
        {u"relatorio"_qs,
         u"navegar('/producaolista')"_qs,
         1500,
         true,
         true,
         {{QString(),
           u"pilha.currentItem.logica.relatorio.pastaDestino = pastaRelatorios, "
           "pilha.currentItem.logica.gerarPdf(pilha.currentItem.corMarcacao)"_qs,
           2500}}},
        // The camera view with no camera here, and fed a generated photograph of a label, read.
        {u"escanear-semcamera"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(), u"pilha.currentItem.escaneando = true"_qs, 800}}},
        {u"escanear"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(), u"pilha.currentItem.escaneando = true"_qs, 600},
          {u"visorLeitura"_qs, u"quadroGerado.alimentar(saida)"_qs, 1200}}},
        // The labels of the list written to the tour's folder (the first page is rendered below), then
        // the choice of sheet.
        {u"etiquetas"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(),
           u"pilha.currentItem.logica.relatorio.pastaDestino = pastaEtiquetas, "
           "pilha.currentItem.logica.gerarEtiquetas(0)"_qs,
           3000},
          {u"relatorioPronto"_qs, u"close()"_qs, 400},
          {u"escolhaEtiquetas"_qs, u"open()"_qs, 800}}},
        // The balance after the movement: an entry, and an exit beyond the balance in the error colour.
        {u"saldo"_qs,
         abrirPersiste(u"/estoquelista"_qs),
         2000,
         true,
         true,
         {{u"campoQuantidade"_qs, u"text = '12,50', textEdited()"_qs, 800}}},
        {u"saldo-negativo"_qs,
         abrirPersiste(u"/producaolista"_qs),
         2000,
         true,
         true,
         {{QString(), u"pilha.currentItem.logica.tipoMovimento = 'SAIDA'"_qs, 300},
          {u"campoQuantidade"_qs, u"text = '99.999,00', textEdited()"_qs, 800}}},
        // A scanner's read: its row marked on its page; an unknown code; counting in a form.
        {u"leitura"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(), u"pilha.currentItem.logica.tratarLeitura('1017')"_qs, 800}}},
        {u"leitura-erro"_qs,
         u"navegar('/estoquelista')"_qs,
         1500,
         true,
         true,
         {{QString(), u"pilha.currentItem.logica.tratarLeitura('7891234567895')"_qs, 800}}},
        {u"leitura-contagem"_qs,
         abrirPersiste(u"/estoquelista"_qs),
         2000,
         true,
         true,
         {{QString(), u"pilha.currentItem.logica.tratarLeitura('1001')"_qs, 300},
          {QString(), u"pilha.currentItem.logica.tratarLeitura('1001')"_qs, 800}}},
        {u"dialog-pergunta"_qs, u"caixas.gerarDialogBoxConfirmacao(pilha.currentItem, null)"_qs},
        {u"dialog-informacao"_qs, u"caixas.gerarDialogBoxInformacao(pilha.currentItem, "
                                  "'QTDE LANÇAMENTO\\n\\n Deve ser informado valor maior que zero.')"_qs},
        {u"dialog-erro"_qs,
         u"caixas.gerarDialogBoxErro(pilha.currentItem, 'Erro: 2024-02-05T10:31:12.000 - Exceção: "
         " - Mensagem: <html><head><title>502 Bad Gateway</title></head><body>O servidor ERP "
         "não respondeu ao pedido de lista de estoque dentro do tempo. Verifique o endereço e a "
         "porta nas configurações, a rede do aparelho e se o serviço está no ar.</body></html>')"_qs},
        // The trust question as a user meets it: the settings pointed at the tour's HTTPS server, whose
        // self-signed certificate no authority vouches for, then LOGIN; the key shown is that server's.
        {u"confianca"_qs, u"navegar('/config_ip')"_qs, 800, true, false, ateAPerguntaDeConfianca()},
        // After "Confiar neste servidor" (the tour's HTTPS server has no users, so the login is refused
        // once the key is trusted): the settings offer to forget the pinned key.
        {u"config-https-confiada"_qs, u"navegar('/config_ip')"_qs, 800, true, false,
         ateAPerguntaDeConfianca(
             {{QString(), u"caixas.caixaAtual.close(), pilha.currentItem.logica.confiarServidor()"_qs, 1500},
              {QString(), u"caixas.caixaAtual.close(), navegar('/config_ip')"_qs, 800}})},
        {u"dialog-formalterado"_qs, u"caixas.gerarDialogBoxFormAlterado(pilha.currentItem)"_qs},
        {u"datepicker"_qs,
         u"Qt.createComponent('qrc:/Norvak/view/SeletorData.qml').createObject(pilha.currentItem, "
         "calendario.faixaSeletor(new Date(2024, 1, 5), new Date(1900, 0, 1), new Date(2025, 0, 1))).open()"_qs},
        {u"dashboard"_qs, u"navegar('/menu_dashboard')"_qs, 1500, true, true},
        {u"dashboard-periodo"_qs,
         u"navegar('/menu_dashboard')"_qs,
         1500,
         true,
         true,
         {{QString(), abrirMenuDe(u"periodoFinanceiro"_qs), 800}}},
        // Away from the server (stopped from here on): the kept stock list, marked, and a form opened
        // from it, whose balance is an estimate.
        {u"lista-sem-conexao"_qs, u"navegar('/estoquelista')"_qs, 2000, true, true, {}, true},
        {u"lista-sem-conexao-persiste"_qs,
         abrirPersiste(u"/estoquelista"_qs),
         2500,
         true,
         true,
         {{u"campoQuantidade"_qs, u"text = '12,50', textEdited()"_qs, 800}},
         true},
        filaMenu(),
        filaRecusado(),
        // The refused one opened in its form and saved again while the server is away: the form tries
        // again with the same key, then offers to keep it.
        {u"fila-tentando"_qs,
         u"navegar('/fila_lancamentos')"_qs,
         1000,
         true,
         true,
         {{QString(), u"pilha.currentItem.abrirNoFormulario(ordemRecusada)"_qs, 1200},
          {QString(), u"pilha.currentItem.logica.executarSalvamento()"_qs, 1500}},
         true},
        {u"fila-guardar"_qs,
         u"navegar('/fila_lancamentos')"_qs,
         1000,
         true,
         true,
         {{QString(), u"pilha.currentItem.abrirNoFormulario(ordemRecusada)"_qs, 1200},
          {QString(), u"pilha.currentItem.logica.executarSalvamento()"_qs, 9000}},
         true},
    };
}
