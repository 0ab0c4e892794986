#pragma once
// Databases for the server tests, of the store chosen by NORVAK_TESTE_BANCO: SQLite files in a
// temporary folder (the default), or databases on a throwaway PostgreSQL 15 cluster ("postgresql")
// that the tests start by themselves and remove at the end.
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvak::teste {

// A PostgreSQL cluster of its own in a temporary folder, reached only through a Unix socket there.
// PostgreSQL refuses to run as root: under root, initdb and the server run as "nobody".
class ClusterPostgres {
public:
    // With portaTcp, it also listens on 127.0.0.1 at that port, where every role but the superuser
    // logs in with its password (SCRAM), as a database on another machine is reached.
    explicit ClusterPostgres(int portaTcp = 0);
    ~ClusterPostgres(); // stops the server; the folder goes with it

    bool ok() const { return ok_; }
    QString erro() const { return erro_; }
    // The URI of a new, empty database with this name (letters, digits, _).
    QString novoBanco(const QString& nome);
    // A role that logs in with a password, owner of a new database of its name: the TCP URI that
    // reaches it, without the password (which goes in a .pgpass file). Empty on failure.
    QString novoPapelComSenha(const QString& nome, const QString& senha);
    // Stops and starts the server again, as a database that goes away and comes back.
    bool parar();
    bool iniciar();

private:
    bool rodar(const QString& programa, const QStringList& argumentos, bool comoDono);
    QString uri(const QString& banco) const;

    QTemporaryDir pasta_;
    int portaTcp_ = 0;
    bool ok_ = false;
    QString erro_;
};

class BancosEmTeste {
public:
    BancosEmTeste();
    ~BancosEmTeste();

    bool postgres() const { return cluster_ != nullptr; }
    bool ok() const;
    QString erro() const;
    // The --db of a new, empty database: a file path or a URI.
    QString novo(const QString& nome);
    ClusterPostgres* cluster() const { return cluster_.get(); }

private:
    QTemporaryDir pasta_;
    std::unique_ptr<ClusterPostgres> cluster_;
};

// Straight to the database the server uses (a file path or a URI), beside the server: a script.
bool executarSql(const QString& banco, const std::string& sql);
// The first column of every row, as text; empty on failure.
std::vector<std::string> textosSql(const QString& banco, const std::string& sql);
// The first column of the first row as a whole number, -1 on failure.
std::int64_t contarSql(const QString& banco, const std::string& sql);

} // namespace norvak::teste
