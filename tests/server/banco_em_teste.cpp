#include "banco_em_teste.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace norvak::teste {
namespace {

QString pastaBinarios()
{
    const QByteArray definida = qgetenv("NORVAK_PG_BIN");
    return definida.isEmpty() ? u"/usr/lib/postgresql/15/bin"_qs : QString::fromLocal8Bit(definida);
}

bool ehPostgres(const QString& banco)
{
    return banco.startsWith("postgresql://");
}

// Runs the statement on a new connection and hands every row's first column to the caller.
template <typename Linha> bool consultar(const QString& banco, const std::string& sql, Linha linha)
{
    if (ehPostgres(banco)) {
        PGconn* conn = PQconnectdb(banco.toUtf8().constData());
        bool certo = PQstatus(conn) == CONNECTION_OK;
        PGresult* r = certo ? PQexec(conn, sql.c_str()) : nullptr;
        // A failed connection leaves r null, which PQclear() accepts below. A statement without
        // rows reports PGRES_COMMAND_OK and has no tuples, so linha is then not called.
        certo = certo && (PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK);
        if (!certo)
            qWarning() << "postgresql:" << PQerrorMessage(conn);
        for (int i = 0; certo && i < PQntuples(r); ++i)
            linha(std::string(PQgetvalue(r, i, 0)));
        PQclear(r);
        PQfinish(conn);
        return certo;
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, so a mistyped path cannot pass for an
    // empty database.
    bool certo =
        sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* comando = nullptr;
    // Compiles the first statement only; SQLite scripts go through executarSql().
    certo = certo && sqlite3_prepare_v2(db, sql.c_str(), -1, &comando, nullptr) == SQLITE_OK;
    int passo = SQLITE_DONE;
    while (certo && (passo = sqlite3_step(comando)) == SQLITE_ROW) {
        const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(comando, 0));
        linha(std::string(texto ? texto : ""));
    }
    certo = certo && passo == SQLITE_DONE;
    if (!certo)
        qWarning() << "sqlite:" << sqlite3_errmsg(db);
    // The statement goes first: sqlite3_close() refuses to close a connection that still has one
    // open.
    sqlite3_finalize(comando);
    sqlite3_close(db);
    return certo;
}

} // namespace

ClusterPostgres::ClusterPostgres(int portaTcp) : portaTcp_(portaTcp)
{
    if (!pasta_.isValid()) {
        erro_ = "pasta temporária";
        return;
    }
    // The folder is the cluster owner's; nothing else of the machine is touched.
    if (geteuid() == 0 && ::chown(pasta_.path().toLocal8Bit().constData(), 65534, 65534) != 0) {
        erro_ = "chown da pasta do cluster";
        return;
    }
    // Starts the server only if initdb succeeded, so erro_ keeps the output of the step that
    // failed.
    ok_ = rodar(pastaBinarios() + "/initdb",
                {"-D", pasta_.filePath("dados"), "--auth-local=trust",
                 portaTcp_ > 0 ? "--auth-host=scram-sha-256" : "--auth-host=trust", "-U", "norvak", "-E",
                 "UTF8", "--no-locale", "--no-sync"},
                true) &&
          iniciar();
}

ClusterPostgres::~ClusterPostgres()
{
    // Runs before pasta_ is destroyed, so the server is asked to stop while its folder still
    // exists. ok_ tells only how construction went; parar() does not clear it.
    if (ok_)
        parar();
}

bool ClusterPostgres::iniciar()
{
    // The socket lives in the folder; TCP only on loopback, and only when a port was given. fsync is
    // off: the tests kill the ERP server, never this one, and committed data survives that without a sync.
    QString opcoes = "-c unix_socket_directories=" + pasta_.path() + " -c fsync=off -c max_connections=200";
    // The port also names the socket file, so uri() has to repeat it.
    opcoes += portaTcp_ > 0 ? " -c listen_addresses=127.0.0.1 -c port=" + QString::number(portaTcp_)
                            : u" -c listen_addresses=''"_qs;
    return rodar(pastaBinarios() + "/pg_ctl",
                 {"-D", pasta_.filePath("dados"), "-l", pasta_.filePath("log"), "-o", opcoes, "-w", "-t",
                  "60", "start"},
                 true);
}

bool ClusterPostgres::parar()
{
    return rodar(pastaBinarios() + "/pg_ctl",
                 {"-D", pasta_.filePath("dados"), "-m", "fast", "-w", "-t", "60", "stop"}, true);
}

bool ClusterPostgres::rodar(const QString& programa, const QStringList& argumentos, bool comoDono)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    if (comoDono && geteuid() == 0)
        processo.start("runuser", QStringList{"-u", "nobody", "--", programa} + argumentos);
    else
        processo.start(programa, argumentos);
    // False also when the program could not start. The 120 seconds outlast pg_ctl's own 60,
    // leaving it time to report a timeout itself.
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0) {
        erro_ = programa + ": " + QString::fromLocal8Bit(processo.readAll());
        return false;
    }
    return true;
}

QString ClusterPostgres::uri(const QString& banco) const
{
    const QString porta = portaTcp_ > 0 ? "&port=" + QString::number(portaTcp_) : QString();
    return "postgresql:///" + banco + "?host=" + pasta_.path() + porta + "&user=norvak";
}

QString ClusterPostgres::novoPapelComSenha(const QString& nome, const QString& senha)
{
    // The name goes unquoted into the SQL, where upper case is folded: "Loja" would create loja
    // while the URI asked for Loja. A quote in the password would end its literal.
    if (portaTcp_ <= 0 || !QRegularExpression("^[a-z_][a-z0-9_]*$").match(nome).hasMatch() ||
        senha.contains('\''))
        return {};
    // Two calls, because PQexec() runs several statements as one transaction and CREATE DATABASE
    // is refused inside one.
    if (!executarSql(uri("postgres"),
                     "CREATE ROLE " + nome.toStdString() + " LOGIN PASSWORD '" + senha.toStdString() + "'") ||
        !executarSql(uri("postgres"),
                     "CREATE DATABASE " + nome.toStdString() + " OWNER " + nome.toStdString()))
        return {};
    return "postgresql://" + nome + "@127.0.0.1:" + QString::number(portaTcp_) + "/" + nome;
}

QString ClusterPostgres::novoBanco(const QString& nome)
{
    if (!QRegularExpression("^[a-z_][a-z0-9_]*$").match(nome).hasMatch())
        return {};
    if (!executarSql(uri("postgres"), "CREATE DATABASE " + nome.toStdString()))
        return {};
    return uri(nome);
}

BancosEmTeste::BancosEmTeste()
{
    if (qgetenv("NORVAK_TESTE_BANCO") == "postgresql")
        cluster_ = std::make_unique<ClusterPostgres>();
}

BancosEmTeste::~BancosEmTeste() = default;

bool BancosEmTeste::ok() const
{
    return cluster_ ? cluster_->ok() : pasta_.isValid();
}
QString BancosEmTeste::erro() const
{
    return cluster_ ? cluster_->erro() : u"pasta temporária"_qs;
}

QString BancosEmTeste::novo(const QString& nome)
{
    // A repeated name fails on PostgreSQL and gives an empty string; for SQLite it gives the same
    // path again, and no file is created here.
    if (cluster_)
        return cluster_->novoBanco(nome);
    return pasta_.filePath(nome + ".db");
}

bool executarSql(const QString& banco, const std::string& sql)
{
    if (ehPostgres(banco))
        return consultar(banco, sql, [](const std::string&) {});
    // A script of several statements.
    sqlite3* db = nullptr;
    bool certo =
        sqlite3_open_v2(banco.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(db, 10000);
    // Stops at the first error, and earlier statements stay in effect unless the script opened a
    // transaction itself.
    certo = certo && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!certo)
        qWarning() << "sqlite:" << sqlite3_errmsg(db);
    sqlite3_close(db);
    return certo;
}

std::vector<std::string> textosSql(const QString& banco, const std::string& sql)
{
    std::vector<std::string> saida;
    consultar(banco, sql, [&](std::string texto) { saida.push_back(std::move(texto)); });
    return saida;
}

std::int64_t contarSql(const QString& banco, const std::string& sql)
{
    const auto textos = textosSql(banco, sql);
    // The first column must be a number: "42" gives 42, while a NULL arrives as empty text and
    // makes std::stoll throw.
    return textos.empty() ? -1 : std::stoll(textos.front());
}

} // namespace norvak::teste
