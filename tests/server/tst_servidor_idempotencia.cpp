// Postings sent with an Idempotency-Key: the same request again gets the kept answer and books
// nothing, another request under the key is refused, many at once book once, and keys older than a
// week go; over HTTP on loopback against a real database (a SQLite file, or a PostgreSQL database).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QTest>
#include <QUuid>

#include <barrier>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;

namespace {

std::string novaChave()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

httplib::Headers comChave(const std::string& chave)
{
    return {{"Idempotency-Key", chave}};
}

std::string movimentoEstoque(std::int64_t material, const char* operacao, double quantidade,
                             const std::string& observacao, const char* usuario = "1")
{
    return json{{"material", material},
                {"operacaoMovto", operacao},
                {"lanctoEstoque", quantidade},
                {"observacaoMovto", observacao},
                {"codusuario", usuario}}
        .dump();
}

std::string movimentoProducao(std::int64_t material, const char* operacao, double quantidade,
                              const std::string& observacao)
{
    return json{{"material", material},
                {"operacaoProducao", operacao},
                {"lanctoProducao", quantidade},
                {"observacaoProducao", observacao},
                {"codusuario", "1"}}
        .dump();
}

std::string despacho(std::int64_t pedido)
{
    return json{{"pedido", pedido}, {"dataDespacho", "2026-03-09T00:00:00"}, {"observacaoDespacho", "CHAVE"}}
        .dump();
}

std::string texto(const QString& s)
{
    return s.toStdString();
}

} // namespace

class TesteServidorIdempotencia : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    QString banco;
    std::unique_ptr<ServidorEmTeste> servidor;

    std::int64_t lancamentos(const std::string& observacao)
    {
        return contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = '" + observacao + "'");
    }
    std::int64_t chavesGuardadas(const std::string& chave)
    {
        return contarSql(banco, "SELECT count(*) FROM chave_idempotencia WHERE chave = '" + chave + "'");
    }
    void reiniciar()
    {
        QCOMPARE(servidor->encerrar(), 0);
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--sem-sessao"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        banco = bancos.novo("demo");
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo", "--sem-sessao"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
    }

    void mesmaChaveRespondeOQueGuardou_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("contagem");    // SQL counting what the posting booked
        QTest::addColumn<QString>("entreAsDuas"); // an unkeyed posting on the same record in between
        QTest::newRow("estoque") << "/se1/estoque?pRegistro=1005"
                                 << QString::fromStdString(movimentoEstoque(1005, "SAIDA MANUAL", 1.5, "E1"))
                                 << "SELECT count(*) FROM movimento WHERE observacao = 'E1'"
                                 << QString::fromStdString(movimentoEstoque(1005, "ENTRADA MANUAL", 7, "E2"));
        QTest::newRow("produção") << "/se1/producao?pRegistro=1002"
                                  << QString::fromStdString(movimentoProducao(1002, "ENTRADA", 2, "P1"))
                                  << "SELECT count(*) FROM movimento WHERE observacao = 'P1'"
                                  << QString::fromStdString(movimentoProducao(1002, "ENTRADA", 1, "P2"));
        // A dispatch cannot happen twice: without the key the second one would be a 409.
        QTest::newRow("despacho") << "/se1/despacharpedido?pRegistro=50181"
                                  << QString::fromStdString(despacho(50181))
                                  << "SELECT count(*) FROM pedido_venda WHERE pedido = 50181 AND dt_despacho "
                                     "IS NOT NULL"
                                  << QString();
    }

    // The answer comes back byte for byte as first given, although the record changed in between.
    void mesmaChaveRespondeOQueGuardou()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, corpo);
        QFETCH(QString, contagem);
        QFETCH(QString, entreAsDuas);
        const std::string chave = novaChave();
        const std::int64_t antes = contarSql(banco, texto(contagem));
        const auto primeira = servidor->put(texto(alvo), texto(corpo), comChave(chave));
        QCOMPARE(primeira.status, 200);
        QCOMPARE(contarSql(banco, texto(contagem)), antes + 1);
        if (!entreAsDuas.isEmpty())
            QCOMPARE(servidor->put(texto(alvo), texto(entreAsDuas)).status, 200);
        for (int vez = 0; vez < 2; ++vez) {
            const auto outra = servidor->put(texto(alvo), texto(corpo), comChave(chave));
            QCOMPARE(outra.status, 200);
            QCOMPARE(outra.tipo, primeira.tipo);
            QCOMPARE(outra.corpo, primeira.corpo);
        }
        QCOMPARE(contarSql(banco, texto(contagem)), antes + 1);
        QCOMPARE(chavesGuardadas(chave), std::int64_t(1));
    }

    // A key names one request of one user: another body or another record under it is refused and
    // books nothing; the key in capitals is the same key; another user's key is another key.
    void chaveDeOutroPedido()
    {
        const std::string chave = novaChave();
        const std::string alvo = "/se1/estoque?pRegistro=1006";
        const std::string corpo = movimentoEstoque(1006, "ENTRADA MANUAL", 1, "O1");
        QCOMPARE(servidor->put(alvo, corpo, comChave(chave)).status, 200);
        const auto outroCorpo =
            servidor->put(alvo, movimentoEstoque(1006, "ENTRADA MANUAL", 2, "O1"), comChave(chave));
        QCOMPARE(outroCorpo.status, 422);
        QVERIFY(outroCorpo.json().at("erro").is_string());
        // Material 0 in the body is the client's "absent": the same bytes go to two records.
        const std::string semMaterial = movimentoEstoque(0, "ENTRADA MANUAL", 1, "O2");
        const std::string outraChave = novaChave();
        QCOMPARE(servidor->put("/se1/estoque?pRegistro=1006", semMaterial, comChave(outraChave)).status, 200);
        QCOMPARE(servidor->put("/se1/estoque?pRegistro=1007", semMaterial, comChave(outraChave)).status, 422);
        QCOMPARE(lancamentos("O1"), std::int64_t(1));
        QCOMPARE(lancamentos("O2"), std::int64_t(1));

        const std::string maiusculas = QString::fromStdString(chave).toUpper().toStdString();
        QCOMPARE(servidor->put(alvo, corpo, comChave(maiusculas)).status, 200);
        QCOMPARE(lancamentos("O1"), std::int64_t(1));
        // User 4 may post on finished products too; under user 1's key its posting is a posting of its own.
        QCOMPARE(servidor->put(alvo, movimentoEstoque(1006, "ENTRADA MANUAL", 1, "O1", "4"), comChave(chave))
                     .status,
                 200);
        QCOMPARE(lancamentos("O1"), std::int64_t(2));
    }

    void chaveInvalida_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::newRow("vazia") << QStringList{""};
        QTest::newRow("texto") << QStringList{"lancamento-1"};
        QTest::newRow("sem hífens") << QStringList{"123e4567e89b12d3a456426614174000"};
        QTest::newRow("entre chaves") << QStringList{"{123e4567-e89b-12d3-a456-426614174000}"};
        QTest::newRow("letra fora do hexadecimal") << QStringList{"123e4567-e89b-12d3-a456-42661417400g"};
        QTest::newRow("longa demais") << QStringList{"123e4567-e89b-12d3-a456-4266141740000"};
        QTest::newRow("hífen fora do lugar") << QStringList{"123e456-7e89b-12d3-a456-426614174000"};
        QTest::newRow("duas chaves") << QStringList{"123e4567-e89b-12d3-a456-426614174000",
                                                    "123e4567-e89b-12d3-a456-426614174001"};
    }

    void chaveInvalida()
    {
        QFETCH(QStringList, chaves);
        httplib::Headers cabecalhos;
        for (const auto& chave : chaves)
            cabecalhos.emplace("Idempotency-Key", chave.toStdString());
        const auto resposta =
            servidor->put("/se1/estoque?pRegistro=1008",
                          movimentoEstoque(1008, "ENTRADA MANUAL", 1, "INVALIDA"), cabecalhos);
        QCOMPARE(resposta.status, 400);
        QVERIFY(resposta.json().at("erro").is_string());
        QCOMPARE(lancamentos("INVALIDA"), std::int64_t(0));
    }

    // A refused posting books nothing and keeps nothing: the same request is judged afresh.
    void recusaNaoGuardaAChave()
    {
        const std::string alvo = "/se1/producao?pRegistro=1003";
        // Nothing left in production.
        const std::int64_t saldo = contarSql(banco, "SELECT saldo_milli FROM producao WHERE material = 1003");
        if (saldo > 0)
            QCOMPARE(servidor->put(alvo, movimentoProducao(1003, "PERDA", saldo / 1000.0, "ANTES")).status,
                     200);
        const std::string chave = novaChave();
        const std::string saida = movimentoProducao(1003, "SAIDA", 5, "R1");
        const auto recusa = servidor->put(alvo, saida, comChave(chave));
        QCOMPARE(recusa.status, 409);
        // A balance that will not change by itself: nothing invites the same request again.
        QCOMPARE(recusa.retryAfter, std::string());
        QCOMPARE(chavesGuardadas(chave), std::int64_t(0));
        QCOMPARE(servidor->put(alvo, movimentoProducao(1003, "ENTRADA", 5, "R0")).status, 200);
        QCOMPARE(servidor->put(alvo, saida, comChave(chave)).status, 200);
        QCOMPARE(servidor->put(alvo, saida, comChave(chave)).status, 200);
        QCOMPARE(lancamentos("R1"), std::int64_t(1));
    }

    // 8 clients send one request under one key at the same moment, round after round: each round
    // books once; every other client gets the kept answer or a 409 (still being booked) with
    // Retry-After.
    void mesmaChaveAoMesmoTempo()
    {
        constexpr int clientes = 8;
        constexpr int rodadas = 25;
        const std::int64_t material = 1009;
        const std::int64_t saldoAntes =
            contarSql(banco, "SELECT saldo_milli FROM material WHERE material = " + std::to_string(material));
        std::vector<std::string> chaves;
        for (int r = 0; r < rodadas; ++r)
            chaves.push_back(novaChave());
        std::mutex trava;
        std::vector<std::set<std::string>> respostas(rodadas);
        std::atomic<int> outras = 0;
        std::barrier juntos(clientes);
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            threads.emplace_back([&] {
                auto cliente = servidor->cliente();
                for (int r = 0; r < rodadas; ++r) {
                    const std::string marca = "M" + std::to_string(r);
                    juntos.arrive_and_wait();
                    const auto resposta =
                        enviar(*cliente, "PUT", "/se1/estoque?pRegistro=" + std::to_string(material),
                               movimentoEstoque(material, "SAIDA MANUAL", 0.5, marca), comChave(chaves[r]));
                    if (resposta.status == 200) {
                        std::lock_guard t(trava);
                        respostas[static_cast<std::size_t>(r)].insert(resposta.corpo);
                    } else if (resposta.status != 409 || resposta.retryAfter != "1") {
                        // Still being booked elsewhere: the client is told to ask again in a second.
                        ++outras;
                    }
                }
            });
        }
        for (auto& t : threads)
            t.join();
        QCOMPARE(outras.load(), 0);
        for (int r = 0; r < rodadas; ++r) {
            QCOMPARE(lancamentos("M" + std::to_string(r)), std::int64_t(1));
            QCOMPARE(respostas[static_cast<std::size_t>(r)].size(), std::size_t(1));
        }
        QCOMPARE(
            contarSql(banco, "SELECT saldo_milli FROM material WHERE material = " + std::to_string(material)),
            saldoAntes - 500 * rodadas);
    }

    // Keys are kept a week: older ones go at start (and once a day after).
    void chavesAntigasSaoApagadas()
    {
        const auto agora = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const auto dias = [agora](int n) { return std::to_string(agora - n * 86400); };
        const std::string velha = novaChave(), recente = novaChave();
        QVERIFY(
            executarSql(banco, "INSERT INTO chave_idempotencia (codigo_usuario, chave, hash_pedido, status, "
                               "resposta, criada_em) VALUES (1, '" +
                                   velha + "', 'h', 200, '[]', " + dias(8) + "), (1, '" + recente +
                                   "', 'h', 200, '[]', " + dias(6) + ")"));
        reiniciar();
        QTRY_COMPARE_WITH_TIMEOUT(chavesGuardadas(velha), std::int64_t(0), 20000);
        QCOMPARE(chavesGuardadas(recente), std::int64_t(1));
    }

    // A database of the server before keys gets their table at start, data untouched.
    void bancoAnteriorGanhaAsChaves()
    {
        const std::int64_t movimentos = contarSql(banco, "SELECT count(*) FROM movimento");
        QCOMPARE(servidor->encerrar(), 0);
        QVERIFY(executarSql(banco,
                            "DROP TABLE sessao; DROP TABLE chave_idempotencia; DROP TABLE freio_falha; "
                            "DROP TABLE freio_endereco"));
        QVERIFY(executarSql(banco, bancos.postgres() ? "UPDATE versao_esquema SET versao = 1"
                                                     : "PRAGMA user_version = 1"));
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--sem-sessao"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento"), movimentos);
        const std::string chave = novaChave();
        const std::string corpo = movimentoEstoque(1005, "ENTRADA MANUAL", 1, "MIGRADO");
        QCOMPARE(servidor->put("/se1/estoque?pRegistro=1005", corpo, comChave(chave)).status, 200);
        QCOMPARE(servidor->put("/se1/estoque?pRegistro=1005", corpo, comChave(chave)).status, 200);
        QCOMPARE(lancamentos("MIGRADO"), std::int64_t(1));
        QCOMPARE(
            contarSql(banco, bancos.postgres() ? "SELECT versao FROM versao_esquema" : "PRAGMA user_version"),
            std::int64_t(4));
    }
};

QTEST_GUILESS_MAIN(TesteServidorIdempotencia)
#include "tst_servidor_idempotencia.moc"
