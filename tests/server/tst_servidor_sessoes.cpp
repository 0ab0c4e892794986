// Sessions on the reference server: what a request without a live session gets, who a posting is
// booked for, the idle and fixed limits, the end of a session, a database from before sessions,
// the brake on guessed passwords, and a log that never holds a password or a token. Against a real
// database (a SQLite file, or a PostgreSQL database).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace norvak::teste;
using nlohmann::json;

namespace {

json saidaEstoque(const json& usuario, std::int64_t material = 1010)
{
    json corpo{{"material", material},
               {"operacaoMovto", "SAIDA MANUAL"},
               {"lanctoEstoque", 1.0},
               {"observacaoMovto", ""}};
    if (!usuario.is_null())
        corpo["codusuario"] = usuario;
    return corpo;
}

// A request with exactly this Authorization header (none when empty).
RespostaHttp comAutorizacao(const ServidorEmTeste& servidor, const std::string& metodo,
                            const std::string& alvo, const std::string& autorizacao,
                            const std::string& corpo = {})
{
    auto cliente = servidor.cliente();
    httplib::Headers cabecalhos;
    if (!autorizacao.empty())
        cabecalhos.emplace("Authorization", autorizacao);
    const auto resultado =
        metodo == "PUT" ? cliente->Put(alvo.c_str(), cabecalhos, corpo, "application/json; charset=utf-8")
                        : cliente->Get(alvo.c_str(), cabecalhos);
    if (!resultado)
        return {};
    return {resultado->status, resultado->get_header_value("Content-Type"), resultado->body};
}

} // namespace

class TesteServidorSessoes : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    QTemporaryDir pasta;
    QString banco;
    QString arquivoLog;
    std::unique_ptr<ServidorEmTeste> servidor;
    std::vector<std::string> sessoesEmitidas; // none may reach the log

    std::int64_t movimentos() { return contarSql(banco, "SELECT count(*) FROM movimento"); }

    std::string entrar(const QByteArray& usuario)
    {
        if (!servidor->entrar(usuario, usuario))
            return {};
        sessoesEmitidas.push_back(servidor->sessao());
        return servidor->sessao();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        banco = bancos.novo("sessoes");
        arquivoLog = pasta.filePath("servidor.log");
        servidor = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"}, arquivoLog);
        QVERIFY2(servidor->ok(), qPrintable(servidor->saida()));
    }

    // Without a live session every request but the login is a JSON 401 that reads and books nothing.
    void semSessaoValida_data()
    {
        QTest::addColumn<QString>("autorizacao");
        QTest::newRow("sem cabeçalho") << QString();
        QTest::newRow("token desconhecido") << "Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
        QTest::newRow("outro esquema") << "Basic Z2VyZW50ZTpnZXJlbnRl";
        QTest::newRow("Bearer vazio") << "Bearer ";
    }
    void semSessaoValida()
    {
        QFETCH(QString, autorizacao);
        const std::int64_t antes = movimentos();
        for (const auto& [metodo, alvo] :
             std::vector<std::pair<std::string, std::string>>{{"GET", "/se1/estoque?pLista="},
                                                              {"GET", "/se1/dashboard?pCtaReceberVencidas=0"},
                                                              {"PUT", "/se1/estoque?pRegistro=1010"},
                                                              {"GET", "/se1/sair"}}) {
            const auto resposta =
                comAutorizacao(*servidor, metodo, alvo, autorizacao.toStdString(), saidaEstoque("1").dump());
            QCOMPARE(resposta.status, 401);
            QVERIFY2(resposta.json().at("erro").is_string(), resposta.corpo.c_str());
            QVERIFY(resposta.corpo.find("MATERIAL") == std::string::npos);
        }
        QCOMPARE(movimentos(), antes);
    }

    // The database keeps a hash of each session, never the token; the scheme's name takes any case.
    void sessaoGuardadaSoComoHash()
    {
        const std::string sessao = entrar("gerente");
        QVERIFY(!sessao.empty());
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM sessao WHERE hash = '" + sessao + "'"),
                 std::int64_t(0));
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM sessao WHERE codigo_usuario = 1"), std::int64_t(1));
        QCOMPARE(comAutorizacao(*servidor, "GET", "/se1/estoque?pLista=", "bearer " + sessao).status, 200);
    }

    // The session's user books, with that user's rights; a body that names anyone else is refused.
    void sessaoDecideQuemLanca()
    {
        // A warehouse material, on which almox may post.
        const std::string alvoAlmoxarifado = "/se1/estoque?pRegistro=2010";
        QVERIFY(!entrar("almox").empty()); // code 3, stock right 101
        std::int64_t antes = movimentos();
        for (const json& outro : {json("1"), json("03x"), json("")}) {
            const auto resposta = servidor->put(alvoAlmoxarifado, saidaEstoque(outro, 2010).dump());
            QCOMPARE(resposta.status, 403);
            QVERIFY(resposta.json().at("erro").is_string());
        }
        QCOMPARE(movimentos(), antes);
        QCOMPARE(servidor->put(alvoAlmoxarifado, saidaEstoque("3", 2010).dump()).status, 200);
        QCOMPARE(servidor->put(alvoAlmoxarifado, saidaEstoque(nullptr, 2010).dump()).status, 200);
        const std::string alvo = "/se1/estoque?pRegistro=1010";
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM movimento WHERE codigo_usuario = 3"),
                 std::int64_t(2));

        // "semacesso" (code 5) has no stock right, whatever the body says.
        QVERIFY(!entrar("semacesso").empty());
        antes = movimentos();
        QCOMPARE(servidor->put(alvo, saidaEstoque("5").dump()).status, 403);
        QCOMPARE(servidor->put(alvo, saidaEstoque("1").dump()).status, 403);
        QCOMPARE(movimentos(), antes);

        // A dispatch, which carries no user, is the session's user's, with the dispatch right.
        const std::int64_t pedido =
            contarSql(banco, "SELECT min(pedido) FROM pedido_venda WHERE dt_despacho IS NULL");
        const std::string alvoPedido = "/se1/despacharpedido?pRegistro=" + std::to_string(pedido);
        const json despacho{
            {"pedido", pedido}, {"dataDespacho", "2026-03-09T00:00:00"}, {"observacaoDespacho", ""}};
        QCOMPARE(servidor->put(alvoPedido, despacho.dump()).status, 403);
        QVERIFY(!entrar("gerente").empty());
        QCOMPARE(servidor->put(alvoPedido, despacho.dump()).status, 200);
        QCOMPARE(contarSql(banco, "SELECT despachado_por FROM pedido_venda WHERE pedido = " +
                                      std::to_string(pedido)),
                 std::int64_t(1));
    }

    // A session ends after its idle time and at most 7 days after its login; /se1/sair ends it at once.
    void fimDaSessao()
    {
        QVERIFY(!entrar("gerente").empty());
        // The sessions' times moved back, as if that time had passed.
        const auto recuar = [&](const char* coluna, long segundos) {
            return executarSql(banco, std::string("UPDATE sessao SET ") + coluna + " = " + coluna + " - " +
                                          std::to_string(segundos));
        };
        const std::string lista = "/se1/estoque?pLista=";
        // Idle for 7 h 59 min: still good, and the use counts.
        QVERIFY(recuar("ultimo_uso", 8 * 3600 - 60));
        QCOMPARE(servidor->get(lista).status, 200);
        QVERIFY(recuar("ultimo_uso", 8 * 3600 - 60));
        QCOMPARE(servidor->get(lista).status, 200);
        // Idle past 8 h.
        QVERIFY(recuar("ultimo_uso", 8 * 3600 + 1));
        QCOMPARE(servidor->get(lista).status, 401);

        // In use, but logged in more than 7 days ago.
        QVERIFY(!entrar("gerente").empty());
        QVERIFY(recuar("criada_em", 7 * 24 * 3600 + 1));
        QCOMPARE(servidor->get(lista).status, 401);

        QVERIFY(!entrar("gerente").empty());
        const auto sair = servidor->get("/se1/sair");
        QCOMPARE(sair.status, 200);
        QVERIFY(sair.json().is_object());
        QCOMPARE(servidor->get(lista).status, 401);
        QCOMPARE(servidor->get("/se1/sair").status, 401);
    }

    // --sessao-ociosa sets the idle time in minutes.
    void ociosidadeConfigurada()
    {
        const QString outro = bancos.novo("ociosa");
        ServidorEmTeste curto(outro, {"--demo", "--sessao-ociosa", "1"});
        QVERIFY(curto.ok());
        QVERIFY(curto.entrar("gerente", "gerente"));
        QVERIFY(executarSql(outro, "UPDATE sessao SET ultimo_uso = ultimo_uso - 50"));
        QCOMPARE(curto.get("/se1/estoque?pLista=").status, 200);
        QVERIFY(executarSql(outro, "UPDATE sessao SET ultimo_uso = ultimo_uso - 61"));
        QCOMPARE(curto.get("/se1/estoque?pLista=").status, 401);
    }

    // A password hash made with the older, costlier limits still lets its user in; a wrong password
    // leaves it, the right one replaces it by one with today's limits, which lets the user in again.
    void hashAntigoRenovadoNoLogin()
    {
        const QString bancoHash = bancos.novo("hash_antigo");
        QVERIFY(!bancoHash.isEmpty());
        ServidorEmTeste servidorHash(bancoHash, {"--demo"});
        QVERIFY(servidorHash.ok());
        const std::string antigo = "$argon2id$v=19$m=65536,t=2,p=1$VGuSNLBUVns/yLeRCqQRFg$"
                                   "ZG5pt01eCC6pOCuzFksunWVu8gtgo5whq7mBfnY6jO0";
        QVERIFY(executarSql(bancoHash,
                            "UPDATE usuario SET hash_senha = '" + antigo + "' WHERE nome = 'gerente'"));
        const std::string hashAtual = "SELECT hash_senha FROM usuario WHERE nome = 'gerente'";
        QVERIFY(!servidorHash.entrar("gerente", "errada"));
        QCOMPARE(textosSql(bancoHash, hashAtual), std::vector<std::string>{antigo});
        QVERIFY(servidorHash.entrar("gerente", "gerente"));
        const auto novo = textosSql(bancoHash, hashAtual);
        QCOMPARE(novo.size(), std::size_t(1));
        QVERIFY2(novo[0].starts_with("$argon2id$v=19$m=19456,t=2,p=1$"), novo[0].c_str());
        QVERIFY(servidorHash.entrar("gerente", "gerente"));
    }

    // A database made before sessions gets their table at the first start, and keeps its data.
    void bancoAnteriorAsSessoes()
    {
        const QString antigo = bancos.novo("antigo");
        QCOMPARE(adicionarUsuario(antigo, "ana", "segredo", "1,1,1,1"), 0);
        QVERIFY(executarSql(
            antigo,
            bancos.postgres()
                ? "DROP TABLE sessao; DROP TABLE chave_idempotencia; DROP TABLE freio_falha; DROP TABLE "
                  "freio_endereco; UPDATE versao_esquema SET versao = 1"
                : "DROP TABLE sessao; DROP TABLE chave_idempotencia; DROP TABLE freio_falha; DROP TABLE "
                  "freio_endereco; PRAGMA user_version = 1"));
        ServidorEmTeste migrado(antigo);
        QVERIFY(migrado.ok());
        QVERIFY(migrado.entrar("ana", "segredo"));
        QCOMPARE(migrado.get("/se1/estoque?pLista=").status, 200);
        QCOMPARE(contarSql(antigo,
                           bancos.postgres() ? "SELECT versao FROM versao_esquema" : "PRAGMA user_version"),
                 std::int64_t(4));
    }

    // Wrong passwords for one user from one address: answered, then refused with 429 and Retry-After.
    // Meanwhile the right password from another address goes through at once.
    void loginsFreados()
    {
        auto atacante = servidor->cliente();
        RespostaHttp resposta;
        std::string esperar;
        int tentativas = 0;
        for (; tentativas < 20; ++tentativas) {
            const auto r =
                atacante->Get(alvoLogin("gerente", "chute" + QByteArray::number(tentativas)).c_str());
            QVERIFY(r);
            if (r->status == 429) {
                resposta = {r->status, r->get_header_value("Content-Type"), r->body};
                esperar = r->get_header_value("Retry-After");
                break;
            }
            QCOMPARE(r->status, 200);
            QVERIFY(json::parse(r->body).at("sucesso") == "N");
        }
        QVERIFY2(tentativas >= 3 && tentativas < 20, qPrintable(QString::number(tentativas)));
        QVERIFY(resposta.json().at("erro").is_string());
        QVERIFY2(!esperar.empty() && std::stoi(esperar) >= 1, esperar.c_str());
        // Another try from the same address right away: refused again, without checking the password.
        QCOMPARE(atacante->Get(alvoLogin("gerente", "gerente").c_str())->status, 429);

        auto outro = servidor->cliente();
        outro->set_interface("127.0.0.2");
        const auto inicio = std::chrono::steady_clock::now();
        const auto certo = outro->Get(alvoLogin("gerente", "gerente").c_str());
        QVERIFY(certo);
        QCOMPARE(certo->status, 200);
        const json corpo = json::parse(certo->body);
        QVERIFY(corpo.at("sucesso") == "S");
        sessoesEmitidas.push_back(corpo.at("sessao"));
        qInfo()
            << "login certo de outro endereço durante o freio:"
            << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count()
            << "ms";
    }

    // Checked last, over everything the server logged: no token and no password, and the refused
    // address told once however many tries.
    void logSemSegredos()
    {
        QCOMPARE(servidor->encerrar(), 0);
        QFile arquivo(arquivoLog);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const std::string log = arquivo.readAll().toStdString();
        QVERIFY(!sessoesEmitidas.empty());
        for (const auto& sessao : sessoesEmitidas)
            QVERIFY2(log.find(sessao) == std::string::npos, log.c_str());
        for (const std::string segredo : {"gerente", "Z2VyZW50ZQ", "chute", "almox", "pSenha"})
            QVERIFY2(log.find(segredo) == std::string::npos, segredo.c_str());
        std::size_t avisos = 0;
        for (auto i = log.find("logins de 127.0.0.1"); i != std::string::npos;
             i = log.find("logins de 127.0.0.1", i + 1))
            ++avisos;
        QCOMPARE(avisos, std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TesteServidorSessoes)
#include "tst_servidor_sessoes.moc"
