#include "infra/rotas.h"

#include "infra/categorias_log.h"

#include <QFile>
#include <QJSEngine>
#include <array>
#include <utility>

namespace {
constexpr auto prefixoModulo = ":/Norvak/";

// In this order; the first exact match wins.
const std::array<std::pair<const char*, const char*>, 15> tabela{{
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
}};

QVariantMap paginaNaoEncontrada()
{
    const QString texto = QStringLiteral("Página não encontrada");
    return {{QStringLiteral("pagina"), Rotas::urlDaPagina(QStringLiteral("page/erro/ErroPage.qml"))},
            {QStringLiteral("propriedades"),
             QVariantMap{{QStringLiteral("textoStatus"), texto},
                         {QStringLiteral("textoErro"), texto},
                         {QStringLiteral("textoMensagem"), QStringLiteral("Clique no botão voltar ou fechar")}}}};
}
} // namespace

Rotas* Rotas::create(QQmlEngine*, QJSEngine*) { return new Rotas; }

QString Rotas::paginaDaRota(const QString& nome)
{
    for (const auto& [rota, pagina] : tabela)
        if (nome == QLatin1String(rota))
            return QString::fromLatin1(pagina);
    return {};
}

QString Rotas::urlDaPagina(const QString& arquivoRelativo)
{
    return QStringLiteral("qrc:/Norvak/") + arquivoRelativo;
}

QVariantMap Rotas::definirRotas(const QString& nome)
{
    const QString pagina = paginaDaRota(nome);
    if (pagina.isEmpty()) {
        qCWarning(logNavegacao) << "rota desconhecida:" << nome;
        return paginaNaoEncontrada();
    }
    if (!QFile::exists(prefixoModulo + pagina)) {
        qCWarning(logNavegacao) << "tela ainda não disponível nesta versão:" << nome;
        return paginaNaoEncontrada();
    }
    return {{QStringLiteral("pagina"), urlDaPagina(pagina)}, {QStringLiteral("propriedades"), QVariantMap{}}};
}
