// The server on PostgreSQL as a company beyond one machine runs it: two server processes on one
// database posting at once (under one Idempotency-Key too), the database going away and coming back,
// and a URI that cannot connect.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QProcess>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <barrier>
#include <mutex>
#include <set>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;

namespace {

json saidaEstoque(std::int64_t material, double quantidade, const std::string& marca)
{
    return json{{"material", material},
                {"operacaoMovto", "SAIDA MANUAL"},
                {"lanctoEstoque", quantidade},
                {"observacaoMovto", marca},
                {"codusuario", "1"}};
}

json saidaProducao(std::int64_t material, double quantidade)
{
    return json{{"material", material},
                {"operacaoProducao", "SAIDA"},
                {"lanctoProducao", quantidade},
                {"observacaoProducao", ""},
                {"codusuario", "1"}};
}

std::int64_t saldoMilli(const QString& banco, const std::string& tabela, std::int64_t material)
{
    return contarSql(banco,
                     "SELECT saldo_milli FROM " + tabela + " WHERE material = " + std::to_string(material));
}

} // namespace

class TesteServidorPostgres : public QObject {
    Q_OBJECT

    ClusterPostgres cluster;

private slots:
    void initTestCase() { QVERIFY2(cluster.ok(), qPrintable(cluster.erro())); }

    // Clients of both processes post on the same materials: no update is lost, the production
    // balance, which may not go below zero, gives out exactly what it had, and each process lists
    // what the other wrote.
    void doisProcessosNoMesmoBanco()
    {
        const QString banco = cluster.novoBanco("dois_processos");
        QVERIFY(!banco.isEmpty());
        ServidorEmTeste primeiro(banco, {"--demo"});
        QVERIFY2(primeiro.ok(), qPrintable(primeiro.saida()));
        ServidorEmTeste segundo(banco);
        QVERIFY2(segundo.ok(), qPrintable(segundo.saida()));
        // One login, through the first process: its session is good on the second one too.
        QVERIFY(primeiro.entrar("gerente", "gerente"));
        segundo.usarSessao(primeiro.sessao());

        const std::vector<std::int64_t> materiais = {1001, 1002, 1003};
        std::vector<std::int64_t> iniciais;
        for (const auto m : materiais)
            iniciais.push_back(saldoMilli(banco, "material", m));
        constexpr std::int64_t emProducao = 1004;
        QVERIFY(executarSql(banco,
                            "UPDATE producao SET saldo_milli = 60000, status = 'S' WHERE material = 1004"));

        // Both processes have read the lists before the other one writes.
        const std::string listaProducao = "/se1/producao?pLista=?filter=MATERIAL%7C%7C$eq%7C%7C1004";
        for (const auto* s : {&primeiro, &segundo})
            QCOMPARE(s->get(listaProducao).json().at(0).at("SALDO_PROD").get<double>(), 60.0);

        constexpr int clientesPorProcesso = 4;
        constexpr int rodadas = 40;
        std::atomic<int> producaoAceitas = 0, outras = 0;
        std::vector<std::thread> threads;
        for (int c = 0; c < 2 * clientesPorProcesso; ++c) {
            threads.emplace_back([&, c] {
                auto cliente = (c % 2 ? segundo : primeiro).cliente();
                for (int i = 0; i < rodadas; ++i) {
                    const std::int64_t material = materiais[static_cast<std::size_t>((c + i) % 3)];
                    const json corpo = saidaEstoque(material, 0.25, "P" + std::to_string(c));
                    if (enviar(*cliente, "PUT", "/se1/estoque?pRegistro=" + std::to_string(material),
                               corpo.dump())
                            .status != 200)
                        ++outras;
                    // Production only through the first process: the second one's list must still see it.
                    if (c % 2)
                        continue;
                    const int status = enviar(*cliente, "PUT", "/se1/producao?pRegistro=1004",
                                              saidaProducao(emProducao, 1.0).dump())
                                           .status;
                    if (status == 200)
                        ++producaoAceitas;
                    else if (status != 409)
                        ++outras;
                }
            });
        }
        for (auto& t : threads)
            t.join();

        QCOMPARE(outras.load(), 0);
        constexpr int postagens = 2 * clientesPorProcesso * rodadas;
        std::int64_t tirado = 0;
        for (std::size_t i = 0; i < materiais.size(); ++i) {
            const std::int64_t depois = saldoMilli(banco, "material", materiais[i]);
            const std::int64_t registradas =
                contarSql(banco, "SELECT count(*) FROM movimento WHERE modulo = 'ESTOQUE' AND material = " +
                                     std::to_string(materiais[i]));
            QCOMPARE(depois, iniciais[i] - 250 * registradas);
            tirado += registradas;
        }
        QCOMPARE(tirado, std::int64_t(postagens));
        QCOMPARE(producaoAceitas.load(), 60);
        QCOMPARE(saldoMilli(banco, "producao", emProducao), std::int64_t(0));
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE modulo = 'PRODUCAO'"),
                 std::int64_t(60));
        // Each process's list shows what the other one wrote.
        // The second process hears of the first one's postings (at their commit) and drops its kept list.
        for (const auto* s : {&primeiro, &segundo})
            QTRY_COMPARE_WITH_TIMEOUT(s->get(listaProducao).json().at(0).at("SALDO_PROD").get<double>(), 0.0,
                                      5000);
    }

    // Clients of both processes send one request under one key at the same moment, round after
    // round: each round books once, the others get the kept answer or a 409 while it is being booked.
    void mesmaChaveEmDoisProcessos()
    {
        const QString banco = cluster.novoBanco("mesma_chave");
        QVERIFY(!banco.isEmpty());
        ServidorEmTeste primeiro(banco, {"--demo"});
        QVERIFY2(primeiro.ok(), qPrintable(primeiro.saida()));
        ServidorEmTeste segundo(banco);
        QVERIFY2(segundo.ok(), qPrintable(segundo.saida()));
        // One session, accepted by both processes: the key is the same user's in both.
        QVERIFY(primeiro.entrar("gerente", "gerente"));
        segundo.usarSessao(primeiro.sessao());
        constexpr std::int64_t material = 1015;
        const std::int64_t inicial = saldoMilli(banco, "material", material);

        constexpr int clientes = 8;
        constexpr int rodadas = 25;
        std::vector<std::string> chaves;
        for (int r = 0; r < rodadas; ++r)
            chaves.push_back(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
        std::mutex trava;
        std::vector<std::set<std::string>> respostas(rodadas);
        std::atomic<int> conflitos = 0, outras = 0;
        std::barrier juntos(clientes);
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            threads.emplace_back([&, c] {
                auto cliente = (c % 2 ? segundo : primeiro).cliente();
                for (int r = 0; r < rodadas; ++r) {
                    const json corpo = saidaEstoque(material, 0.25, "R" + std::to_string(r));
                    juntos.arrive_and_wait();
                    const auto resposta = enviar(*cliente, "PUT", "/se1/estoque?pRegistro=1015", corpo.dump(),
                                                 {{"Idempotency-Key", chaves[static_cast<std::size_t>(r)]}});
                    std::lock_guard t(trava);
                    if (resposta.status == 200)
                        respostas[static_cast<std::size_t>(r)].insert(resposta.corpo);
                    else
                        ++(resposta.status == 409 ? conflitos : outras);
                }
            });
        }
        for (auto& t : threads)
            t.join();
        QCOMPARE(outras.load(), 0);
        for (int r = 0; r < rodadas; ++r) {
            QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = 'R" +
                                          std::to_string(r) + "'"),
                     std::int64_t(1));
            QCOMPARE(respostas[static_cast<std::size_t>(r)].size(), std::size_t(1));
        }
        QCOMPARE(saldoMilli(banco, "material", material), inicial - 250 * rodadas);
        qInfo() << "respostas 409 (ainda em registro no outro processo):" << conflitos.load();
    }

    // While the database is down every request is a short JSON 503 and /saude says why; once it is back
    // the same process serves and posts again, and nothing it had acknowledged is missing.
    void bancoQueCaiEVolta()
    {
        const QString banco = cluster.novoBanco("cai_e_volta");
        QVERIFY(!banco.isEmpty());
        ServidorEmTeste servidor(banco, {"--demo"});
        QVERIFY2(servidor.ok(), qPrintable(servidor.saida()));
        QVERIFY(servidor.entrar("gerente", "gerente"));
        const std::string alvo = "/se1/estoque?pRegistro=1010";
        QCOMPARE(servidor.put(alvo, saidaEstoque(1010, 1.0, "ANTES").dump()).status, 200);

        QVERIFY2(cluster.parar(), qPrintable(cluster.erro()));
        for (const auto& resposta : {servidor.put(alvo, saidaEstoque(1010, 1.0, "DURANTE").dump()),
                                     servidor.get("/se1/estoque2?pLista2=")}) {
            QCOMPARE(resposta.status, 503);
            QVERIFY(resposta.json().at("erro").is_string());
        }
        const auto saude = servidor.get("/saude");
        QCOMPARE(saude.status, 503);
        QVERIFY(saude.json() == json({{"estado", "banco_indisponivel"}}));
        QVERIFY2(cluster.iniciar(), qPrintable(cluster.erro()));
        QTRY_COMPARE_WITH_TIMEOUT(servidor.get("/saude").status, 200, 10000);
        QCOMPARE(servidor.get("/se1/estoque2?pLista2=").status, 200);
        QCOMPARE(servidor.put(alvo, saidaEstoque(1010, 1.0, "DEPOIS").dump()).status, 200);
        QCOMPARE(textosSql(banco, "SELECT observacao FROM movimento WHERE material = 1010 ORDER BY id"),
                 (std::vector<std::string>{"ANTES", "DEPOIS"}));
    }

    // The brake on guessed passwords counts every process's tries: three wrong ones spread over two
    // processes (the name in any case, as the database compares it) and the next try, through either,
    // waits; so do logins past 60 a minute from one address in all. A NUL cannot make another name.
    void freioEntreProcessos()
    {
        const QString banco = cluster.novoBanco("freio");
        QVERIFY(!banco.isEmpty());
        ServidorEmTeste primeiro(banco, {"--demo"});
        QVERIFY2(primeiro.ok(), qPrintable(primeiro.saida()));
        ServidorEmTeste segundo(banco);
        QVERIFY2(segundo.ok(), qPrintable(segundo.saida()));
        const std::vector<const ServidorEmTeste*> processos{&primeiro, &segundo};

        int tentativa = 0;
        for (const QByteArray nome : {"gerente", "GERENTE", "Gerente"}) {
            const auto r = processos[tentativa++ % 2]->get(alvoLogin(nome, "errada"));
            QCOMPARE(r.status, 200);
            QVERIFY(r.json().at("sucesso") == "N");
        }
        for (const auto* processo : processos) {
            const auto recusado = processo->get(alvoLogin("gerente", "gerente"));
            QCOMPARE(recusado.status, 429);
            QVERIFY(!recusado.retryAfter.empty());
        }
        QCOMPARE(primeiro.get(alvoLogin(QByteArray("gerente\0", 8), "gerente")).status, 400);
        QCOMPARE(primeiro.get("/se1/login?pUsuario=gerente%00a&pSenha=eA==").status, 400);

        // 60 logins a minute from one address, whichever process answers them: the 5 tries above count
        // (the two with a NUL never reached the brake).
        int aceitos = 0, recusados = 0;
        for (int i = 0; i < 60; ++i) {
            const auto r = processos[i % 2]->get(alvoLogin("ninguem" + QByteArray::number(i), "x"));
            ++(r.status == 429 ? recusados : aceitos);
        }
        QCOMPARE(aceitos, 60 - 5);
        QCOMPARE(recusados, 5);
    }

    void uriQueNaoConecta()
    {
        QProcess processo;
        processo.start(executavelServidor(),
                       {"--port", "0", "--db", "postgresql://norvak:segredo@/nenhum?host=/nao/existe"});
        QVERIFY(processo.waitForFinished(30000));
        QCOMPARE(processo.exitCode(), 2);
        const QString erro = QString::fromUtf8(processo.readAllStandardError());
        QVERIFY2(erro.contains("não foi possível conectar ao banco"), qPrintable(erro));
        QVERIFY2(!erro.contains("segredo"), qPrintable(erro));
    }
};

QTEST_GUILESS_MAIN(TesteServidorPostgres)
#include "tst_servidor_postgres.moc"
