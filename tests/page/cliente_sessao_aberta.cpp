// A client started as the real program starts (the application set-up, the engine, the real root
// window), its session open on the server whose port is its argument: with the token in
// NORVAK_TESTE_SESSAO (kept out of the command line), or without a session when that is unset. A
// line on standard input ends it as a user does: "sair" taps "Sair" on the main menu, "fechar"
// closes the window. tst_encerramento watches what reaches the server and how the process ends.
#include "apoio/apoio_teste.h"

#include "infra/sessao.h"
#include "service/conexao_servidor.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApoioTeste::prepararAplicacao(app);
    const QString porta = QCoreApplication::arguments().value(1);
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
        s.codigoUsuario = u"7"_qs;
    });
    // The connection an accepted login makes.
    const auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
    conexao->setUsuario(u"7"_qs);
    if (qEnvironmentVariableIsSet("NORVAK_TESTE_SESSAO"))
        conexao->setToken(qgetenv("NORVAK_TESTE_SESSAO"));
    ConexaoServidor::abrirSessao(conexao);

    QQmlApplicationEngine motor;
    QWindow* janela = ApoioTeste::carregarJanela(motor, {{u"esperaInicialMs"_qs, 0}});
    if (!janela)
        return 1;

    QSocketNotifier pedido(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&pedido, &QSocketNotifier::activated, janela, [janela, &pedido] {
        char linha[64] = {};
        if (!std::fgets(linha, sizeof linha, stdin))
            return;
        pedido.setEnabled(false);
        if (QByteArray(linha).trimmed() == "fechar") {
            janela->close();
            return;
        }
        QVariant menu;
        QMetaObject::invokeMethod(janela, "navegar", Q_RETURN_ARG(QVariant, menu),
                                  Q_ARG(QVariant, u"/menu"_qs));
        auto* sair = menu.value<QObject*>() ? menu.value<QObject*>()->findChild<QObject*>(u"entrada:Sair"_qs)
                                            : nullptr;
        if (!sair) {
            std::fputs("sem o \"Sair\" do menu\n", stderr);
            QCoreApplication::exit(3);
            return;
        }
        QMetaObject::invokeMethod(sair, "clicked");
    });
    return app.exec();
}
