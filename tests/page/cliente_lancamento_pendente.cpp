// A client started as the real program starts (the application set-up, the engine, the real root
// window) that sends a stock movement and a dispatch through the real forms' logic to the server
// whose port is its argument, and closes its window when a line arrives on standard input.
// tst_encerramento measures how long the process then takes to end.
#include "apoio/apoio_teste.h"

#include "infra/sessao.h"
#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "service/conexao_servidor.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSocketNotifier>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApoioTeste::prepararAplicacao(app);
    Sessao::alterar([](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = QCoreApplication::arguments().value(1);
        s.codigoUsuario = u"7"_qs;
    });

    QQmlApplicationEngine motor;
    QWindow* janela = ApoioTeste::carregarJanela(motor);
    if (!janela)
        return 1;

    // The connection a login would have made, without a session.
    const auto conexao =
        ConexaoServidor::criar(false, u"127.0.0.1"_qs, QCoreApplication::arguments().value(1));
    EstoqueModel material;
    material.material = 1;
    EstoquePersistePageLogica estoque;
    estoque.setConexao(conexao.get());
    estoque.setRegistro(std::optional<EstoqueModel>(material));
    estoque.executarSalvamento();
    DespacharPedidoModel pedido;
    pedido.pedido = 1;
    DespacharPedidoPersistePageLogica despacho;
    despacho.setConexao(conexao.get());
    despacho.setRegistro(QVariant::fromValue(pedido));
    despacho.executarSalvamento();
    QObject::connect(&despacho, &PersistePageLogica::concluido,
                     [] { qWarning("despacho dado como concluído"); });

    QSocketNotifier pedidoDeFechar(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&pedidoDeFechar, &QSocketNotifier::activated, janela, &QWindow::close);
    return app.exec();
}
