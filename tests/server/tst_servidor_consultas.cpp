// The reference server's login, lists, filters and dashboard, over HTTP on loopback against a
// real database (a SQLite file, or a PostgreSQL database).
#include "banco_em_teste.h"
#include "servidor_em_teste.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace norvak::teste;
using nlohmann::json;

namespace {

// Lower case without accents, written with Qt's Unicode tables: the oracle for "cont".
QString dobrado(const std::string& texto)
{
    // Form D splits an accented letter into its base and a combining mark, and the loop drops the
    // marks: "AÇÃO" becomes "acao", and so does "ação".
    QString decomposto = QString::fromStdString(texto).normalized(QString::NormalizationForm_D);
    QString saida;
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            saida += c.toLower();
    return saida;
}

// Tells whether a "cont" filter should keep a row with this value. Both sides are folded by
// dobrado(), so case and accents make no difference in either direction.
bool contem(const json& valor, const std::string& procurado)
{
    // A null holds no text, but an empty search matches every row, null ones included.
    if (valor.is_null())
        return procurado.empty();
    // dump() would put quotes and escapes around a string, so strings are taken as they are.
    // Numbers are searched in their JSON text: 1001 contains "100".
    const std::string texto = valor.is_string() ? valor.get<std::string>() : valor.dump();
    return dobrado(texto).contains(dobrado(procurado));
}

// Today's date moved by some days, as yyyy-mm-dd. In that form the order of the strings is the
// order of the dates, which the DT_PEDIDO predicates in filtros() rely on.
std::string hoje(int deslocamentoDias = 0)
{
    return QDate::currentDate().addDays(deslocamentoDias).toString(Qt::ISODate).toStdString();
}

} // namespace

// One server with the demo data, started by initTestCase(), answers the tests on login, lists,
// filters and unknown paths. They depend on its fixed row counts, so a test that shares it must
// not change its rows. Tests that need other data, or a database they can alter, take a new one
// from bancos under a name of its own and start their own server on it.
class TesteServidorConsultas : public QObject {
    Q_OBJECT

    BancosEmTeste bancos;
    // Declared after bancos and therefore destroyed before it, so the server has stopped by the
    // time the databases go.
    std::unique_ptr<ServidorEmTeste> demo;

    // Returns a null value when the request fails, after logging the answer. Null differs from an
    // empty array, so in filtros() a refused filter does not pass for one that matched nothing.
    json lista(const std::string& alvo)
    {
        const auto resposta = demo->get(alvo);
        if (resposta.status != 200)
            qWarning() << alvo.c_str() << resposta.status << resposta.corpo.c_str();
        return resposta.status == 200 ? resposta.json() : json();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(bancos.ok(), qPrintable(bancos.erro()));
        const QString banco = bancos.novo("demo");
        demo = std::make_unique<ServidorEmTeste>(banco, QStringList{"--demo"});
        QVERIFY2(demo->ok(), qPrintable(demo->saida()));
        // The line names the database; a URI's password never shows.
        QVERIFY(demo->saida().contains(bancos.postgres() ? "postgresql://norvak@" : banco));
        // This comes last because it needs the running server; the list requests made through demo
        // later on depend on the session opened here.
        QVERIFY(demo->entrar("gerente", "gerente"));
    }

    void login_data()
    {
        QTest::addColumn<QByteArray>("usuario");
        QTest::addColumn<QByteArray>("senha");
        QTest::addColumn<QString>("sucesso");
        // login() pairs these with its keys by position, so an accepted row needs all four. A
        // refused row leaves the list empty, as login() returns before reading it.
        QTest::addColumn<QStringList>("direitos"); // estoque, produção, expedição, dashboard; "-" = null
        QTest::newRow("gerente") << QByteArray("gerente") << QByteArray("gerente") << "S"
                                 << QStringList{"111", "1", "1", "1"};
        // The user name ignores case; the row "senha errada" below shows that the password does
        // not, as it differs by one capital letter.
        QTest::newRow("nome sem distinção de maiúsculas")
            << QByteArray("Gerente") << QByteArray("gerente") << "S" << QStringList{"111", "1", "1", "1"};
        QTest::newRow("consulta") << QByteArray("consulta") << QByteArray("consulta") << "S"
                                  << QStringList{"100", "-", "-", "-"};
        QTest::newRow("almox") << QByteArray("almox") << QByteArray("almox") << "S"
                               << QStringList{"101", "-", "-", "-"};
        QTest::newRow("acabado") << QByteArray("acabado") << QByteArray("acabado") << "S"
                                 << QStringList{"110", "-", "-", "-"};
        QTest::newRow("sem acesso") << QByteArray("semacesso") << QByteArray("semacesso") << "S"
                                    << QStringList{"-", "-", "-", "-"};
        QTest::newRow("senha errada")
            << QByteArray("gerente") << QByteArray("Gerente") << "N" << QStringList{};
        QTest::newRow("senha vazia") << QByteArray("gerente") << QByteArray() << "N" << QStringList{};
        QTest::newRow("usuário desconhecido")
            << QByteArray("ninguem") << QByteArray("gerente") << "N" << QStringList{};
        // Pasted into a query, this name would make its condition true for every user. As a plain
        // value it is an unknown name and is refused like one.
        QTest::newRow("nome com SQL") << QByteArray("' OR '1'='1") << QByteArray("x") << "N" << QStringList{};
    }

    void login()
    {
        QFETCH(QByteArray, usuario);
        QFETCH(QByteArray, senha);
        QFETCH(QString, sucesso);
        QFETCH(QStringList, direitos);
        // Refused logins are answered with status 200 as well; the outcome is in "sucesso".
        const auto resposta = demo->get(alvoLogin(usuario, senha));
        QCOMPARE(resposta.status, 200);
        QCOMPARE(QString::fromStdString(resposta.tipo), u"application/json; charset=utf-8"_qs);
        const json corpo = resposta.json();
        QCOMPARE(QString::fromStdString(corpo.at("sucesso").get<std::string>()), sucesso);
        if (sucesso == "N") {
            QCOMPARE(corpo.size(), std::size_t(1)); // nothing about the user leaks on a refusal
            return;
        }
        // A new session at every login: 32 random bytes in base64url without padding.
        const auto sessao = QString::fromStdString(corpo.at("sessao").get<std::string>());
        // 32 bytes are 256 bits and a base64url character carries 6, so 42 characters hold 252
        // bits and a 43rd is needed for the last 4.
        QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(sessao).hasMatch(), qPrintable(sessao));
        // The same user and password are sent again, so a token derived from them alone would be
        // caught here.
        QVERIFY(sessao != QString::fromStdString(demo->get(alvoLogin(usuario, senha)).json().at("sessao")));
        QVERIFY(corpo.at("codigousuario").is_string());
        QVERIFY(corpo.at("nomeusuario").is_string());
        QCOMPARE(corpo.at("nomeempresa").get<std::string>(),
                 std::string("NORVAK Indústria e Comércio Ltda."));
        // In the order of the "direitos" column.
        const char* chaves[] = {"moduloestoque", "moduloproducao", "moduloexpedicao", "modulodashboard"};
        for (int i = 0; i < 4; ++i) {
            const json& valor = corpo.at(chaves[i]);
            // Null is checked first because get<std::string>() throws on a null value.
            if (direitos[i] == "-")
                QVERIFY2(valor.is_null(), chaves[i]);
            else
                QCOMPARE(QString::fromStdString(valor.get<std::string>()), direitos[i]);
        }
    }

    // A missing parameter is a malformed request and gets 400, unlike a wrong or empty password,
    // which login() sees answered with 200 and "N".
    void loginMalFormado()
    {
        for (const std::string alvo :
             {"/se1/login?pUsuario=gerente", "/se1/login?pSenha=Z2VyZW50ZQ==", "/se1/login"}) {
            const auto resposta = demo->get(alvo);
            QCOMPARE(resposta.status, 400);
            QVERIFY(resposta.json().contains("erro"));
        }
    }

    // A new database has no user until one is added; the added user's Base64 password holds "+" and "/".
    void bancoSemDemoEUsuarioAdicionado()
    {
        // The same database serves the whole test. The first server lives in an inner block, so it
        // has stopped before the user is added and the second one starts.
        const QString banco = bancos.novo("vazio");
        {
            // Without a user nobody can log in: the empty list is read without sessions.
            ServidorEmTeste servidor(banco, {"--sem-sessao"});
            QVERIFY(servidor.ok());
            QVERIFY(servidor.get(alvoLogin("gerente", "gerente")).json().at("sucesso") == "N");
            QVERIFY(servidor.get("/se1/estoque?pLista=").json() == json::array());
        }
        const QByteArray senha = "~~~>>>??? ção";
        QVERIFY(senha.toBase64().contains('+') && senha.toBase64().contains('/'));
        // Four rights separated by commas, in the order of the modules: an empty place, here the
        // second and the fourth, is read back as null.
        QCOMPARE(adicionarUsuario(banco, "maria", senha, "1,,1,"), 0);
        // The login further down uses the first password, which shows that the refused attempt did
        // not replace it.
        QVERIFY(adicionarUsuario(banco, "maria", "outra", "1,1,1,1") != 0); // the name is taken
        ServidorEmTeste servidor(banco);
        QVERIFY(servidor.ok());
        const json corpo = servidor.get(alvoLogin("maria", senha)).json();
        QVERIFY(corpo.at("sucesso") == "S");
        QVERIFY(corpo.at("moduloestoque") == "1");
        QVERIFY(corpo.at("moduloproducao").is_null());
        QVERIFY(corpo.at("moduloexpedicao") == "1");
        QVERIFY(corpo.at("modulodashboard").is_null());
        // The same password without its end: the part after the question marks, accents included,
        // counts in the comparison.
        QVERIFY(servidor.get(alvoLogin("maria", "~~~>>>???")).json().at("sucesso") == "N");
    }

    // The server's keys with the client's type rules: whole numbers as JSON integers, balances as reals.
    void listasSemFiltro()
    {
        struct Caso {
            std::string alvo;
            std::size_t linhas;
            std::vector<std::pair<std::string, json::value_t>> tipos;
        };
        // tipos lists the keys to check and need not name every column; the last case has none and
        // checks just the number of rows.
        const Caso casos[] = {
            {"/se1/estoque?pLista=",
             300,
             {{"MATERIAL", json::value_t::number_integer},
              {"SALDO_CONTABIL", json::value_t::number_float},
              {"SALDO_MIN", json::value_t::number_integer},
              {"SALDO_MAX", json::value_t::number_integer},
              {"DESC_COMPLETA", json::value_t::string},
              {"UNIDADE", json::value_t::string}}},
            {"/se1/estoque2?pLista2=",
             300,
             {{"MATERIAL", json::value_t::number_integer}, {"SALDO_CONTABIL", json::value_t::number_float}}},
            {"/se1/producao?pLista=",
             200,
             {{"MATERIAL", json::value_t::number_integer},
              {"SALDO_PROD", json::value_t::number_float},
              {"DESC_COMPLETA", json::value_t::string},
              {"STATUS", json::value_t::string}}},
            {"/se1/despacharpedido?pLista=",
             120,
             {{"PEDIDO", json::value_t::number_integer},
              {"DT_PEDIDO", json::value_t::string},
              {"VLR_TOTAL", json::value_t::number_float},
              {"dataDespacho", json::value_t::null}}},
            {"/se1/estoque", 300, {}}, // no parameter at all is the whole list too
        };
        for (const auto& caso : casos) {
            const json linhas = lista(caso.alvo);
            QVERIFY2(linhas.is_array(), caso.alvo.c_str());
            QCOMPARE(linhas.size(), caso.linhas);
            for (const auto& linha : linhas)
                for (const auto& [chave, tipo] : caso.tipos) {
                    // nlohmann reads non-negative integers as unsigned; both are JSON integers.
                    const auto lido = linha.at(chave).type() == json::value_t::number_unsigned
                                          ? json::value_t::number_integer
                                          : linha.at(chave).type();
                    QVERIFY2(lido == tipo, (caso.alvo + " " + chave + " " + linha.dump()).c_str());
                }
        }
        const json estoque = lista("/se1/estoque?pLista=");
        // The demo data must keep at least one null COD_EXTRA, so that the filters on that column
        // in filtros() meet null values.
        QVERIFY(std::any_of(estoque.begin(), estoque.end(),
                            [](const json& l) { return l["COD_EXTRA"].is_null(); }));
        // At least one balance has to be below its minimum in the demo data as well.
        QVERIFY(std::any_of(estoque.begin(), estoque.end(), [](const json& l) {
            return l["SALDO_CONTABIL"].get<double>() < l["SALDO_MIN"].get<double>();
        }));
    }

    // Each operator on each list: the answer must be exactly the rows of the whole list that match.
    void filtros()
    {
        using Predicado = std::function<bool(const json&)>;
        // A filter as it goes to the server, with a predicate that decides in C++ which rows it
        // should return. The two are written separately, so a wrong rule in the server's SQL is
        // not repeated in the expectation.
        struct Caso {
            std::string lista, campo, operador, valor;
            Predicado esperado;
        };
        // Taken from the first row the server returns, so the "eq" case on a real number looks for
        // a balance known to exist.
        const double saldo1001 = lista("/se1/estoque?pLista=")[0]["SALDO_CONTABIL"].get<double>();
        // Both ends count: "1010,1019" keeps 1010 and 1019 themselves. The limits are copied into
        // the predicate, which is called after this helper has returned.
        const auto entre = [](const char* chave, double minimo, double maximo) {
            return Predicado([=](const json& l) {
                return l[chave].get<double>() >= minimo && l[chave].get<double>() <= maximo;
            });
        };
        // The rule of "cont" as contem() defines it, for text and for numbers.
        const auto contendo = [](const char* chave, std::string valor) {
            return Predicado([=](const json& l) { return contem(l[chave], valor); });
        };
        // The searches deliberately differ from the stored text in case or accents: "AÇÃO" is
        // expected to find the same rows as "ação". "%" and "_" are wildcards in SQL LIKE, and
        // here they have to match just themselves.
        const Caso casos[] = {
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "bomba centrifuga",
             contendo("DESC_COMPLETA", "bomba centrifuga")},
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "", [](const json&) { return true; }},
            {"/se1/estoque?pLista=", "MATERIAL", "cont", "100", contendo("MATERIAL", "100")},
            {"/se1/estoque?pLista=", "MATERIAL", "eq", "1005",
             [](const json& l) { return l["MATERIAL"] == 1005; }},
            {"/se1/estoque?pLista=", "MATERIAL", "between", "1010,1019", entre("MATERIAL", 1010, 1019)},
            {"/se1/estoque?pLista=", "COD_EXTRA", "cont", "ref-1", contendo("COD_EXTRA", "ref-1")},
            {"/se1/estoque?pLista=", "SALDO_CONTABIL", "eq", json(saldo1001).dump(),
             [=](const json& l) { return l["SALDO_CONTABIL"] == saldo1001; }},
            {"/se1/estoque?pLista=", "SALDO_MIN", "between", "10,20", entre("SALDO_MIN", 10, 20)},
            {"/se1/estoque?pLista=", "UNIDADE", "eq", "PÇ",
             [](const json& l) { return l["UNIDADE"] == "PÇ"; }},
            {"/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "d'água",
             contendo("DESC_COMPLETA", "d'água")},
            {"/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "AÇÃO", contendo("DESC_COMPLETA", "ação")},
            {"/se1/producao?pLista=", "STATUS", "cont", "S",
             [](const json& l) { return l["STATUS"] == "S"; }},
            {"/se1/producao?pLista=", "STATUS", "eq", "N", [](const json& l) { return l["STATUS"] == "N"; }},
            {"/se1/producao?pLista=", "SALDO_PROD", "between", "10,50.5", entre("SALDO_PROD", 10, 50.5)},
            {"/se1/producao?pLista=", "COD_EXTRA", "cont", "REF-2", contendo("COD_EXTRA", "REF-2")},
            {"/se1/despacharpedido?pLista=", "PEDIDO", "eq", "50290",
             [](const json& l) { return l["PEDIDO"] == 50290; }},
            {"/se1/despacharpedido?pLista=", "DT_PEDIDO", "between", hoje(-30) + "," + hoje(),
             [](const json& l) {
                 // The first ten characters are the day. With the time left in, an order of today
                 // at 10:00 would sort after hoje() and fall out of the period.
                 const std::string dia = l["DT_PEDIDO"].get<std::string>().substr(0, 10);
                 return dia >= hoje(-30) && dia <= hoje();
             }},
            {"/se1/despacharpedido?pLista=", "DT_PEDIDO", "eq", hoje(),
             [](const json& l) { return l["DT_PEDIDO"].get<std::string>().starts_with(hoje()); }},
            {"/se1/despacharpedido?pLista=", "RAZAO_SOCIAL", "cont", "Jaçanã",
             contendo("RAZAO_SOCIAL", "jaçanã")},
            {"/se1/despacharpedido?pLista=", "VLR_TOTAL", "between", "1000,20000.99",
             entre("VLR_TOTAL", 1000, 20000.99)},
            {"/se1/despacharpedido?pLista=", "OBSERVACAO", "cont", "à vista – 5%",
             contendo("OBSERVACAO", "à vista – 5%")},
            // Values made of SQL only ever match as text.
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "' OR '1'='1",
             contendo("DESC_COMPLETA", "' OR '1'='1")},
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "'; DROP TABLE material; --",
             contendo("DESC_COMPLETA", "'; DROP TABLE material; --")},
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "%", contendo("DESC_COMPLETA", "%")},
            {"/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "_", contendo("DESC_COMPLETA", "_")},
            {"/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "%_", contendo("DESC_COMPLETA", "%_")},
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "eq", "x' OR 1=1 --",
             [](const json&) { return false; }},
            {"/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "1/2\" || $eq || x",
             contendo("DESC_COMPLETA", "1/2\" || $eq || x")},
        };
        for (const auto& caso : casos) {
            const std::string rotulo = caso.lista + " " + caso.campo + " " + caso.operador + " " + caso.valor;
            // The unfiltered list of the same address is the starting point, and its order is
            // kept. The comparison below is between whole arrays, so a filtered answer with the
            // right rows in another order, or with other columns, fails too.
            const json todas = lista(caso.lista);
            json esperadas = json::array();
            for (const auto& linha : todas)
                if (caso.esperado(linha))
                    esperadas.push_back(linha);
            const json filtradas = lista(alvoFiltro(caso.lista, caso.campo, caso.operador, caso.valor));
            QVERIFY2(filtradas == esperadas, qPrintable(QString::fromStdString(
                                                 rotulo + ": " + std::to_string(filtradas.size()) +
                                                 " linhas, esperadas " + std::to_string(esperadas.size()))));
        }
        // Some cases must have matched something, or the comparisons above prove little.
        QVERIFY(lista(alvoFiltro("/se1/estoque?pLista=", "DESC_COMPLETA", "cont", "%")).size() > 0);
        QVERIFY(lista(alvoFiltro("/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "d'água")).size() > 0);
        QVERIFY(lista(alvoFiltro("/se1/estoque2?pLista2=", "DESC_COMPLETA", "cont", "_")).size() > 0);
        QCOMPARE(lista("/se1/estoque?pLista=").size(), std::size_t(300)); // the table is still there
    }

    void filtrosRecusados_data()
    {
        QTest::addColumn<QString>("alvo");
        // %7C is "|", so the text is field||$operator||value. The second "?" does not start
        // another query: "?filter=" is part of the value of pLista.
        QTest::newRow("campo desconhecido") << "/se1/estoque?pLista=?filter=SENHA%7C%7C$cont%7C%7Cx";
        // The column exists, but in the stock list: allowed fields belong to the list being asked
        // for.
        QTest::newRow("campo de outra lista")
            << "/se1/producao?pLista=?filter=SALDO_CONTABIL%7C%7C$cont%7C%7C1";
        // The field name tries to close a condition and open another. Names cannot be bound as
        // values in SQL, so they have to be matched against known ones.
        QTest::newRow("campo com SQL") << "/se1/estoque?pLista=?filter=1=1)%20OR%20(1%7C%7C$cont%7C%7Cx";
        QTest::newRow("operador desconhecido")
            << "/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$like%7C%7Cx";
        QTest::newRow("sem operador") << "/se1/estoque?pLista=?filter=DESC_COMPLETA";
        QTest::newRow("sem ?filter=") << "/se1/estoque?pLista=DESC_COMPLETA%7C%7C$cont%7C%7Cx";
        QTest::newRow("número inválido") << "/se1/estoque?pLista=?filter=MATERIAL%7C%7C$eq%7C%7C1%20OR%201=1";
        // A range is accepted on numbers and dates; on a text column it is refused even with two
        // well-formed ends.
        QTest::newRow("between em texto")
            << "/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$between%7C%7Ca,b";
        QTest::newRow("between sem vírgula")
            << "/se1/estoque2?pLista2=?filter=MATERIAL%7C%7C$between%7C%7C2001";
        // There is no month 13. The other end is a valid date, so checking just one of the two
        // would not be enough.
        QTest::newRow("data inválida")
            << "/se1/despacharpedido?pLista=?filter=DT_PEDIDO%7C%7C$between%7C%7C2024-13-01,2024-12-01";
        // "ZZ" is not a pair of hexadecimal digits.
        QTest::newRow("escape inválido") << "/se1/estoque?pLista=%ZZ";
        // C3 opens a two-byte UTF-8 sequence, but 28, an opening parenthesis, cannot continue it.
        QTest::newRow("não UTF-8") << "/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$cont%7C%7C%C3%28";
        // A NUL, which PostgreSQL would cut the value at (and so match every row), or a sign in a date.
        QTest::newRow("NUL no valor") << "/se1/estoque?pLista=?filter=DESC_COMPLETA%7C%7C$cont%7C%7C%00";
        // The path is checked as well as the query.
        QTest::newRow("NUL no caminho") << "/se1/estoque%00.json?pLista=";
        QTest::newRow("NUL em outro parâmetro") << "/se1/estoque?pLista=&x=%00";
        // "-001-01-01" has ten characters with dashes in the places of yyyy-mm-dd, so a check of
        // length and dashes alone would let it through.
        QTest::newRow("ano -1") << "/se1/despacharpedido?pLista=?filter=DT_PEDIDO%7C%7C$eq%7C%7C-001-01-01";
        QTest::newRow("ano -1 no período")
            << "/se1/despacharpedido?pLista=?filter=DT_PEDIDO%7C%7C$between%7C%7C-001-01-01,2024-12-01";
    }

    // A refused filter has to be answered with a JSON error and status 400, not with an empty
    // list, which would look like a search without matches.
    void filtrosRecusados()
    {
        QFETCH(QString, alvo);
        const auto resposta = demo->get(alvo.toStdString());
        QCOMPARE(resposta.status, 400);
        QCOMPARE(QString::fromStdString(resposta.tipo), u"application/json; charset=utf-8"_qs);
        QVERIFY(resposta.json().at("erro").is_string());
    }

    void demoGrande()
    {
        ServidorEmTeste servidor(bancos.novo("grande"), {"--demo-grande", "50"});
        QVERIFY(servidor.ok());
        QVERIFY(servidor.entrar("gerente", "gerente"));
        // The 50 rows come on top of the usual 300 in this list, while the second stock list keeps
        // its 300.
        QCOMPARE(servidor.get("/se1/estoque?pLista=").json().size(), std::size_t(350));
        QCOMPARE(servidor.get("/se1/estoque2?pLista2=").json().size(), std::size_t(300));
    }

    // A database of this version opens as it is; one made by a newer server is not touched.
    void bancoDeVersaoMaisNova()
    {
        const QString banco = bancos.novo("versao_nova");
        // Adding a user creates the database with its tables, so there is a schema version to
        // change and a row to look for at the end.
        QCOMPARE(adicionarUsuario(banco, "ana", "segredo", "1,1,1,1"), 0);
        // The server is a temporary and is destroyed at the end of this statement, before the
        // database is changed from outside.
        QVERIFY(ServidorEmTeste(banco).ok());
        // Sets the version by hand to one this server does not know. PostgreSQL keeps it in a
        // table, SQLite in the file's own user_version.
        QVERIFY(executarSql(banco, bancos.postgres() ? "UPDATE versao_esquema SET versao = 99"
                                                     : "PRAGMA user_version = 99"));
        QVERIFY(!ServidorEmTeste(banco).ok());
        // The refused start must leave the data alone: ana is still there.
        QCOMPARE(contarSql(banco, "SELECT count(*) FROM usuario"), std::int64_t(1));
    }

    void opcoesInvalidas()
    {
        // A port that is not a number, an unknown option, an option without its value, and a port
        // above 65535.
        for (const QStringList& argumentos : {QStringList{"--port", "x"}, QStringList{"--desconhecida"},
                                              QStringList{"--db"}, QStringList{"--port", "70000"}}) {
            QProcess processo;
            processo.start(executavelServidor(), argumentos);
            QVERIFY(processo.waitForFinished(10000));
            // The same code as for an invalid configuration file: the server stops on what it was
            // told before it serves anything.
            QCOMPARE(processo.exitCode(), 2);
            QVERIFY(processo.readAllStandardError().contains("uso: norvak-servidor"));
        }
    }

    void caminhosDesconhecidos()
    {
        // An unknown path gives 404, while the POST below goes to a path that exists for GET and
        // gives 405. Both carry a JSON error.
        const auto inexistente = demo->get("/se1/clientes?pLista=");
        QCOMPARE(inexistente.status, 404);
        QVERIFY(inexistente.json().contains("erro"));
        const auto metodo = enviar(*demo->cliente(), "POST", "/se1/estoque?pRegistro=1001", "{}");
        QCOMPARE(metodo.status, 405);
        QVERIFY(metodo.json().contains("erro"));
    }

    // The seven figures over rows whose dates are placed around today.
    void dashboard()
    {
        // A database without the demo rows, so the sums contain nothing but what is inserted
        // below.
        const QString banco = bancos.novo("dashboard");
        // This also creates the tables that the INSERT statements need. The user gets the fourth
        // right alone, the dashboard.
        QCOMPARE(adicionarUsuario(banco, "ana", "segredo", ",,,1"), 0);
        ServidorEmTeste servidor(banco);
        QVERIFY(servidor.ok());
        QVERIFY(servidor.entrar("ana", "segredo"));
        std::string sql = "INSERT INTO conta (tipo, pessoa, valor_centavos, vencimento, baixa) VALUES ";
        // Appends one row to the statement. Dates are given as days from today, so the periods
        // hold whenever the test runs, and an empty baixa becomes NULL, an account not settled
        // yet. "R" rows count in the pCtaReceber figures and "P" rows in the pCtaPagar ones.
        const auto conta = [&](const char* tipo, long centavos, int vencimento, std::optional<int> baixa) {
            sql += std::string("('") + tipo + "', 'Fulano', " + std::to_string(centavos) + ", '" +
                   hoje(vencimento) + "', " + (baixa ? "'" + hoje(*baixa) + "'" : std::string("NULL")) + "),";
        };
        // The "R" amounts double from one to the next as 10000, 20000, 40000 and so on up to
        // 1280000, so no two selections of rows have the same sum and a wrong total tells which
        // rows were counted.
        conta("R", 10000, -3, 0);      // settled today
        conta("R", 20000, -6, -6);     // settled 6 days ago: still the last 7 days
        conta("R", 40000, -7, -7);     // settled 7 days ago: last 30, not last 7
        conta("R", 1280000, -10, -40); // settled 40 days ago: last 360 only
        conta("R", 80000, 0, {});      // due today
        conta("R", 160000, 6, {});     // due in 6 days: next 7
        conta("R", 320000, 7, {});     // due in 7 days: next 30, not next 7
        conta("R", 640000, -1, {});    // overdue since yesterday
        conta("P", 10, -1, 0);         // cents add up exactly
        conta("P", 20, -1, 0);
        conta("P", 500, -100, {}); // overdue
        conta("P", 700, 400, {});  // beyond every period
        // Replaces the comma left after the last row; at least one conta() call must have been
        // made before.
        sql.back() = ';';
        // Order 2 is in the last second of the day 6 days ago and order 3 at the first moment of
        // the day before, on either side of the 7-day limit. Order 4 is tomorrow's, and its 7
        // cents must not show up in any total.
        sql += "INSERT INTO pedido_venda (pedido, dt_pedido, vlr_total_centavos) VALUES (1, '" + hoje() +
               "T10:00:00', 100050), (2, '" + hoje(-6) + "T23:59:59', 25025), (3, '" + hoje(-7) +
               "T00:00:00', 9999), (4, '" + hoje(1) + "T08:00:00', 7);";
        // The server is already running, so the figures have to be computed from the tables at
        // each request and not kept from the start.
        QVERIFY(executarSql(banco, sql));

        // A refusal is returned as its bare status number. That is not an array, so the check
        // below fails and its label shows the status.
        const auto figura = [&](const std::string& chave, const std::string& valor) {
            const auto resposta = servidor.get("/se1/dashboard?" + chave + "=" + valor);
            if (resposta.status != 200)
                return json(resposta.status);
            return resposta.json();
        };
        const auto periodo = [](int dias) {
            return "?filter=diasPeriodo%7C%7C$cont%7C%7C" + std::to_string(dias);
        };
        struct Caso {
            std::string chave, valor;
            double esperado;
        };
        // Worked from the rows above: settled in 7 days is 100 + 200 = 300, in 30 days 400 more,
        // in 360 days 12800 more. The flow of 7 days is 800 due today and 1600 in 6 days, without
        // the overdue 6400. The payable due in 400 days is outside 360, hence 0. Orders give
        // 1000.50 + 250.25 = 1250.75, and 99.99 more over 30 days.
        const Caso casos[] = {
            {"pCtaReceberBaixadas", periodo(7), 300.0},
            {"pCtaReceberBaixadas", periodo(30), 700.0},
            {"pCtaReceberBaixadas", periodo(360), 13500.0},
            {"pCtaPagarBaixadas", periodo(7), 0.3},
            {"pCtaReceberFluxo", periodo(7), 2400.0},
            {"pCtaReceberFluxo", periodo(30), 5600.0},
            {"pCtaPagarFluxo", periodo(360), 0.0},
            {"pCtaReceberVencidas", "0", 6400.0},
            {"pCtaPagarVencidas", "0", 5.0},
            {"pPedVendasGeral", periodo(7), 1250.75},
            {"pPedVendasGeral", periodo(30), 1350.74},
        };
        for (const auto& caso : casos) {
            const json resposta = figura(caso.chave, caso.valor);
            const std::string rotulo = caso.chave + " " + caso.valor + " -> " + resposta.dump();
            QVERIFY2(resposta.is_array() && resposta.size() == 1 && resposta[0]["VALOR"].is_number(),
                     rotulo.c_str());
            // An exact comparison on purpose: adding 0.1 and 0.2 as doubles gives
            // 0.30000000000000004, so 0.3 is reached by adding whole cents and dividing once at
            // the end.
            QVERIFY2(resposta[0]["VALOR"].get<double>() == caso.esperado, rotulo.c_str());
        }
        // A period of 0 days, an empty filter, a filter on another field, an unknown figure, no
        // figure at all, and two figures in one request.
        for (const std::string& alvo : std::vector<std::string>{
                 "/se1/dashboard?pCtaReceberFluxo=" + periodo(0), "/se1/dashboard?pCtaReceberFluxo=",
                 "/se1/dashboard?pCtaReceberFluxo=?filter=outro%7C%7C$cont%7C%7C7",
                 "/se1/dashboard?pSaldoGeral=0", "/se1/dashboard",
                 "/se1/dashboard?pCtaPagarVencidas=0&pCtaReceberVencidas=0"})
            QVERIFY2(servidor.get(alvo).status == 400, alvo.c_str());
    }
};

// The guiless main creates a QCoreApplication, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TesteServidorConsultas)
#include "tst_servidor_consultas.moc"
