// What the client keeps on the device is its owner's only, under the common umask 022 with real files:
// the user's folder on a server (0700 from the application's data down), the outbox and SQLite's -wal
// and -shm, a kept list replaced through QSaveFile, the preferences' file and folder (0600). Those an
// older version left open are closed at their next opening, with one line in the log.
#include "apoio/apoio_teste.h"
#include "apoio/mensagens_registradas.h"

#include "infra/pasta_local.h"
#include "infra/preferencias.h"
#include "service/conexao_servidor.h"
#include "service/fila_em_disco.h"
#include "service/gravacao_lista.h"
#include "service/lista_guardada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <sys/stat.h>

namespace {
// The mode's permission bits, as ls shows them in octal; -1 when the path does not exist.
int modo(const QString& caminho)
{
    struct stat info {};
    if (stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

void abrirAOutros(const QString& caminho)
{
    QVERIFY2(chmod(QFile::encodeName(caminho).constData(), QFileInfo(caminho).isDir() ? 0755 : 0644) == 0,
             qPrintable(caminho));
}

LancamentoGuardado umLancamento()
{
    LancamentoGuardado l;
    l.lancamento.caminho = u"/estoque?pRegistro=1"_qs;
    l.lancamento.corpo = "{}";
    l.guardadoEm = QDateTime::currentDateTime();
    l.chave = QUuid::createUuid();
    l.resumo = u"Material 1"_qs;
    l.formulario = "{}";
    return l;
}

// A list answer kept for the connection's user, as a list load keeps it.
void guardarLista(const ListaGuardada::Destino& destino)
{
    auto gravacao = GravacaoLista::iniciar(destino, "[]", {});
    gravacao->concluirDecodificacao(true);
    GravacaoLista::threads().waitForDone();
}
} // namespace

class TesteArquivosPrivados : public QObject {
    Q_OBJECT
    QTemporaryDir base;
    mode_t umaskAnterior = 0;

    // Folders from the base down to `pasta`.
    QStringList pastasAte(const QString& pasta) const
    {
        QStringList pastas{base.path()};
        for (const QString& parte : QDir(base.path()).relativeFilePath(pasta).split(u'/'))
            pastas.append(pastas.last() + u'/' + parte);
        return pastas;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base.isValid());
        // The umask most systems start users with: files 0644, folders 0755 unless made otherwise.
        umaskAnterior = umask(022);
        PastaLocal::definirBaseParaTeste(base.path() + u"/dados"_qs);
    }
    void cleanupTestCase() { umask(umaskAnterior); }

    void pastaDoUsuarioEFilaSoDoDono()
    {
        const auto pasta = PastaLocal::de(u"127.0.0.1"_qs, u"8080"_qs, u"7"_qs);
        QVERIFY(pasta);
        for (const QString& p : pastasAte(*pasta).mid(1))
            QCOMPARE(modo(p), 0700);
        FilaEmDisco fila(*pasta);
        QVERIFY(fila.aberta());
        QVERIFY(fila.guardar(umLancamento()));
        const QString arquivo = *pasta + u"/fila_lancamentos.sqlite"_qs;
        // While the outbox is open SQLite keeps its log and its shared memory beside it.
        for (const QString& a : {arquivo, arquivo + u"-wal"_qs, arquivo + u"-shm"_qs})
            QCOMPARE(modo(a), 0600);
    }

    // As an older version left them: open to the group and to others. The next opening closes them,
    // and says so once.
    void filaAbertaPorVersaoAntigaEFechada()
    {
        const auto pasta = PastaLocal::de(u"127.0.0.1"_qs, u"8081"_qs, u"9"_qs);
        QVERIFY(pasta);
        const QString arquivo = *pasta + u"/fila_lancamentos.sqlite"_qs;
        const QStringList arquivos{arquivo, arquivo + u"-wal"_qs, arquivo + u"-shm"_qs};
        FilaEmDisco antiga(*pasta);
        QVERIFY(antiga.guardar(umLancamento()));
        for (const QString& a : arquivos)
            abrirAOutros(a);
        const QStringList pastas = pastasAte(*pasta).mid(1);
        for (const QString& p : pastas)
            abrirAOutros(p);

        const QString aviso = u" estava aberto a outros usuários do aparelho: agora só o dono o lê"_qs;
        {
            MensagensRegistradas log;
            QVERIFY(PastaLocal::de(u"127.0.0.1"_qs, u"8081"_qs, u"9"_qs));
            FilaEmDisco nova(*pasta);
            QVERIFY(nova.aberta());
            QCOMPARE(nova.contar(LancamentoGuardado::Estado::Aguardando), 1);
            for (const QString& a : arquivos) {
                QCOMPARE(modo(a), 0600);
                QVERIFY2(log.contem(a + aviso), qPrintable(a));
            }
            for (const QString& p : pastas)
                QCOMPARE(modo(p), 0700);
        }
        MensagensRegistradas depois;
        FilaEmDisco outraVez(*pasta);
        QVERIFY(outraVez.aberta());
        QVERIFY(!depois.contem(arquivo + aviso));
    }

    // A kept list is replaced through QSaveFile, whose new file is 0666 less the umask: 0600 all the
    // same, a new one and one replacing an older version's.
    void listaGuardadaSoDoDono()
    {
        auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, u"8082"_qs);
        conexao->setUsuario(u"7"_qs);
        const auto destino = ListaGuardada::destino(u"/estoque?pLista="_qs, *conexao);
        QVERIFY(destino);
        QCOMPARE(modo(QFileInfo(destino->arquivo).absolutePath()), 0700);
        guardarLista(*destino);
        QVERIFY(ListaGuardada::ler(*destino));
        QCOMPARE(modo(destino->arquivo), 0600);

        abrirAOutros(destino->arquivo);
        abrirAOutros(QFileInfo(destino->arquivo).absolutePath());
        // Opened again for the next load, before it is read or replaced.
        QVERIFY(ListaGuardada::destino(u"/estoque?pLista="_qs, *conexao));
        QCOMPARE(modo(destino->arquivo), 0600);
        QCOMPARE(modo(QFileInfo(destino->arquivo).absolutePath()), 0700);
        abrirAOutros(destino->arquivo);
        guardarLista(*destino);
        QCOMPARE(modo(destino->arquivo), 0600);
    }

    void preferenciasSoDoDono()
    {
        const QString arquivo = QSettings().fileName();
        const QString pasta = QFileInfo(arquivo).absolutePath();
        // As at the first start: neither the file nor its folder is there yet.
        QVERIFY(QFile::remove(arquivo));
        QVERIFY(QDir().rmdir(pasta));
        Preferencias::prepararArquivo();
        Preferencias::gravar(Preferencias::chaveUsuario, u"ana"_qs);
        QCOMPARE(modo(arquivo), 0600);
        QCOMPARE(modo(pasta), 0700);

        abrirAOutros(arquivo);
        abrirAOutros(pasta);
        Preferencias::prepararArquivo();
        Preferencias::gravar(Preferencias::chaveUsuario, u"bia"_qs);
        QCOMPARE(modo(arquivo), 0600);
        QCOMPARE(modo(pasta), 0700);
        QCOMPARE(Preferencias::ler(Preferencias::chaveUsuario), std::optional<QString>(u"bia"_qs));
    }
};

NORVAK_TEST_MAIN(TesteArquivosPrivados)
#include "tst_arquivos_privados.moc"
