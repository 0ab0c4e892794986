#include "apoio/apoio_teste.h"

#include "service/requisicao_sem_connection.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The module that sends requests without a "Connection" header is loaded from lib/<multiarch>/norvak
// beside the program's folder (the build puts it there as the package does); a folder without it gives no
// function and says why in the log.
class TesteModuloSemConnection : public QObject {
    Q_OBJECT
private slots:
    void carregadoAoLadoDoPrograma()
    {
        QVERIFY(carregarModuloSemConnection(QCoreApplication::applicationDirPath()));
    }

    void ausenteNoLog()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(u"^módulo de envio sem Connection não carregado"_qs));
        QVERIFY(!carregarModuloSemConnection(pasta.path()));
    }
};

NORVAK_TEST_MAIN(TesteModuloSemConnection)
#include "tst_modulo_sem_connection.moc"
