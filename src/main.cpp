/*
 * Parses the command line before any QApplication exists, so a bad argument (exit code 2), the
 * help or the version ends the run early. Otherwise it sets up the application, stores a server
 * address if one was given, and loads the QML root. Exit code 1 means that the interface or a
 * smoke-test module failed to load.
 */
#include "auto_teste.h"
#include "infra/aplicacao.h"
#include "infra/categorias_log.h"
#include "infra/linha_comando.h"
#include "infra/plataforma.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

// A statically linked QML plugin needs this reference, or the linker may drop it.
Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
// Built by hand because QCoreApplication::arguments() needs an application object; the program
// name stays at index 0.
QStringList argumentosDe(int argc, char* argv[])
{
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    return argumentos;
}

void escrever(std::FILE* saida, const QString& texto)
{
    // The temporary QByteArray lives until fputs returns, so the pointer stays valid.
    std::fputs(texto.toLocal8Bit().constData(), saida);
}
} // namespace

int main(int argc, char* argv[])
{
    Aplicacao::configurarMemoria();
    const LinhaComando linha = LinhaComando::ler(argumentosDe(argc, argv));
    if (linha.erro) {
        escrever(stderr, u"norvak: "_qs + *linha.erro + u"\n"_qs);
        return 2;
    }
    if (linha.ajuda) {
        escrever(stdout, LinhaComando::textoAjuda());
        return 0;
    }
    if (linha.versao) {
        escrever(stdout, u"norvak "_qs + QString::fromLatin1(Aplicacao::versao) + u'\n');
        return 0;
    }

    Plataforma::escolherTeclado();
    // Qt Charts needs a QApplication, not a QGuiApplication.
    QApplication app(argc, argv);
    Aplicacao::configurar(app);
    if (linha.servidor) {
        if (LinhaComando::gravarServidorSeAusente(*linha.servidor))
            qCInfo(logApp).noquote() << "endereço do servidor gravado:"
                                     << linha.servidor->endereco + u':' + linha.servidor->porta;
        else
            qCInfo(logApp) << "um endereço de servidor já está gravado; --servidor não o altera";
    }

    // Declared after `app`, so it is destroyed first, while the application still exists.
    QQmlApplicationEngine motor;
    Aplicacao::configurarMotor(motor);
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    // load() returns nothing; an empty root list is how a failure shows.
    if (motor.rootObjects().isEmpty()) {
        qCCritical(logApp) << "a interface não carregou";
        return 1;
    }
    // Smoke test: the QML loaded, and so do the modules loaded on first use; stop here.
    if (linha.autoTeste)
        return AutoTeste::modulosCarregam(motor) ? 0 : 1;
    return app.exec();
}
