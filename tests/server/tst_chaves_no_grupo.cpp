// Postings under one Idempotency-Key that the writer takes into one group (one transaction, one
// commit) book once. The routes and the writer run in this process, so that the test can hold the
// writer while the postings queue behind it; the database is a SQLite file or a PostgreSQL one.
#include "banco_em_teste.h"

#include "banco/cache_listas.h"
#include "banco/esquema.h"
#include "banco/gravador_em_grupo.h"
#include "dados_demo.h"
#include "rotas/freio_login.h"
#include "rotas/senha.h"
#include "servidor.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <future>
#include <thread>

using namespace norvak;
using namespace norvak::servidor;

namespace {

std::string saida(double quantidade)
{
    return nlohmann::json{{"material", 1030},
                          {"operacaoMovto", "SAIDA MANUAL"},
                          {"lanctoEstoque", quantidade},
                          {"observacaoMovto", "GRUPO"},
                          {"codusuario", "1"}}
        .dump();
}

} // namespace

class TesteChavesNoGrupo : public QObject {
    Q_OBJECT

private slots:
    // Two identical postings and then a third with another body, all under one key, wait behind a
    // write that holds the writer: the group books the first, answers the second with the first's
    // answer and refuses the third.
    void umaChaveTresPostagensNumGrupo()
    {
        teste::BancosEmTeste bancos;
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        const QString banco = bancos.novo("grupo");
        iniciarSenhas();
        {
            auto conexao = abrirConexao(banco.toStdString());
            Transacao transacao(*conexao);
            QVERIFY(criarEsquemaSeNovo(*conexao));
            criarDadosDemo(*conexao);
            transacao.confirmar();
        }
        const auto saldo = [&] {
            return teste::contarSql(banco, "SELECT saldo_milli FROM material WHERE material = 1030");
        };
        const std::int64_t inicial = saldo();

        PoolConexoes pool(banco.toStdString());
        GravadorEmGrupo gravador(banco.toStdString());
        CacheListas listas(1 << 20);
        FreioEmMemoria freio;
        Dados dados{pool, gravador, listas, freio}; // without sessions: the body names the user
        Roteador roteador;
        configurarRotas(roteador, dados);

        std::promise<void> segurando, soltar;
        std::thread bloqueio([&, solto = soltar.get_future()]() mutable {
            gravador.executar({"", 0}, [&](Conexao&) {
                segurando.set_value();
                solto.wait();
                return std::string();
            });
        });
        segurando.get_future().wait();

        const std::string chave = "3f2b8c1e-9d4a-4e7b-8a6c-1b2d3e4f5a6b";
        Requisicao igual;
        igual.metodo = "PUT";
        igual.caminho = "/se1/estoque";
        igual.alvo = "/se1/estoque?pRegistro=1030";
        igual.corpo = saida(2);
        igual.chaveIdempotencia = chave;
        Requisicao outra = igual;
        outra.corpo = saida(3);
        Resposta respostas[3];
        std::vector<std::thread> postagens;
        for (int i = 0; i < 2; ++i)
            postagens.emplace_back([&, i] {
                Requisicao copia = igual;
                respostas[i] = roteador.atender(copia);
            });
        QTRY_COMPARE(gravador.aguardando(), std::size_t(2));
        postagens.emplace_back([&] {
            Requisicao copia = outra;
            respostas[2] = roteador.atender(copia);
        });
        QTRY_COMPARE(gravador.aguardando(), std::size_t(3));
        soltar.set_value();
        bloqueio.join();
        for (auto& t : postagens)
            t.join();

        QCOMPARE(respostas[0].status, 200);
        QCOMPARE(respostas[1].status, 200);
        QCOMPARE(*respostas[1].corpo, *respostas[0].corpo);
        QCOMPARE(respostas[2].status, 422);
        QCOMPARE(teste::contarSql(banco, "SELECT count(*) FROM movimento WHERE observacao = 'GRUPO'"),
                 std::int64_t(1));
        QCOMPARE(saldo(), inicial - 2000);
        QCOMPARE(nlohmann::json::parse(*respostas[0].corpo)[0]["SALDO_CONTABIL"].get<double>(),
                 static_cast<double>(inicial - 2000) / 1000);
    }
};

QTEST_GUILESS_MAIN(TesteChavesNoGrupo)
#include "tst_chaves_no_grupo.moc"
