// Postings on the reference server: their effect on the balances, their refusals (nothing
// half-applied), and many clients at once, over HTTP on loopback against a real database (a SQLite
// file, or a PostgreSQL database).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;

namespace {

// Returns a json value and not text, so that recusas_data() can overwrite a field before dumping
// it. Material and user are json parameters too: the refusal rows pass null or a bare number where
// the other callers pass text.
json movimentoEstoque(const json& material, const char* operacao, double quantidade, const json& usuario,
                      const std::string& observacao = "")
{
    // The stock columns that a posting does not set go as null; only the material, the operation,
    // the quantity, the remark and the user carry values.
    return json{{"material", material},        {"estoque", nullptr},
                {"minimo", nullptr},           {"maximo", nullptr},
                {"descricao", nullptr},        {"unidade", nullptr},
                {"codextra", nullptr},         {"operacaoMovto", operacao},
                {"lanctoEstoque", quantidade}, {"observacaoMovto", observacao},
                {"codusuario", usuario}};
}

// Production counterpart of movimentoEstoque(), with its own field names. The remark is fixed and
// holds a non-ASCII character, so each production posting also sends UTF-8 text through the
// server.
json movimentoProducao(std::int64_t material, const char* operacao, double quantidade, const char* usuario)
{
    return json{{"material", material}, {"producao", nullptr},          {"descricao", nullptr},
                {"unidade", nullptr},   {"operacaoProducao", operacao}, {"codextra", nullptr},
                {"status", nullptr},    {"lanctoProducao", quantidade}, {"observacaoProducao", "LOTE Nº 7"},
                {"codusuario", usuario}};
}

} // namespace

class TesteServidorLancamentos : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    // Names the database both for the server processes and for the direct SQL counts, so that both
    // look at the same data.
    QString banco;
    // Held by pointer because reiniciaSemRecriarDemo() puts a second process in its place.
    // Declared after bancos, it is destroyed before it.
    std::unique_ptr<ServidorEmTeste> servidor;

    // The row of a material (or order) in a list, or null when it is not there.
    json linha(const std::string& alvoLista, const char* chave, std::int64_t valor)
    {
        // The list is fetched again on each call, so the row shows the state at that moment and
        // not one remembered from before a posting.
        const json linhas = servidor->get(alvoLista).json();
        for (const auto& l : linhas)
            if (l[chave] == valor)
                return l;
        // Becomes a JSON null, which despacho() tests with is_null() to tell whether an order is
        // still waiting.
        return nullptr;
    }
    // Reads one number from the material's row; chave picks the column, since production lists
    // name their balance SALDO_PROD. A material that is not in the list gives a null here, and
    // get<double>() then throws instead of passing for a balance of zero.
    double saldo(const std::string& alvoLista, std::int64_t material, const char* chave = "SALDO_CONTABIL")
    {
        return linha(alvoLista, "MATERIAL", material)[chave].get<double>();
    }
    // Counts the whole history, stock and production postings together, so a test that posts both
    // must add both to its expected total.
    std::int64_t movimentos() { return contarSql(banco, "SELECT count(*) FROM movimento"); }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        banco = bancos.novo("demo");
        // These are the postings as a client without sessions sends them: the user is the body's
        // "codusuario". Sessions on postings are tested on their own.
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo", "--sem-sessao"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
    }

    void entradaESaidaDeEstoque()
    {
        // The user is text because the body carries it so: recusas_data() shows that the same user
        // sent as a number is a 400.
        struct Caso {
            std::string lista;
            std::int64_t material;
            const char* usuario;
        };
        // The warehouse list's materials are posted through the same /estoque address.
        for (const Caso& caso :
             {Caso{"/se1/estoque?pLista=", 1002, "1"}, Caso{"/se1/estoque2?pLista2=", 2005, "3"}}) {
            const double inicial = saldo(caso.lista, caso.material);
            const std::string alvo = "/se1/estoque?pRegistro=" + std::to_string(caso.material);
            // The answer to a posting is a list with just the updated row. Its balance and the one
            // in a freshly read list are both checked, so the two cannot drift apart unnoticed.
            auto resposta = servidor->put(
                alvo, movimentoEstoque(caso.material, "ENTRADA MANUAL", 2.5, caso.usuario).dump());
            QCOMPARE(resposta.status, 200);
            QCOMPARE(QString::fromStdString(resposta.tipo), u"application/json; charset=utf-8"_qs);
            const json atualizado = resposta.json();
            QVERIFY(atualizado.is_array() && atualizado.size() == 1);
            QVERIFY(atualizado[0]["MATERIAL"] == caso.material);
            QCOMPARE(atualizado[0]["SALDO_CONTABIL"].get<double>(), inicial + 2.5);
            QCOMPARE(saldo(caso.lista, caso.material), inicial + 2.5);

            // An exit past the balance is allowed in stock: the balance goes negative and the list marks it.
            const double saida = inicial + 12.25;
            resposta = servidor->put(alvo, movimentoEstoque(caso.material, "SAIDA MANUAL", saida,
                                                            caso.usuario, "AJUSTE INVENTÁRIO")
                                               .dump());
            QCOMPARE(resposta.status, 200);
            // Whatever the start, the balance ends at 2.5 - 12.25 = -9.75: from 40, the entry
            // gives 42.5 and the exit of 52.25 leaves -9.75. The tolerance absorbs the rounding of
            // the subtraction in double.
            QVERIFY(std::abs(saldo(caso.lista, caso.material) - (inicial + 2.5 - saida)) < 1e-9);
        }
        // Who, what and why are kept with each posting.
        QCOMPARE(
            contarSql(
                banco,
                "SELECT count(*) FROM movimento WHERE material = 2005 AND codigo_usuario = 3 AND modulo = "
                "'ESTOQUE' AND operacao = 'SAIDA MANUAL' AND observacao = 'AJUSTE INVENTÁRIO' AND quando <> "
                "''"),
            std::int64_t(1));
    }

    // Walks one balance down to nothing. Starting from 10, the entry gives 13, a loss of 13.01 is
    // refused, a loss of 1 leaves 12, an exit of 12 leaves 0, and a last exit of 0.01 is refused.
    // Unlike stock, production may not go below zero.
    void movimentoDeProducao()
    {
        const std::string lista = "/se1/producao?pLista=";
        const std::string alvo = "/se1/producao?pRegistro=1002";
        const double inicial = saldo(lista, 1002, "SALDO_PROD");
        QCOMPARE(servidor->put(alvo, movimentoProducao(1002, "ENTRADA", 3.0, "1").dump()).status, 200);
        const double comEntrada = inicial + 3.0;
        QCOMPARE(saldo(lista, 1002, "SALDO_PROD"), comEntrada);
        // More than the balance is refused and changes nothing.
        const auto demais =
            servidor->put(alvo, movimentoProducao(1002, "PERDA", comEntrada + 0.01, "1").dump());
        QCOMPARE(demais.status, 409);
        QVERIFY(demais.json().contains("erro"));
        // Read again after the 409 to prove that the refused loss took nothing, not even the part
        // the balance could have covered.
        QCOMPARE(saldo(lista, 1002, "SALDO_PROD"), comEntrada);
        QCOMPARE(servidor->put(alvo, movimentoProducao(1002, "PERDA", 1.0, "1").dump()).status, 200);
        // Exactly the balance is allowed and leaves zero.
        const auto tudo = servidor->put(alvo, movimentoProducao(1002, "SAIDA", comEntrada - 1.0, "1").dump());
        QCOMPARE(tudo.status, 200);
        // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing against
        // 0.0: the balance has to be exactly zero.
        QCOMPARE(tudo.json()[0]["SALDO_PROD"].get<double>(), 0.0);
        QCOMPARE(servidor->put(alvo, movimentoProducao(1002, "SAIDA", 0.01, "1").dump()).status, 409);
    }

    void despacho()
    {
        const std::string lista = "/se1/despacharpedido?pLista=";
        // Takes whichever order stands first, so the test does not depend on a number. The list
        // needs at least two orders, because the second half of the test uses the one that moves
        // up.
        const json pedido = servidor->get(lista).json()[0];
        const std::int64_t numero = pedido["PEDIDO"].get<std::int64_t>();
        const std::string alvo = "/se1/despacharpedido?pRegistro=" + std::to_string(numero);
        // The client sends the order back as it read it, with the two dispatch values and no user.
        json corpo{{"pedido", numero},
                   {"dataPedido", pedido["DT_PEDIDO"].get<std::string>().substr(0, 10) + "T00:00:00"},
                   {"cliente", pedido["CLIENTE"]},
                   {"razaoSocial", pedido["RAZAO_SOCIAL"]},
                   {"valorTotal", pedido["VLR_TOTAL"]},
                   {"observacao", pedido["OBSERVACAO"]},
                   {"dataDespacho", "2026-03-09T00:00:00"},
                   {"observacaoDespacho", "SAIU NO \"CAMINHÃO\"\t2 \\ 3"}};
        const auto resposta = servidor->put(alvo, corpo.dump());
        QCOMPARE(resposta.status, 200);
        const json despachado = resposta.json();
        QVERIFY(despachado[0]["PEDIDO"] == numero);
        QVERIFY(despachado[0]["dataDespacho"] == "2026-03-09T00:00:00");
        // Quotes, a tab, a backslash and accented letters must come back unchanged, which checks
        // the escaping on the way in and on the way out.
        QVERIFY(despachado[0]["observacaoDespacho"] == "SAIU NO \"CAMINHÃO\"\t2 \\ 3");
        QVERIFY(linha(lista, "PEDIDO", numero).is_null());       // it left the waiting list
        QCOMPARE(servidor->put(alvo, corpo.dump()).status, 409); // and cannot leave twice

        // A dispatch that names a user must name one with the dispatch right.
        const std::int64_t outro = servidor->get(lista).json()[0]["PEDIDO"].get<std::int64_t>();
        // Only the number and the user change; the other fields are still those of the first
        // order. Without a user this dispatch would be judged like the first one, so it is the
        // named user 4 that brings the 403.
        corpo["pedido"] = outro;
        corpo["codusuario"] = "4";
        QCOMPARE(
            servidor->put("/se1/despacharpedido?pRegistro=" + std::to_string(outro), corpo.dump()).status,
            403);
        // The order is still waiting, so the 403 came before anything was written.
        QVERIFY(!linha(lista, "PEDIDO", outro).is_null());
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("status");
        const auto estoque = [](const json& material, const char* operacao, const json& quantidade,
                                const json& usuario) {
            json m = movimentoEstoque(material, operacao, 1.0, usuario);
            m["lanctoEstoque"] = quantidade;
            return QByteArray::fromStdString(m.dump());
        };
        const QString alvo = "/se1/estoque?pRegistro=1003";
        QTest::newRow("usuário sem direito") << alvo << estoque(1003, "SAIDA MANUAL", 1.0, "5") << 403;
        QTest::newRow("usuário desconhecido") << alvo << estoque(1003, "SAIDA MANUAL", 1.0, "999") << 403;
        QTest::newRow("usuário não informado") << alvo << estoque(1003, "SAIDA MANUAL", 1.0, nullptr) << 403;
        QTest::newRow("usuário não numérico")
            << alvo << estoque(1003, "SAIDA MANUAL", 1.0, "1 OR 1=1") << 403;
        QTest::newRow("usuário como número") << alvo << estoque(1003, "SAIDA MANUAL", 1.0, 1) << 400;
        QTest::newRow("produção sem direito")
            << "/se1/producao?pRegistro=1003"
            << QByteArray::fromStdString(movimentoProducao(1003, "ENTRADA", 1.0, "2").dump()) << 403;
        QTest::newRow("material inexistente")
            << "/se1/estoque?pRegistro=999999" << estoque(999999, "SAIDA MANUAL", 1.0, "1") << 404;
        QTest::newRow("material fora da produção")
            << "/se1/producao?pRegistro=2001"
            << QByteArray::fromStdString(movimentoProducao(2001, "ENTRADA", 1.0, "1").dump()) << 404;
        QTest::newRow("pedido inexistente")
            << "/se1/despacharpedido?pRegistro=1"
            << QByteArray(R"({"pedido":1,"dataDespacho":"2026-01-02T00:00:00","observacaoDespacho":""})")
            << 404;
        QTest::newRow("corpo não JSON") << alvo << QByteArray("material=1003") << 400;
        QTest::newRow("corpo vazio") << alvo << QByteArray() << 400;
        QTest::newRow("corpo lista") << alvo << QByteArray("[]") << 400;
        QTest::newRow("quantidade texto") << alvo << estoque(1003, "SAIDA MANUAL", "5", "1") << 400;
        QTest::newRow("quantidade zero") << alvo << estoque(1003, "SAIDA MANUAL", 0.0, "1") << 400;
        QTest::newRow("quantidade negativa") << alvo << estoque(1003, "ENTRADA MANUAL", -4.0, "1") << 400;
        QTest::newRow("quantidade absurda") << alvo << estoque(1003, "ENTRADA MANUAL", 1e300, "1") << 400;
        QTest::newRow("quantidade ausente") << alvo << estoque(1003, "ENTRADA MANUAL", nullptr, "1") << 400;
        QTest::newRow("operação desconhecida") << alvo << estoque(1003, "ENTRADA", 1.0, "1") << 400;
        QTest::newRow("material do corpo difere") << alvo << estoque(1004, "SAIDA MANUAL", 1.0, "1") << 400;
        QTest::newRow("pRegistro não numérico")
            << "/se1/estoque?pRegistro=null" << estoque(0, "SAIDA MANUAL", 1.0, "1") << 400;
        QTest::newRow("sem pRegistro") << "/se1/estoque" << estoque(1003, "SAIDA MANUAL", 1.0, "1") << 400;
        QTest::newRow("observação longa")
            << alvo
            << QByteArray::fromStdString(
                   movimentoEstoque(1003, "SAIDA MANUAL", 1.0, "1", std::string(201, 'X')).dump())
            << 400;
        QTest::newRow("UTF-8 inválido") << alvo << QByteArray("{\"operacaoMovto\":\"SA\xC3\x28\"}") << 400;
        QTest::newRow("despacho sem data")
            << "/se1/despacharpedido?pRegistro=50299"
            << QByteArray(R"({"pedido":50299,"dataDespacho":null,"observacaoDespacho":""})") << 400;
        QTest::newRow("despacho data inválida")
            << "/se1/despacharpedido?pRegistro=50299"
            << QByteArray(R"({"pedido":50299,"dataDespacho":"31/12/2026","observacaoDespacho":""})") << 400;
        QTest::newRow("corpo grande demais") << alvo << QByteArray(70 * 1024, ' ') << 413;
        // A NUL, which either database would cut a text at or refuse, anywhere in the request.
        const std::string valido = movimentoEstoque(1003, "SAIDA MANUAL", 1.0, "1").dump();
        QTest::newRow("NUL numa observação")
            << alvo
            << QByteArray::fromStdString(
                   movimentoEstoque(1003, "SAIDA MANUAL", 1.0, "1", std::string("A\0B", 3)).dump())
            << 400;
        QTest::newRow("NUL numa chave") << alvo << QByteArray(R"({"a\u0000":1,"material":1003})") << 400;
        QTest::newRow("NUL depois do corpo")
            << alvo << QByteArray::fromStdString(valido + std::string(1, '\0') + R"({"x":1})") << 400;
        QTest::newRow("NUL no pRegistro") << alvo + "%00" << QByteArray::fromStdString(valido) << 400;
        QTest::newRow("NUL em outro parâmetro")
            << alvo + "&x=%00" << QByteArray::fromStdString(valido) << 400;
        QTest::newRow("despacho no ano -1")
            << "/se1/despacharpedido?pRegistro=50299"
            << QByteArray(R"({"pedido":50299,"dataDespacho":"-001-01-01T00:00:00","observacaoDespacho":""})")
            << 400;
    }

    // Every refusal is a JSON error and leaves balances and history as they were.
    void recusas()
    {
        QFETCH(QString, alvo);
        QFETCH(QByteArray, corpo);
        QFETCH(int, status);
        // Whole lists are kept, not just the row addressed, so a refusal that touched some other
        // material or order would show as well.
        const json estoqueAntes = servidor->get("/se1/estoque?pLista=").json();
        const json producaoAntes = servidor->get("/se1/producao?pLista=").json();
        const json pedidosAntes = servidor->get("/se1/despacharpedido?pLista=").json();
        const std::int64_t movimentosAntes = movimentos();
        const auto resposta = servidor->put(alvo.toStdString(), corpo.toStdString());
        QCOMPARE(resposta.status, status);
        QCOMPARE(QString::fromStdString(resposta.tipo), u"application/json; charset=utf-8"_qs);
        // at() throws when the field is missing, so an error answer without "erro" cannot pass.
        QVERIFY(resposta.json().at("erro").is_string());
        QVERIFY(servidor->get("/se1/estoque?pLista=").json() == estoqueAntes);
        QVERIFY(servidor->get("/se1/producao?pLista=").json() == producaoAntes);
        QVERIFY(servidor->get("/se1/despacharpedido?pLista=").json() == pedidosAntes);
        // Catches a history row left behind by a refusal that did not move the balance.
        QCOMPARE(movimentos(), movimentosAntes);
    }

    // 8 clients on kept-alive connections, 200 exits each, on one material: no update is lost.
    void clientesSimultaneos()
    {
        constexpr int clientes = 8;
        constexpr int saidas = 200;
        const double inicial = saldo("/se1/estoque?pLista=", 1010);
        const std::int64_t movimentosAntes = movimentos();
        // The threads only count. A failed QCOMPARE merely returns from the function it stands in,
        // here the lambda, so the checks wait until the threads are joined.
        std::atomic<int> aceitas = 0;
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            // The loop counter is copied because it changes while the threads run; the rest can go
            // by reference, since the joins below come before those locals end.
            threads.emplace_back([&, c] {
                auto cliente = servidor->cliente();
                for (int i = 0; i < saidas; ++i) {
                    const json corpo =
                        movimentoEstoque(1010, "SAIDA MANUAL", 1.25, "1", "C" + std::to_string(c));
                    if (enviar(*cliente, "PUT", "/se1/estoque?pRegistro=1010", corpo.dump()).status == 200)
                        ++aceitas;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        QCOMPARE(aceitas.load(), clientes * saidas);
        // 8 x 200 = 1600 exits of 1.25 take 2000 off the balance. Stock may go negative, so the
        // starting balance does not limit how many are accepted; one lost update would leave the
        // result 1.25 too high.
        QCOMPARE(saldo("/se1/estoque?pLista=", 1010), inicial - clientes * saidas * 1.25);
        QCOMPARE(movimentos(), movimentosAntes + clientes * saidas);
    }

    // A list answer is kept per filter and sent again byte for byte until a posting on its list
    // drops it: every filtered and unfiltered answer then shows the new balance.
    void listasGuardadasAcompanhamLancamentos()
    {
        // The same row seen three ways: in the full list, through a filter on the material, and
        // through a balance range wide enough to hold it before and after the posting.
        const std::vector<std::string> alvos = {
            "/se1/estoque?pLista=", alvoFiltro("/se1/estoque?pLista=", "MATERIAL", "eq", "1012"),
            alvoFiltro("/se1/estoque?pLista=", "SALDO_CONTABIL", "between", "-1e9,1e9")};
        const double inicial = saldo(alvos[0], 1012);
        // The first request of each pair makes sure that an answer is kept, the second must repeat
        // it. These reads also have to come before the postings, or there would be no older answer
        // to go stale.
        for (const auto& alvo : alvos)
            QCOMPARE(servidor->get(alvo).corpo, servidor->get(alvo).corpo);
        QCOMPARE(
            servidor->put("/se1/producao?pRegistro=1002", movimentoProducao(1002, "ENTRADA", 1.0, "1").dump())
                .status,
            200);
        // A production posting on another material must leave this stock balance as it was.
        QCOMPARE(saldo(alvos[1], 1012), inicial);
        QCOMPARE(servidor
                     ->put("/se1/estoque?pRegistro=1012",
                           movimentoEstoque(1012, "ENTRADA MANUAL", 4.0, "1").dump())
                     .status,
                 200);
        // An answer that survived the posting would still show the old balance here, under any one
        // of the three addresses.
        for (const auto& alvo : alvos)
            QCOMPARE(saldo(alvo, 1012), inicial + 4.0);
    }

    // Random postings put their rows in place in every kept answer, filtered ones too (rows the
    // filter now takes in or leaves out): each kept answer is then byte for byte what a process
    // that never kept anything builds. On PostgreSQL a second process, told by notices, keeps its
    // answers right the same way.
    void listasGuardadasIguaisAUmaMontagemNova()
    {
        const json inteira = servidor->get("/se1/estoque?pLista=").json();
        QVERIFY(inteira.size() > 20);
        std::vector<double> saldos;
        for (const auto& l : inteira)
            saldos.push_back(l["SALDO_CONTABIL"].get<double>());
        std::sort(saldos.begin(), saldos.end());
        const double meio = saldos[saldos.size() / 2];
        const std::string faixa = json(meio - 5).dump() + "," + json(meio + 5).dump();
        const std::vector<std::string> alvos = {
            "/se1/estoque?pLista=",
            "/se1/estoque2?pLista2=",
            alvoFiltro("/se1/estoque?pLista=", "SALDO_CONTABIL", "between", faixa),
            alvoFiltro("/se1/estoque?pLista=", "SALDO_CONTABIL", "eq", json(meio).dump()),
            alvoFiltro("/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "a"),
            "/se1/producao?pLista=",
        };
        std::unique_ptr<ServidorEmTeste> outro;
        if (bancos.postgres()) {
            outro = std::make_unique<ServidorEmTeste>(banco, QStringList{"--sem-sessao"});
            QVERIFY2(outro->ok(), qPrintable(outro->saida()));
        }
        for (const auto& alvo : alvos) {
            servidor->get(alvo);
            if (outro)
                outro->get(alvo);
        }

        std::mt19937 sorteio(30);
        const auto material = [&] {
            return inteira[sorteio() % inteira.size()]["MATERIAL"].get<std::int64_t>();
        };
        for (int i = 0; i < 60; ++i) {
            const auto& destino = outro && i % 2 ? *outro : *servidor;
            // Halves keep balances on the filter's steps; a few hit the middle balance exactly.
            const double quantidade = 0.5 * static_cast<double>(1 + sorteio() % 20);
            const auto escolhido =
                i % 3 ? material() : inteira[std::size_t(i) % inteira.size()]["MATERIAL"].get<std::int64_t>();
            const char* operacao = sorteio() % 2 ? "ENTRADA MANUAL" : "SAIDA MANUAL";
            QCOMPARE(destino
                         .put("/se1/estoque?pRegistro=" + std::to_string(escolhido),
                              movimentoEstoque(escolhido, operacao, quantidade, "1").dump())
                         .status,
                     200);
            if (i % 10 == 0)
                QCOMPARE(destino
                             .put("/se1/producao?pRegistro=1002",
                                  movimentoProducao(1002, "ENTRADA", quantidade, "1").dump())
                             .status,
                         200);
        }

        ServidorEmTeste novo(banco, {"--sem-sessao"});
        QVERIFY2(novo.ok(), qPrintable(novo.saida()));
        for (const auto& alvo : alvos) {
            const std::string montada = novo.get(alvo).corpo;
            QCOMPARE(servidor->get(alvo).corpo, montada);
            // The other process hears of the postings a moment after they are answered.
            if (outro)
                QTRY_COMPARE_WITH_TIMEOUT(outro->get(alvo).corpo, montada, 10000);
        }
    }

    // Postings from many clients are written together; the refused ones (no balance left, unknown user)
    // refuse only themselves: every other posting of the same moment counts once.
    void recusasNaoAtingemVizinhos()
    {
        // 8 x 30 = 240 exits of 1 compete for a balance of 100, so 100 must be accepted and 140
        // refused, whichever client gets there first.
        constexpr int clientes = 8;
        constexpr int rodadas = 30;
        constexpr double disponivel = 100.0;
        const std::string listaProducao = "/se1/producao?pLista=";
        const std::int64_t emProducao =
            servidor->get(listaProducao).json()[0]["MATERIAL"].get<std::int64_t>();
        const std::string alvoProducao = "/se1/producao?pRegistro=" + std::to_string(emProducao);
        const double atual = saldo(listaProducao, emProducao, "SALDO_PROD");
        // Whatever earlier tests left is taken out first, so that the entry that follows sets the
        // balance to exactly 100 and the number of accepted exits is known.
        if (atual > 0)
            QCOMPARE(
                servidor->put(alvoProducao, movimentoProducao(emProducao, "PERDA", atual, "1").dump()).status,
                200);
        QCOMPARE(servidor->put(alvoProducao, movimentoProducao(emProducao, "ENTRADA", disponivel, "1").dump())
                     .status,
                 200);
        const double estoqueInicial = saldo("/se1/estoque?pLista=", 1011);
        const std::int64_t movimentosAntes = movimentos();

        // One counter for each expected outcome; outras collects every other status and must end
        // at zero.
        std::atomic<int> saidasAceitas = 0, saidasRecusadas = 0, entradasAceitas = 0, semUsuarioRecusadas = 0,
                         outras = 0;
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            threads.emplace_back([&] {
                auto cliente = servidor->cliente();
                for (int i = 0; i < rodadas; ++i) {
                    // In each round a client sends an exit that may find no balance, a stock entry
                    // that must be refused and one that must be accepted, so refusals and
                    // acceptances from eight clients mix.
                    const int saida = enviar(*cliente, "PUT", alvoProducao,
                                             movimentoProducao(emProducao, "SAIDA", 1.0, "1").dump())
                                          .status;
                    (saida == 200 ? saidasAceitas : saida == 409 ? saidasRecusadas : outras)++;
                    // The two stock entries differ only in the user, so nothing else can explain
                    // why one is refused.
                    const auto estoque = [&](const char* usuario) {
                        return enviar(*cliente, "PUT", "/se1/estoque?pRegistro=1011",
                                      movimentoEstoque(1011, "ENTRADA MANUAL", 0.5, usuario).dump())
                            .status;
                    };
                    (estoque("999") == 403 ? semUsuarioRecusadas : outras)++;
                    (estoque("1") == 200 ? entradasAceitas : outras)++;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        constexpr int tentativas = clientes * rodadas;
        QCOMPARE(outras.load(), 0);
        // Fewer would mean that a refusal took a valid neighbour down with it, more that two exits
        // spent the same balance.
        QCOMPARE(saidasAceitas.load(), static_cast<int>(disponivel));
        QCOMPARE(saidasRecusadas.load(), tentativas - static_cast<int>(disponivel));
        QCOMPARE(semUsuarioRecusadas.load(), tentativas);
        QCOMPARE(entradasAceitas.load(), tentativas);
        QCOMPARE(saldo(listaProducao, emProducao, "SALDO_PROD"), 0.0);
        // 240 entries of 0.5 add 120; the refused entries on this same material add nothing.
        QCOMPARE(saldo("/se1/estoque?pLista=", 1011), estoqueInicial + tentativas * 0.5);
        // 100 exits and 240 entries make 340 new history rows; the 140 exits and 240 entries
        // refused leave none.
        QCOMPARE(movimentos(), movimentosAntes + static_cast<std::int64_t>(disponivel) + tentativas);
    }

    // SIGTERM ends the server cleanly; --demo on an existing database leaves its data alone.
    void reiniciaSemRecriarDemo()
    {
        const json antes = servidor->get("/se1/estoque?pLista=").json();
        QCOMPARE(servidor->encerrar(), 0);
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo", "--sem-sessao"});
        QVERIFY(servidor->ok());
        QVERIFY(servidor->get("/se1/estoque?pLista=").json() == antes);
    }
};

// Runs the slots under a QCoreApplication, with no display needed. The class has Q_OBJECT inside a
// .cpp file, so the generated .moc must be included after it.
QTEST_GUILESS_MAIN(TesteServidorLancamentos)
#include "tst_servidor_lancamentos.moc"
