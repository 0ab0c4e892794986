// A server killed with SIGKILL while clients post restarts with an intact database (SQLite file or
// PostgreSQL) in which every acknowledged posting is present, and in which postings sent with an
// Idempotency-Key and sent again after the restart are each booked exactly once. The database files
// the server makes are readable by their owner only.
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QTest>
#include <QUuid>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace norvak::teste;
using nlohmann::json;

namespace {

std::string saidaEstoque(std::int64_t material, const std::string& marca)
{
    return json{{"material", material},
                {"operacaoMovto", "SAIDA MANUAL"},
                {"lanctoEstoque", 0.5},
                {"observacaoMovto", marca},
                {"codusuario", "1"}}
        .dump();
}

std::int64_t saldoMilli(const QString& banco, std::int64_t material)
{
    return contarSql(banco, "SELECT saldo_milli FROM material WHERE material = " + std::to_string(material));
}

constexpr int clientes = 4;

// Four clients, each on its own connection, post until a posting is refused or cut off; the server
// is killed once a fair number went through, postings still in flight. postar(cliente, c, i) sends
// client c's i-th posting and says whether it was answered 200. Returns how many were.
int postarAteMatar(ServidorEmTeste& servidor, const std::function<bool(httplib::Client&, int, int)>& postar)
{
    constexpr int limitePorCliente = 2000;
    std::atomic<int> total = 0;
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            auto cliente = servidor.cliente();
            for (int i = 0; i < limitePorCliente && postar(*cliente, c, i); ++i)
                ++total;
        });
    }
    // The caller checks how many went through; the kill comes after 30 s at the latest either way.
    static_cast<void>(QTest::qWaitFor([&] { return total >= 200; }, 30000));
    servidor.matar();
    for (auto& t : threads)
        t.join();
    return total;
}

} // namespace

class TesteServidorDurabilidade : public QObject {
    Q_OBJECT

private slots:
    // Under the usual umask 022 the database the server makes, its WAL and its shared memory are its
    // owner's alone (0600), made by the server or by --add-user.
    void arquivosPrivados()
    {
        BancosEmTeste bancos;
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        if (bancos.postgres())
            QSKIP("PostgreSQL keeps its files itself");
        const mode_t antes = ::umask(022);
        const QString porServidor = bancos.novo("privado");
        const QString porCadastro = bancos.novo("privado_cadastro");
        QCOMPARE(adicionarUsuario(porCadastro, "ana", "segredo", "1,1,1,1"), 0);
        {
            ServidorEmTeste servidor(porServidor, {"--demo"});
            QVERIFY(servidor.ok());
            QVERIFY(servidor.entrar("gerente", "gerente"));
            QCOMPARE(servidor.put("/se1/estoque?pRegistro=1001", saidaEstoque(1001, "PRIVADO")).status, 200);
            for (const QString& arquivo :
                 {porServidor, porServidor + "-wal", porServidor + "-shm", porCadastro}) {
                struct stat estado {};
                QVERIFY2(::stat(arquivo.toLocal8Bit().constData(), &estado) == 0, qPrintable(arquivo));
                QCOMPARE(estado.st_mode & 0777, mode_t(0600));
            }
        }
        ::umask(antes);
    }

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

        // Each client remembers the remarks the server acknowledged.
        std::mutex trava;
        std::set<std::string> confirmadas;
        const int total = postarAteMatar(*servidor, [&](httplib::Client& cliente, int c, int i) {
            const std::string marca = "K" + std::to_string(c) + "-" + std::to_string(i);
            if (enviar(cliente, "PUT", "/se1/estoque?pRegistro=1020", saidaEstoque(1020, marca)).status !=
                200)
                return false;
            std::lock_guard t(trava);
            confirmadas.insert(marca);
            return true;
        });
        QVERIFY2(total >= 200, "too few postings before the kill");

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

    // Clients post under keys until the server dies, then every key sent (answered or not) is sent
    // again to the restarted server: each posting is booked once, and an answered one gets its first
    // answer back.
    void postagensComChaveRepetidasAposSigkill()
    {
        BancosEmTeste bancos;
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        const QString banco = bancos.novo("chaves");
        auto servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"});
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        QVERIFY(servidor->entrar("gerente", "gerente"));
        const std::string sessao = servidor->sessao();
        constexpr std::int64_t material = 1021;
        const std::string alvo = "/se1/estoque?pRegistro=1021";
        const std::int64_t inicial = saldoMilli(banco, material);

        std::mutex trava;
        std::vector<std::string> enviadas;            // every key sent, its remark the key itself
        std::map<std::string, std::string> respostas; // key -> the answer received
        const auto postar = [&](httplib::Client& cliente, const std::string& chave) {
            return enviar(cliente, "PUT", alvo, saidaEstoque(material, chave), {{"Idempotency-Key", chave}});
        };
        const int total = postarAteMatar(*servidor, [&](httplib::Client& cliente, int, int) {
            const std::string chave = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            {
                std::lock_guard t(trava);
                enviadas.push_back(chave);
            }
            const auto resposta = postar(cliente, chave);
            if (resposta.status != 200)
                return false;
            std::lock_guard t(trava);
            respostas[chave] = resposta.corpo;
            return true;
        });
        QVERIFY2(total >= 200, "too few postings before the kill");

        servidor = std::make_unique<ServidorEmTeste>(banco);
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
        servidor->usarSessao(sessao);
        auto cliente = servidor->cliente();
        for (const auto& chave : enviadas) {
            const auto resposta = postar(*cliente, chave);
            QCOMPARE(resposta.status, 200);
            if (const auto primeira = respostas.find(chave); primeira != respostas.end())
                QCOMPARE(resposta.corpo, primeira->second);
        }
        const auto n = static_cast<std::int64_t>(enviadas.size());
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE material = 1021"), n);
        QCOMPARE(contarSql(banco, "SELECT count(DISTINCT observacao) FROM movimento WHERE material = 1021"),
                 n);
        QCOMPARE(saldoMilli(banco, material), inicial - 500 * n);
    }
};

QTEST_GUILESS_MAIN(TesteServidorDurabilidade)
#include "tst_servidor_durabilidade.moc"
