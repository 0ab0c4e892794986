/*
 * Fills the tables with users from a fixed list and with materials, production, orders and
 * accounts drawn from word lists. One seeded generator is handed from step to step, so the same
 * seed gives the same draws with the same standard library, and a draw added anywhere changes the
 * rows that come after it. Order and account dates are counted from hojeLocal(), so they move with
 * the day of the run. Materials go in before production, whose rows refer to them.
 */
#include "dados_demo.h"

#include "relogio.h"
#include "rotas/usuarios.h"

#include <array>
#include <random>
#include <string>
#include <string_view>

namespace norvak::servidor {
namespace {

constexpr std::string_view empresaDemo = "NORVAK Indústria e Comércio Ltda.";

struct UsuarioDemo {
    const char* nome;
    const char* exibicao;
    std::array<const char*, 4> direitos; // estoque, produção, expedição, dashboard; nullptr = none
};

// The password of each demo user is the user's own name.
constexpr UsuarioDemo usuariosDemo[] = {
    {"gerente", "Gerente Geral", {"111", "1", "1", "1"}},
    {"consulta", "Consulta Estoque", {"100", nullptr, nullptr, nullptr}},
    {"almox", "Almoxarife João", {"101", nullptr, nullptr, nullptr}},
    {"acabado", "Expedição Produto Acabado", {"110", nullptr, nullptr, nullptr}},
    {"semacesso", "Usuário Sem Acesso", {nullptr, nullptr, nullptr, nullptr}},
};

constexpr std::string_view produtosAcabados[] = {
    "CONJUNTO MOTOR-REDUTOR", "BOMBA CENTRÍFUGA",     "QUADRO DE COMANDO",     "ESTRUTURA METÁLICA",
    "CARRINHO PLATAFORMA",    "PRATELEIRA DE AÇO",    "BANCADA DE MANUTENÇÃO", "ESCADA DE ALUMÍNIO",
    "GRADE DE PROTEÇÃO",      "PORTÃO BASCULANTE",    "TANQUE INOX",           "SECADOR INDUSTRIAL",
    "ESTEIRA TRANSPORTADORA", "CAÇAMBA ESTACIONÁRIA", "CALHA GALVANIZADA",     "FOGÃO INDUSTRIAL",
    "COIFA EM AÇO ESCOVADO",  "EXAUSTOR AXIAL",       "MESA DE CORTE",         "CARRETEL DE MANGUEIRA",
};

constexpr std::string_view insumos[] = {
    "PARAFUSO SEXTAVADO",  "PORCA SEXTAVADA",         "ARRUELA LISA",          "ARRUELA DE PRESSÃO",
    "CHAPA DE AÇO",        "TUBO GALVANIZADO",        "CONEXÃO EM LATÃO",      "VÁLVULA ESFERA",
    "ROLAMENTO BLINDADO",  "MANGUEIRA HIDRÁULICA",    "ABRAÇADEIRA",           "ENGRENAGEM CÔNICA",
    "EIXO RETIFICADO",     "CORRENTE DE TRANSMISSÃO", "POLIA EM ALUMÍNIO",     "BUCHA DE BRONZE",
    "BOTÃO DE EMERGÊNCIA", "CABO FLEXÍVEL",           "JUNTA DE VEDAÇÃO",      "ESPAÇADOR DE NÁILON",
    "DOBRADIÇA REFORÇADA", "MOLA DE COMPRESSÃO",      "GRAXA À BASE DE LÍTIO", "TINTA ESMALTE SINTÉTICO",
    "LIXA D'ÁGUA",         "FITA ISOLANTE",           "CAIXA DE PAPELÃO",      "ELETRODO PARA SOLDA",
};

constexpr std::string_view variantes[] = {
    "M6 X 20", "M8 X 30", "1/2\"",    "3/4\"",      "INOX 304",     "ZINCADO",    "Ø 25 MM",
    "1,5 MM",  "AZUL",    "VERMELHO", "CLASSE 8.8", "ALTA PRESSÃO", "Nº 2",       "220V",
    "380V",    "1,5 CV",  "MOD. 100", "TAM. G",     "100% ALGODÃO", "_ESPECIAL_",
};

constexpr std::string_view unidades[] = {"UN", "PÇ", "KG", "M", "CX", "L", "RL"};

constexpr std::string_view clientes[] = {
    "Comércio de Ferragens São José Ltda.",
    "Indústria Metalúrgica Paraná S.A.",
    "Construtora Ipê & Filhos",
    "Distribuidora Nordeste de Peças",
    "Açougue e Mercearia Conceição",
    "Agropecuária Três Irmãos",
    "Hospital Santa Luíza",
    "Padaria Pão de Açúcar",
    "Oficina Mecânica do Tião",
    "Cooperativa Agrícola Guaçu",
    "Serralheria Ouro Preto",
    "Móveis Araucária Ltda.",
    "Transportadora Rápido Goiás",
    "Supermercado Econômico",
    "Escola Técnica Monteiro Lobato",
    "Prefeitura Municipal de Itajubá",
    "Condomínio Edifício Ibirapuera",
    "Posto Catarinense de Combustíveis",
    "Laticínios Serra da Mantiqueira",
    "Cervejaria Artesanal Jaçanã",
};

constexpr std::string_view observacoesPedido[] = {
    "ENTREGAR PELA MANHÃ",  "CLIENTE RETIRA NO BALCÃO", "PAGAMENTO À VISTA – 5% DESCONTO",
    "CONFERIR NOTA FISCAL", "FRÁGIL: NÃO EMPILHAR",     "LIGAR ANTES DE ENTREGAR",
};

class Gerador {
public:
    explicit Gerador(unsigned semente) : aleatorio_(semente) {}
    long entre(long minimo, long maximo)
    {
        // Both ends are included, and minimo must not exceed maximo.
        return std::uniform_int_distribution<long>(minimo, maximo)(aleatorio_);
    }
    // Draws from 1 to 100, so a porcento of 15 accepts the draws 1 to 15, 0 accepts none and 100
    // all.
    bool chance(int porcento) { return entre(1, 100) <= porcento; }
    template <typename T, std::size_t N> const T& um(const T (&lista)[N])
    {
        return lista[static_cast<std::size_t>(entre(0, N - 1))];
    }

private:
    std::mt19937 aleatorio_;
};

void criarUsuarios(Conexao& conexao)
{
    for (const auto& demo : usuariosDemo) {
        Usuario u;
        u.nome = demo.nome;
        u.nomeExibicao = demo.exibicao;
        u.empresa = std::string(empresaDemo);
        // Pointers to the fields in the order of direitos, so that one index serves both; the two
        // orders must change together. A null right skips the assignment and leaves the field
        // without a value: for consulta only moduloEstoque is set, to "100".
        std::optional<std::string>* destinos[] = {&u.moduloEstoque, &u.moduloProducao, &u.moduloExpedicao,
                                                  &u.moduloDashboard};
        for (std::size_t i = 0; i < 4; ++i)
            if (demo.direitos[i])
                *destinos[i] = demo.direitos[i];
        adicionarUsuario(conexao, u, demo.nome);
    }
}

void criarMateriais(Conexao& conexao, Gerador& g, long extras)
{
    Comando inserir(
        conexao, "INSERT INTO material (material, estoque, desc_completa, unidade, cod_extra, saldo_milli, "
                 "saldo_min, saldo_max) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const auto material = [&](std::int64_t codigo, std::int64_t estoque, std::string_view nome) {
        // The limits are whole units and the balance thousandths, hence the factor 1000 below.
        // With minimo 20 and maximo 120, about 85 rows in 100 get 20000 to 120000 and the others 0
        // to 20000; 20345 means 20.345 units. The maximum is at least 10 above the minimum, which
        // keeps each range valid.
        const long minimo = g.entre(0, 50);
        const long maximo = minimo + g.entre(10, 500);
        // Some balances below the minimum and some with three decimals, as the lists show them.
        const long saldo = g.chance(15) ? g.entre(0, minimo * 1000) : g.entre(minimo * 1000, maximo * 1000);
        const ValorSql codExtra =
            g.chance(20) ? ValorSql(nullptr) : ValorSql("REF-" + std::to_string(g.entre(10000, 99999)));
        inserir.vincularTodos({codigo, estoque, std::string(nome) + " " + std::string(g.um(variantes)),
                               std::string(g.um(unidades)), codExtra, static_cast<std::int64_t>(saldo),
                               static_cast<std::int64_t>(minimo), static_cast<std::int64_t>(maximo)});
        inserir.executar();
        inserir.reiniciar();
    };
    // Codes 1001 to 1300, finished products; criarProducao relies on the first 200 of them.
    for (std::int64_t i = 0; i < 300; ++i)
        material(1001 + i, 1, g.um(produtosAcabados));
    for (std::int64_t i = 0; i < 300; ++i)
        material(2001 + i, 2, g.um(insumos));
    // Extras start at 100001, above the codes already used. They draw from the same generator, so
    // asking for them also changes the production, orders and accounts that follow.
    for (long i = 0; i < extras; ++i)
        material(100001 + i, 1, g.um(produtosAcabados));
}

void criarProducao(Conexao& conexao, Gerador& g)
{
    Comando inserir(conexao, "INSERT INTO producao (material, saldo_milli, status) VALUES (?, ?, ?)");
    // Codes 1001 to 1200, each among the products made before. Status and balance agree: S comes
    // with 1 to 200000 thousandths, N with zero.
    for (std::int64_t i = 0; i < 200; ++i) {
        const bool emProducao = g.chance(70);
        inserir.vincularTodos({1001 + i, static_cast<std::int64_t>(emProducao ? g.entre(1, 200'000) : 0),
                               std::string(emProducao ? "S" : "N")});
        inserir.executar();
        inserir.reiniciar();
    }
}

void criarPedidos(Conexao& conexao, Gerador& g)
{
    // Read once, so that all orders are dated from the same day even if midnight passes during the
    // loop.
    const auto hoje = hojeLocal();
    Comando inserir(
        conexao, "INSERT INTO pedido_venda (pedido, dt_pedido, cliente, razao_social, vlr_total_centavos, "
                 "observacao, dt_despacho, obs_despacho, despachado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::int64_t i = 0; i < 300; ++i) {
        // The last 120 orders (newest) wait for dispatch; the older ones left some days after the order.
        const long idade = (299 - i) * 400 / 300;
        // The integer division spreads the orders over some 400 days, oldest first: i = 0 gives
        // 299 * 400 / 300 = 398 days ago, i = 179 gives 160 and i = 299 gives today. Order numbers
        // thus rise with the date.
        const auto dia = hoje - std::chrono::days(idade);
        const std::string data = textoData(dia) + "T" + (g.chance(50) ? "09:30:00" : "14:05:00");
        // Drawn even when the order ends up without a customer. The index picks the name and, plus
        // one, the customer number, so 0 to 19 become 1 to 20.
        const std::size_t cliente = static_cast<std::size_t>(g.entre(0, std::size(clientes) - 1));
        const bool semCliente = g.chance(5);
        // Waiting orders get null in the three dispatch columns. The youngest dispatched one, i =
        // 179, is 160 days old, so adding up to 3 days never puts its dispatch date in the future.
        const bool aguardando = i >= 180;
        const ValorSql despacho =
            aguardando ? ValorSql(nullptr) : ValorSql(textoData(dia + std::chrono::days(g.entre(0, 3))));
        // The values in braces are evaluated from left to right, so the draws among them keep a
        // fixed order.
        inserir.vincularTodos(
            {50001 + i, data,
             semCliente ? ValorSql(nullptr) : ValorSql(static_cast<std::int64_t>(cliente + 1)),
             semCliente ? ValorSql(nullptr) : ValorSql(std::string(clientes[cliente])),
             static_cast<std::int64_t>(g.entre(5'000, 5'000'000)),
             g.chance(40) ? ValorSql(nullptr) : ValorSql(std::string(g.um(observacoesPedido))), despacho,
             aguardando ? ValorSql(nullptr) : ValorSql(std::string("DESPACHADO PELA TRANSPORTADORA")),
             aguardando ? ValorSql(nullptr) : ValorSql(textoData(dia) + "T17:00:00")});
        inserir.executar();
        inserir.reiniciar();
    }
}

void criarContas(Conexao& conexao, Gerador& g)
{
    const auto hoje = hojeLocal();
    Comando inserir(
        conexao,
        "INSERT INTO conta (tipo, pessoa, valor_centavos, vencimento, baixa) VALUES (?, ?, ?, ?, ?)");
    for (const char* tipo : {"R", "P"}) {
        for (int i = 0; i < 400; ++i) {
            const long deslocamento = g.entre(-200, 200);
            const auto vencimento = hoje + std::chrono::days(deslocamento);
            // Most past dues were settled around their due date; a few stay overdue.
            ValorSql baixa = nullptr;
            // Only accounts due today or earlier can be settled, about four in five of them; later
            // ones stay open with a null baixa, and chance() is not even drawn for them.
            if (deslocamento <= 0 && g.chance(80)) {
                const auto dia = vencimento + std::chrono::days(g.entre(-5, 5));
                // No settlement is dated after today: due 2 days ago and settled 5 days later
                // would fall 3 days ahead, so today is stored.
                baixa = textoData(dia > hoje ? hoje : dia);
            }
            inserir.vincularTodos({std::string(tipo), std::string(g.um(clientes)),
                                   static_cast<std::int64_t>(g.entre(5'000, 2'500'000)),
                                   textoData(vencimento), baixa});
            inserir.executar();
            inserir.reiniciar();
        }
    }
}

} // namespace

void criarDadosDemo(Conexao& conexao, long extras)
{
    Gerador g(20240501);
    criarUsuarios(conexao);
    criarMateriais(conexao, g, extras);
    criarProducao(conexao, g);
    criarPedidos(conexao, g);
    criarContas(conexao, g);
}

} // namespace norvak::servidor
