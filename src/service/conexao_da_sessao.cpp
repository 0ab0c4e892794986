/*
 * Serves QML one process-wide object that looks the session's connection up anew at every read and
 * signals when it has changed.
 */
#include "service/conexao_da_sessao.h"

#include "service/conexao_servidor.h"

#include <QJSEngine>

ConexaoDaSessao* ConexaoDaSessao::instancia()
{
    static ConexaoDaSessao* unica = new ConexaoDaSessao;
    return unica;
}

ConexaoDaSessao* ConexaoDaSessao::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would take ownership and could delete the object behind the
    // static pointer.
    QJSEngine::setObjectOwnership(instancia(), QJSEngine::CppOwnership);
    return instancia();
}

ConexaoServidor* ConexaoDaSessao::atual()
{
    return ConexaoServidor::daSessao().get();
}

void ConexaoDaSessao::avisarMudanca()
{
    emit instancia()->atualChanged();
}
