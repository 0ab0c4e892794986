// Each module right on the server: every list, figure and posting is read or booked only for a user
// whose right allows it, and a 403 with a reason in words otherwise, that reads and books nothing.
// Against a real database (a SQLite file, or PostgreSQL with the requests shared by two processes).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QTest>

using namespace norvak::teste;
using nlohmann::json;

namespace {

struct Pedido {
    std::string nome;
    std::string metodo;
    std::string alvo;
    std::string corpo;
};

json saidaEstoque(std::int64_t material, const json& usuario)
{
    return json{{"material", material},
                {"operacaoMovto", "ENTRADA MANUAL"},
                {"lanctoEstoque", 1.0},
                {"observacaoMovto", "DIREITOS"},
                {"codusuario", usuario}};
}

// The requests of every route, in the order of the expected statuses below.
std::vector<Pedido> pedidos(std::int64_t pedidoVenda, const json& usuario)
{
    return {
        {"lista de produtos acabados", "GET", "/se1/estoque?pLista=", ""},
        {"lista do almoxarifado", "GET", "/se1/estoque2?pLista2=", ""},
        {"lista da produção", "GET", "/se1/producao?pLista=", ""},
        {"lista da expedição", "GET", "/se1/despacharpedido?pLista=", ""},
        {"dashboard", "GET", "/se1/dashboard?pCtaReceberVencidas=0", ""},
        {"lançamento de produto acabado", "PUT", "/se1/estoque?pRegistro=1003",
         saidaEstoque(1003, usuario).dump()},
        {"lançamento no almoxarifado", "PUT", "/se1/estoque?pRegistro=2003",
         saidaEstoque(2003, usuario).dump()},
        {"lançamento na produção", "PUT", "/se1/producao?pRegistro=1010",
         json{{"material", 1010},
              {"operacaoProducao", "ENTRADA"},
              {"lanctoProducao", 1.0},
              {"observacaoProducao", "DIREITOS"},
              {"codusuario", usuario}}
             .dump()},
        {"despacho", "PUT", "/se1/despacharpedido?pRegistro=" + std::to_string(pedidoVenda),
         json{{"pedido", pedidoVenda},
              {"dataDespacho", "2026-03-09T00:00:00"},
              {"observacaoDespacho", "DIREITOS"},
              {"codusuario", usuario}}
             .dump()},
    };
}

} // namespace

class TesteServidorDireitos : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    QString banco;
    std::unique_ptr<ServidorEmTeste> servidor;
    // On PostgreSQL, the requests go through a second process on the same database.
    std::unique_ptr<ServidorEmTeste> outro;

    std::int64_t registrados()
    {
        return contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = 'DIREITOS'") +
               contarSql(banco, "SELECT count(*) FROM pedido_venda WHERE obs_despacho = 'DIREITOS'");
    }
    std::int64_t proximoPedido()
    {
        return contarSql(banco, "SELECT min(pedido) FROM pedido_venda WHERE dt_despacho IS NULL");
    }

    // Each request as the user; 200 where the user's right allows it, and then it is booked, 403
    // with a reason otherwise, and nothing is.
    void conferir(ServidorEmTeste& quem, const json& usuario, const std::vector<int>& esperados)
    {
        for (std::size_t i = 0; i < esperados.size(); ++i) {
            const Pedido pedido = pedidos(proximoPedido(), usuario)[i];
            const std::int64_t antes = registrados();
            const auto resposta =
                pedido.metodo == "PUT" ? quem.put(pedido.alvo, pedido.corpo) : quem.get(pedido.alvo);
            QVERIFY2(resposta.status == esperados[i],
                     qPrintable(QString::fromStdString(pedido.nome + ": " + std::to_string(resposta.status) +
                                                       " " + resposta.corpo.substr(0, 200))));
            if (resposta.status == 403) {
                QVERIFY(resposta.json().at("erro").get<std::string>().starts_with("Usuário sem direito de "));
                QCOMPARE(registrados(), antes);
            } else if (pedido.metodo == "PUT") {
                QCOMPARE(registrados(), antes + 1);
            }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        banco = bancos.novo("direitos");
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        if (bancos.postgres()) {
            outro = std::make_unique<ServidorEmTeste>(banco);
            QVERIFY2(outro->ok(), qPrintable(outro->saida()));
        }
    }

    void comSessao_data()
    {
        QTest::addColumn<QByteArray>("usuario");
        QTest::addColumn<std::vector<int>>("esperados");
        // Lists: finished products, warehouse, production, dispatch; the dashboard; postings: finished
        // product, warehouse, production, dispatch.
        QTest::newRow("gerente 111,1,1,1")
            << QByteArray("gerente") << std::vector<int>{200, 200, 200, 200, 200, 200, 200, 200, 200};
        QTest::newRow("consulta 100")
            << QByteArray("consulta") << std::vector<int>{200, 403, 403, 403, 403, 403, 403, 403, 403};
        QTest::newRow("almox 101") << QByteArray("almox")
                                   << std::vector<int>{403, 200, 403, 403, 403, 403, 200, 403, 403};
        QTest::newRow("acabado 110") << QByteArray("acabado")
                                     << std::vector<int>{200, 403, 403, 403, 403, 200, 403, 403, 403};
        QTest::newRow("semacesso") << QByteArray("semacesso")
                                   << std::vector<int>{403, 403, 403, 403, 403, 403, 403, 403, 403};
    }
    void comSessao()
    {
        QFETCH(QByteArray, usuario);
        QFETCH(std::vector<int>, esperados);
        QVERIFY(servidor->entrar(usuario, usuario));
        ServidorEmTeste& quem = outro ? *outro : *servidor;
        quem.usarSessao(servidor->sessao());
        conferir(quem, nullptr, esperados);
    }

    // A NUL in any parameter of any route, even from a user with every right, is a 400 that reads and
    // books nothing.
    void nulEmCadaParametro()
    {
        QVERIFY(servidor->entrar("gerente", "gerente"));
        for (const Pedido& pedido : pedidos(proximoPedido(), nullptr)) {
            const std::int64_t antes = registrados();
            for (const std::string& alvo : {pedido.alvo + "%00", pedido.alvo + "&x=%00",
                                            pedido.alvo.substr(0, pedido.alvo.find('?')) + "%00" +
                                                pedido.alvo.substr(pedido.alvo.find('?'))}) {
                const auto resposta =
                    pedido.metodo == "PUT" ? servidor->put(alvo, pedido.corpo) : servidor->get(alvo);
                QVERIFY2(resposta.status == 400,
                         qPrintable(QString::fromStdString(alvo + " " + resposta.corpo)));
                QVERIFY(resposta.json().at("erro").is_string());
            }
            QCOMPARE(registrados(), antes);
        }
    }

    // A right changed in the database holds from the next request of a session already open.
    void direitoMudadoNaSessao()
    {
        QVERIFY(servidor->entrar("consulta", "consulta"));
        QCOMPARE(servidor->get("/se1/estoque2?pLista2=").status, 403);
        QVERIFY(executarSql(banco, "UPDATE usuario SET modulo_estoque = '111' WHERE nome = 'consulta'"));
        QCOMPARE(servidor->get("/se1/estoque2?pLista2=").status, 200);
        QVERIFY(executarSql(banco, "UPDATE usuario SET modulo_estoque = '100' WHERE nome = 'consulta'"));
    }

    // Without sessions a posting's body names its user, whose right the table reads as with sessions;
    // lists and figures name no user and are served as before (the peers without sessions rely on it).
    void semSessao()
    {
        QString semSessao = bancos.novo("direitos_sem_sessao");
        ServidorEmTeste servidorSemSessao(semSessao, {"--demo", "--sem-sessao"});
        QVERIFY2(servidorSemSessao.ok(), qPrintable(servidorSemSessao.saida()));
        std::swap(banco, semSessao); // conferir() counts in this database
        const std::vector<int> leituras{200, 200, 200, 200, 200};
        const auto com = [&](std::vector<int> lancamentos) {
            std::vector<int> todos = leituras;
            todos.insert(todos.end(), lancamentos.begin(), lancamentos.end());
            return todos;
        };
        conferir(servidorSemSessao, "2", com({403, 403, 403, 403})); // consulta
        conferir(servidorSemSessao, "3", com({403, 200, 403, 403})); // almox
        conferir(servidorSemSessao, "4", com({200, 403, 403, 403})); // acabado
        conferir(servidorSemSessao, "1", com({200, 200, 200, 200})); // gerente
        std::swap(banco, semSessao);
    }
};

QTEST_GUILESS_MAIN(TesteServidorDireitos)
#include "tst_servidor_direitos.moc"
