/*
 * Keeps postings in an SQLite table so that they outlive the program. The constructor prepares the
 * file, the journal and the table, and sets m_aberta, which every later operation checks first. A
 * posting enters through guardar as waiting, is found by proximo or aguardandoApos, changes state
 * through marcar and leaves through remover. Failures are logged and come back as an empty result,
 * zero or false. Each object works through a named connection of its own, looked up again for
 * every query.
 */
#include "service/fila_em_disco.h"

#include "infra/arquivo_privado.h"
#include "infra/categorias_log.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
using Estado = LancamentoGuardado::Estado;

// lerLinha reads these by position, so a change of order here must be made there too.
constexpr auto colunas =
    "ordem, guardado_em, tipo, caminho, corpo, chave, resumo, formulario, estado, motivo";

const QString motivoInterrompido =
    u"O envio foi interrompido antes da resposta do servidor. Confira a lista antes de enviá-lo de novo."_qs;

// Qt SQL binds a null QString or QByteArray as SQL NULL; the columns hold texts, empty at least.
QString texto(const QString& valor)
{
    return valor.isNull() ? u""_qs : valor;
}
QByteArray bytes(const QByteArray& valor)
{
    return valor.isNull() ? QByteArrayLiteral("") : valor;
}

// Qt keeps connections in one table by name, and adding a name twice replaces the first
// connection. The counter gives each queue a different one.
QString nomeNovaConexao()
{
    static int contador = 0;
    return u"fila-lancamentos-%1"_qs.arg(++contador);
}

// Reads the row the query stands on, so next() must have succeeded before. Type and state are
// stored as the numbers of their enums: renumbering those would change the meaning of rows already
// on disk.
LancamentoGuardado lerLinha(const QSqlQuery& linha)
{
    LancamentoGuardado l;
    l.ordem = linha.value(0).toLongLong();
    l.guardadoEm = QDateTime::fromString(linha.value(1).toString(), Qt::ISODateWithMs);
    l.lancamento.tipo = static_cast<Lancamento::Tipo>(linha.value(2).toInt());
    l.lancamento.caminho = linha.value(3).toString();
    l.lancamento.corpo = linha.value(4).toByteArray();
    l.chave = QUuid::fromString(linha.value(5).toString());
    l.resumo = linha.value(6).toString();
    l.formulario = linha.value(7).toByteArray();
    l.estado = static_cast<Estado>(linha.value(8).toInt());
    l.motivo = linha.value(9).toString();
    return l;
}
} // namespace

FilaEmDisco::FilaEmDisco(const QString& pasta)
    : m_arquivo(QDir(pasta).filePath(u"fila_lancamentos.sqlite"_qs)), m_conexao(nomeNovaConexao())
{
    // The owner's only: SQLite makes its -wal and -shm with the mode of the file, made here if new;
    // those an older version left open are closed before SQLite opens them.
    const bool privado = ArquivoPrivado::fechar(m_arquivo + u"-wal"_qs) &&
                         ArquivoPrivado::fechar(m_arquivo + u"-shm"_qs) &&
                         ArquivoPrivado::criarArquivo(m_arquivo);
    // Leaves before a connection is added, so SQLite never touches a file whose access could not
    // be restricted.
    if (!privado)
        return;
    QSqlDatabase banco = QSqlDatabase::addDatabase(u"QSQLITE"_qs, m_conexao);
    banco.setDatabaseName(m_arquivo);
    if (!banco.open()) {
        qCWarning(logFila).noquote() << "fila de lançamentos não abriu em" << m_arquivo << ":"
                                     << banco.lastError().text();
        return;
    }
    // WAL: a commit writes and syncs the log only; FULL: every commit is synced before it returns.
    QSqlQuery modo(banco);
    if (!modo.exec(u"PRAGMA journal_mode=WAL"_qs) || !modo.next() || modo.value(0).toString() != u"wal") {
        qCWarning(logFila).noquote() << "fila de lançamentos sem WAL em" << m_arquivo;
        return;
    }
    // The chain stops at the first failure. The synchronous setting belongs to the connection and
    // is not stored in the file, so it is set at every opening. AUTOINCREMENT never gives out the
    // number of a removed row again, so ordem always grows with the order of arrival.
    m_aberta = executar(u"PRAGMA synchronous=FULL"_qs) &&
               executar(u"CREATE TABLE IF NOT EXISTS lancamento ("
                        "ordem INTEGER PRIMARY KEY AUTOINCREMENT, guardado_em TEXT NOT NULL, "
                        "tipo INTEGER NOT NULL, caminho TEXT NOT NULL, corpo BLOB NOT NULL, "
                        "chave TEXT NOT NULL, resumo TEXT NOT NULL, formulario BLOB NOT NULL, "
                        "estado INTEGER NOT NULL, motivo TEXT NOT NULL DEFAULT '')"_qs) &&
               executar(u"CREATE INDEX IF NOT EXISTS lancamento_estado ON lancamento (estado, ordem)"_qs);
    if (!m_aberta)
        return;
    // Left on its way to a server that keeps no keys when the program ended: it may have been booked.
    QSqlQuery interrompidos(banco);
    // Only rows in Enviando change: with 3 waiting and 4 being sent, 4 becomes Incerto and 3
    // stays. As proximo picks waiting rows alone, 4 is not sent again by itself.
    interrompidos.prepare(u"UPDATE lancamento SET estado = ?, motivo = ? WHERE estado = ?"_qs);
    interrompidos.addBindValue(int(Estado::Incerto));
    interrompidos.addBindValue(motivoInterrompido);
    interrompidos.addBindValue(int(Estado::Enviando));
    m_aberta = concluir(interrompidos, "conferir os interrompidos");
}

FilaEmDisco::~FilaEmDisco()
{
    {
        // The handle must be gone before removeDatabase, which otherwise warns that the connection
        // is still in use; hence the inner block. The false keeps the lookup from opening a closed
        // connection.
        QSqlDatabase banco = QSqlDatabase::database(m_conexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

bool FilaEmDisco::executar(const QString& sql)
{
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    if (consulta.exec(sql))
        return true;
    qCWarning(logFila).noquote() << "fila de lançamentos:" << sql << ":" << consulta.lastError().text();
    return false;
}

// Runs a query whose values are already bound; acao completes the logged sentence.
bool FilaEmDisco::concluir(QSqlQuery& consulta, const char* acao)
{
    if (consulta.exec())
        return true;
    qCWarning(logFila).noquote() << "fila de lançamentos: não foi possível" << acao << ":"
                                 << consulta.lastError().text();
    return false;
}

// Returns the new row's ordem. The ordem, estado and motivo that l brings are ignored: a stored
// posting starts as waiting, without a reason.
std::optional<qint64> FilaEmDisco::guardar(const LancamentoGuardado& l)
{
    if (!m_aberta)
        return std::nullopt;
    QSqlQuery insercao(QSqlDatabase::database(m_conexao, false));
    insercao.prepare(u"INSERT INTO lancamento (guardado_em, tipo, caminho, corpo, chave, resumo, "
                     "formulario, estado, motivo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_qs);
    insercao.addBindValue(l.guardadoEm.toString(Qt::ISODateWithMs));
    insercao.addBindValue(int(l.lancamento.tipo));
    insercao.addBindValue(texto(l.lancamento.caminho));
    insercao.addBindValue(bytes(l.lancamento.corpo));
    insercao.addBindValue(l.chave.toString(QUuid::WithoutBraces));
    insercao.addBindValue(texto(l.resumo));
    insercao.addBindValue(bytes(l.formulario));
    insercao.addBindValue(int(Estado::Aguardando));
    insercao.addBindValue(u""_qs);
    if (!concluir(insercao, "guardar o lançamento"))
        return std::nullopt;
    return insercao.lastInsertId().toLongLong();
}

// The oldest waiting posting. Reading does not claim it: the same row comes back until marcar or
// remover changes it. An empty result means either nothing waiting or a failed read.
std::optional<LancamentoGuardado> FilaEmDisco::proximo()
{
    if (!m_aberta)
        return std::nullopt;
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    consulta.prepare(u"SELECT %1 FROM lancamento WHERE estado = ? ORDER BY ordem LIMIT 1"_qs.arg(
        QLatin1StringView(colunas)));
    consulta.addBindValue(int(Estado::Aguardando));
    if (!concluir(consulta, "ler o próximo lançamento") || !consulta.next())
        return std::nullopt;
    return lerLinha(consulta);
}

// Pages through the waiting postings by the last ordem seen: with 3, 5 and 8 waiting, (3, 2) gives
// 5 and 8, and (8, 2) gives none.
QList<LancamentoGuardado> FilaEmDisco::aguardandoApos(qint64 ordem, int limite)
{
    QList<LancamentoGuardado> lista;
    // SQLite takes a negative LIMIT as no limit at all, so such values stop here.
    if (!m_aberta || limite <= 0)
        return lista;
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    consulta.prepare(
        u"SELECT %1 FROM lancamento WHERE estado = ? AND ordem > ? ORDER BY ordem LIMIT ?"_qs.arg(
            QLatin1StringView(colunas)));
    consulta.addBindValue(int(Estado::Aguardando));
    consulta.addBindValue(ordem);
    consulta.addBindValue(limite);
    if (!concluir(consulta, "ler os próximos lançamentos"))
        return lista;
    while (consulta.next())
        lista.append(lerLinha(consulta));
    return lista;
}

std::optional<LancamentoGuardado> FilaEmDisco::ler(qint64 ordem)
{
    if (!m_aberta)
        return std::nullopt;
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    consulta.prepare(u"SELECT %1 FROM lancamento WHERE ordem = ?"_qs.arg(QLatin1StringView(colunas)));
    consulta.addBindValue(ordem);
    if (!concluir(consulta, "ler o lançamento") || !consulta.next())
        return std::nullopt;
    return lerLinha(consulta);
}

// Gives every refused or uncertain posting, but at most `aguardando` of those waiting or being
// sent, the oldest first. With 2 refused and 1, 3 and 4 waiting, listar(2) gives 1, 2 and 3.
QList<LancamentoGuardado> FilaEmDisco::listar(int aguardando)
{
    QList<LancamentoGuardado> lista;
    if (!m_aberta)
        return lista;
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    // SQLite allows no ORDER BY or LIMIT on one part of a UNION, so the bounded part is wrapped in
    // a SELECT of its own. The two parts cover different states, so no row comes twice.
    consulta.prepare(
        u"SELECT %1 FROM lancamento WHERE estado IN (?, ?) UNION ALL "
        "SELECT * FROM (SELECT %1 FROM lancamento WHERE estado IN (?, ?) ORDER BY ordem LIMIT ?) "
        "ORDER BY ordem"_qs.arg(QLatin1StringView(colunas)));
    consulta.addBindValue(int(Estado::Recusado));
    consulta.addBindValue(int(Estado::Incerto));
    consulta.addBindValue(int(Estado::Aguardando));
    consulta.addBindValue(int(Estado::Enviando));
    consulta.addBindValue(aguardando);
    if (!concluir(consulta, "listar os lançamentos"))
        return lista;
    while (consulta.next())
        lista.append(lerLinha(consulta));
    return lista;
}

// Zero also stands for a closed queue or a failed query.
int FilaEmDisco::contar(Estado estado)
{
    if (!m_aberta)
        return 0;
    QSqlQuery consulta(QSqlDatabase::database(m_conexao, false));
    consulta.prepare(u"SELECT count(*) FROM lancamento WHERE estado = ?"_qs);
    consulta.addBindValue(int(estado));
    if (!concluir(consulta, "contar os lançamentos") || !consulta.next())
        return 0;
    return consulta.value(0).toInt();
}

// Replaces the earlier reason along with the state. True means that the statement ran, even if no
// row has this ordem.
bool FilaEmDisco::marcar(qint64 ordem, Estado estado, const QString& motivo)
{
    if (!m_aberta)
        return false;
    QSqlQuery mudanca(QSqlDatabase::database(m_conexao, false));
    mudanca.prepare(u"UPDATE lancamento SET estado = ?, motivo = ? WHERE ordem = ?"_qs);
    mudanca.addBindValue(int(estado));
    mudanca.addBindValue(texto(motivo));
    mudanca.addBindValue(ordem);
    return concluir(mudanca, "marcar o lançamento");
}

// Without duravel the deletion is committed but not synced, which is quicker, but a power cut may
// bring the row back. The result tells only of the deletion. If FULL cannot be restored the queue
// closes, since guardar could no longer count on a synced commit.
bool FilaEmDisco::remover(qint64 ordem, bool duravel)
{
    if (!m_aberta)
        return false;
    // If the setting cannot be changed, nothing is deleted.
    if (!duravel && !executar(u"PRAGMA synchronous=NORMAL"_qs))
        return false;
    QSqlQuery remocao(QSqlDatabase::database(m_conexao, false));
    remocao.prepare(u"DELETE FROM lancamento WHERE ordem = ?"_qs);
    remocao.addBindValue(ordem);
    const bool removido = concluir(remocao, "remover o lançamento");
    // Every other change stays synced, whatever happened above.
    if (!duravel && !executar(u"PRAGMA synchronous=FULL"_qs))
        m_aberta = false;
    return removido;
}
