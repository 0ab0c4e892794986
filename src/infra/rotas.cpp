/*
 * Turns a route name into the page to push, using a fixed table of names and QML files.
 * definirRotas looks the name up with paginaDaRota, checks that the file is among the embedded
 * resources and answers a map with the page's url and its properties. Both failures are logged and
 * give the error page in a map of the same shape, so the caller can push whatever comes back.
 */
#include "infra/rotas.h"

#include "infra/categorias_log.h"

#include <QFile>
#include <QJSEngine>
#include <array>

namespace {
// QFile needs the ":/" form of a resource path while QML needs "qrc:/", so this prefix and the one
// in urlDaPagina must name the same folder.
constexpr auto prefixoModulo = ":/Norvak/";

// In this order; the first exact match wins.
const std::array<Rotas::Rota, 16> rotas{{
    {"/", "page/login/LoginPage.qml"},
    {"/config_ip", "page/login/PageConfigIP.qml"},
    {"/menu", "page/MenuPage.qml"},
    {"/estoque/menu_estoque", "page/estoque/MenuCadastroEstoque.qml"},
    {"/producao/menu_producao", "page/producao/MenuCadastroProducao.qml"},
    {"/expedicao/menu_expedicao", "page/expedicao/MenuCadastroExpedicao.qml"},
    {"/menu_dashboard", "page/dashboard/DashboardPage.qml"},
    {"/despacharpedidolista", "page/expedicao/DespacharPedidoListaPage.qml"},
    {"/despacharpedidopersiste", "page/expedicao/DespacharPedidoPersistePage.qml"},
    {"/estoquelista", "page/estoque/EstoqueListaPage.qml"},
    {"/estoquepersiste", "page/estoque/EstoquePersistePage.qml"},
    {"/estoquelista2", "page/estoque/EstoqueLista2Page.qml"},
    {"/estoquepersiste2", "page/estoque/EstoquePersiste2Page.qml"},
    {"/producaolista", "page/producao/ProducaoListaPage.qml"},
    {"/producaopersiste", "page/producao/ProducaoPersistePage.qml"},
    {"/fila_lancamentos", "page/fila/FilaLancamentosPage.qml"},
}};

QVariantMap paginaNaoEncontrada()
{
    const QString texto = u"Página não encontrada"_qs;
    return {{u"pagina"_qs, Rotas::urlDaPagina(u"page/erro/ErroPage.qml"_qs)},
            {u"propriedades"_qs, QVariantMap{{u"textoStatus"_qs, texto},
                                             {u"textoErro"_qs, texto},
                                             {u"textoMensagem"_qs, u"Clique no botão voltar ou fechar"_qs}}}};
}
} // namespace

// The class holds no state, and the QML engine takes ownership of the object returned here.
Rotas* Rotas::create(QQmlEngine*, QJSEngine*)
{
    return new Rotas;
}

std::span<const Rotas::Rota> Rotas::tabela()
{
    return rotas;
}

QString Rotas::paginaDaRota(const QString& nome)
{
    for (const Rota& rota : rotas)
        if (nome == QLatin1String(rota.nome))
            return QString::fromLatin1(rota.pagina);
    return {};
}

QString Rotas::urlDaPagina(const QString& arquivoRelativo)
{
    return u"qrc:/Norvak/"_qs + arquivoRelativo;
}

QVariantMap Rotas::definirRotas(const QString& nome)
{
    const QString pagina = paginaDaRota(nome);
    if (pagina.isEmpty()) {
        qCWarning(logNavegacao) << "rota desconhecida:" << nome;
        return paginaNaoEncontrada();
    }
    // For "/menu" this tests ":/Norvak/page/MenuPage.qml". Without it, a route whose screen is not
    // built in would reach the caller as a url that cannot load.
    if (!QFile::exists(prefixoModulo + pagina)) {
        qCWarning(logNavegacao) << "tela ainda não disponível nesta versão:" << nome;
        return paginaNaoEncontrada();
    }
    return {{u"pagina"_qs, urlDaPagina(pagina)}, {u"propriedades"_qs, QVariantMap{}}};
}
