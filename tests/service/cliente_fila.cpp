// A client process for tst_fila_apos_queda: keeps N stock postings in the outbox of the folder it is
// given, through the outbox as a form keeps them, and then sends them to the reference server with the
// session it is given (NORVAK_TESTE_SESSAO), until the test kills it with SIGKILL.
//     cliente_fila <pasta> <porta> <codigo do usuário> <material> <n>
// Prints "guardados" once all N are kept.
#include "apoio/entrada_guardada.h"

#include "infra/sessao.h"
#include "service/conexao_servidor.h"
#include "service/fila_lancamentos.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6)
        return 2;
    const QString pasta = args[1], porta = args[2], usuario = args[3];
    const qint64 material = args[4].toLongLong();
    const int n = args[5].toInt();
    Sessao::alterar([&](ValoresSessao& s) {
        s.ipServidor = u"127.0.0.1"_qs;
        s.portaServidor = porta;
        s.codigoUsuario = usuario;
    });
    auto conexao = ConexaoServidor::criar(false, u"127.0.0.1"_qs, porta);
    conexao->setToken(qgetenv("NORVAK_TESTE_SESSAO"));
    ConexaoServidor::abrirSessao(conexao);

    FilaLancamentos* fila = FilaLancamentos::instancia();
    if (!fila->abrir(pasta, conexao))
        return 1;
    for (int i = 1; i <= n; ++i) {
        const auto l =
            ApoioTeste::entradaGuardada(material, u"F%1"_qs.arg(i, 5, 10, QLatin1Char('0')), usuario);
        if (!fila->guardar(l))
            return 1;
    }
    std::puts("guardados");
    std::fflush(stdout);
    fila->enviarAgora();
    return app.exec();
}
