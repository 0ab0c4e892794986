// A server killed with SIGKILL while clients post restarts with an intact database (SQLite file or
// PostgreSQL) in which every acknowledged posting is present.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QTest>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;

class TesteServidorDurabilidade : public QObject {
    Q_OBJECT

private slots:
    void postagensSobrevivemAoSigkill()
    {
        BancosEmTeste bancos;
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        const QString banco = bancos.novo("demo");
        auto servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        QVERIFY(servidor->entrar("gerente", "gerente"));
        const std::string sessao = servidor->sessao();
        const auto saldoDe = [](const ServidorEmTeste& s) {
            for (const auto& l : s.get("/se1/estoque?pLista=?filter=MATERIAL%7C%7C$eq%7C%7C1020").json())
                return l["SALDO_CONTABIL"].get<double>();
            return -1.0;
        };
        const double inicial = saldoDe(*servidor);

        // Four clients post until the server dies; each remembers the remarks the server acknowledged.
        constexpr int clientes = 4;
        constexpr int limitePorCliente = 2000;
        std::mutex trava;
        std::set<std::string> confirmadas;
        std::atomic<int> total = 0;
        std::vector<std::thread> threads;
        for (int c = 0; c < clientes; ++c) {
            threads.emplace_back([&, c] {
                auto cliente = servidor->cliente();
                for (int i = 0; i < limitePorCliente; ++i) {
                    const std::string marca = "K" + std::to_string(c) + "-" + std::to_string(i);
                    const json corpo{{"material", 1020},
                                     {"operacaoMovto", "SAIDA MANUAL"},
                                     {"lanctoEstoque", 0.5},
                                     {"observacaoMovto", marca},
                                     {"codusuario", "1"}};
                    if (enviar(*cliente, "PUT", "/se1/estoque?pRegistro=1020", corpo.dump()).status != 200)
                        return;
                    std::lock_guard t(trava);
                    confirmadas.insert(marca);
                    ++total;
                }
            });
        }
        // Kill once a fair number of postings went through, postings still in flight.
        for (int espera = 0; total < 200 && espera < 600; ++espera)
            QTest::qWait(50);
        servidor->matar();
        for (auto& t : threads)
            t.join();
        QVERIFY2(total >= 200, "too few postings before the kill");

        {
            if (!bancos.postgres())
                QCOMPARE(textosSql(banco, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            std::set<std::string> gravadas;
            for (auto& marca : textosSql(banco, "SELECT observacao FROM movimento WHERE material = 1020"))
                gravadas.insert(marca);
            for (const auto& marca : confirmadas)
                QVERIFY2(gravadas.count(marca), marca.c_str());
            // At most the postings in flight at the kill went in without their answer.
            QVERIFY(gravadas.size() <= confirmadas.size() + clientes);
            servidor = std::make_unique<ServidorEmTeste>(banco);
            QVERIFY(servidor->ok());
            servidor->usarSessao(sessao); // a restart keeps the sessions
            QCOMPARE(saldoDe(*servidor), inicial - 0.5 * static_cast<double>(gravadas.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TesteServidorDurabilidade)
#include "tst_servidor_durabilidade.moc"
