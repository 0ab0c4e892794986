#include "service/requisicao_sem_connection.h"

#include "infra/categorias_log.h"
#include "infra/pasta_modulos.h"
#include "service/envio_sem_connection.h"
#include "service/leitura_json.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {
using Resultado = ResultadoServico<RespostaHttp>;

// The module's function, loaded the first time a request needs it.
EnvioSemConnection::Funcao funcaoDoModulo()
{
    static const EnvioSemConnection::Funcao funcao =
        carregarModuloSemConnection(QCoreApplication::applicationDirPath());
    return funcao;
}

Resultado enviarBloqueando(const PedidoHttp& pedido)
{
    const auto enviar = funcaoDoModulo();
    if (!enviar)
        return Resultado::comFalha(MotivoFalha::SemConexao, u"módulo de envio ausente"_qs);
    const QUrl& url = pedido.url;
    EnvioSemConnection::Pedido envio;
    envio.host = url.host(QUrl::FullyEncoded).toStdString();
    envio.porta = url.port(80);
    envio.metodo = pedido.metodo.toStdString();
    envio.caminho =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment).toStdString();
    for (const auto& [nome, valor] : pedido.cabecalhos)
        envio.cabecalhos.emplace_back(nome.toStdString(), valor.toStdString());
    envio.corpo = pedido.corpo.toStdString();
    if (pedido.limite)
        envio.limite = std::chrono::duration_cast<std::chrono::seconds>(*pedido.limite);
    envio.maiorCorpo = static_cast<std::size_t>(pedido.maiorCorpo);

    EnvioSemConnection::Resposta resposta;
    enviar(envio, resposta);
    using Falha = EnvioSemConnection::Resposta::Falha;
    switch (resposta.falha) {
    case Falha::Nenhuma:
        break;
    case Falha::RespostaGrande:
        return Resultado::comFalha(MotivoFalha::RespostaGrande,
                                   u"resposta maior que %1 bytes"_qs.arg(pedido.maiorCorpo));
    case Falha::TempoEsgotado:
    case Falha::SemConexao:
        return Resultado::comFalha(
            {resposta.falha == Falha::TempoEsgotado ? MotivoFalha::TempoEsgotado : MotivoFalha::SemConexao,
             u"falha de conexão (%1)"_qs.arg(QString::fromStdString(resposta.erro)), resposta.semConectar});
    }
    RespostaHttp http;
    http.status = resposta.status;
    if (resposta.tipoConteudo)
        http.tipoConteudo = QByteArray::fromStdString(*resposta.tipoConteudo);
    http.tenteDepois = resposta.tenteDepois;
    http.corpo = LeituraJson::comFolga(QByteArray::fromStdString(resposta.corpo));
    return Resultado::comValor(std::move(http));
}

// The workers of these requests. Qt's global pool is waited for when the application object goes,
// so a request still waiting for its server would hold the closing program until its limit; this
// pool is never destroyed (deliberately leaked), and a request pending at exit is simply abandoned.
QThreadPool& trabalhadoresSemEspera()
{
    static QThreadPool* const grupo = new QThreadPool;
    return *grupo;
}
} // namespace

EnvioSemConnection::Funcao carregarModuloSemConnection(const QString& pastaPrograma)
{
    // A library loaded through QLibrary stays loaded when the QLibrary object goes.
    QLibrary modulo(PastaModulos::doPrograma(pastaPrograma) + u'/' +
                    QLatin1String(EnvioSemConnection::arquivoModulo));
    const auto funcao =
        reinterpret_cast<EnvioSemConnection::Funcao>(modulo.resolve(EnvioSemConnection::nomeFuncao));
    if (!funcao)
        qCCritical(logService) << "módulo de envio sem Connection não carregado:" << modulo.errorString();
    return funcao;
}

QCoro::Task<ResultadoServico<RespostaHttp>> enviarSemConnection(PedidoHttp pedido)
{
    if (!pedido.url.isValid() || pedido.url.scheme() != u"http")
        co_return Resultado::comFalha(MotivoFalha::UrlInvalida, u"URL inválida"_qs);
    // The worker owns its copy of the request; the answer comes back here through the future.
    QFuture<Resultado> envio = QtConcurrent::run(
        &trabalhadoresSemEspera(), [pedido = std::move(pedido)] { return enviarBloqueando(pedido); });
    co_return co_await envio;
}
