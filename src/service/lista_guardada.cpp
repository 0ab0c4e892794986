/*
 * Ties a list request to the file that may hold its last answer, and turns that file back into an
 * HTTP answer. destino settles path, URL and user from the connection; cabecalho writes the URL
 * and user into the first line, and ler compares them with the Destino it is given. ler needs no
 * connection, only that Destino, and accepts the body only after the whole header has passed.
 * Whatever it refuses ends as an absent result.
 */
#include "service/lista_guardada.h"

#include "infra/arquivo_privado.h"
#include "infra/categorias_log.h"
#include "service/conexao_servidor.h"
#include "service/decodificacao_json.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace ListaGuardada {
namespace {
// ler refuses a file with another number, so raising this drops the lists already kept.
constexpr int versao = 1;
// A header holds a URL and a user code: far less than this.
constexpr qint64 maiorCabecalho = 64 * 1024;
const QByteArray tipoConteudo = "application/json; charset=utf-8";

// "/estoque?pLista=" gives "estoque": letters and digits only, or nothing.
QString nomeDaLista(const QString& caminho)
{
    // The name becomes a file name: "/a/b?x" gives "a/b", whose slash fails the test, so no path
    // can lead out of the folder.
    const QString nome = caminho.mid(1).section(u'?', 0, 0);
    const bool simples = !nome.isEmpty() && std::all_of(nome.cbegin(), nome.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
    return simples ? nome : QString();
}

std::optional<Lida> recusar(const Destino& destino, const char* motivo)
{
    qCWarning(logService).noquote() << "lista guardada" << destino.arquivo << "não foi usada:" << motivo;
    return std::nullopt;
}
} // namespace

std::optional<Destino> destino(const QString& caminho, const ConexaoServidor& conexao)
{
    const QString nome = nomeDaLista(caminho);
    const auto endpoint = conexao.endpoint();
    const auto& usuario = conexao.usuario();
    if (nome.isEmpty() || !usuario || !endpoint.temValor())
        return std::nullopt;
    const auto pasta = conexao.pastaLocal();
    if (!pasta)
        return std::nullopt;
    const QString listas = *pasta + u"/listas"_qs;
    const QString arquivo = listas + u'/' + nome + u".lista"_qs;
    // One an older version kept open to others is closed before it is read or replaced.
    if (!ArquivoPrivado::criarPasta(listas, listas) || !ArquivoPrivado::fechar(arquivo))
        return std::nullopt;
    // The URL keeps the query and is compared whole, so a changed server address makes the kept
    // file unusable.
    return Destino{arquivo, endpoint.valor() + caminho, *usuario};
}

QByteArray cabecalho(const Destino& destino, const QDateTime& hora, qsizetype bytes)
{
    // dump() without indentation escapes line breaks inside strings, so the newline added at the
    // end is the only one, and readLine in ler stops there.
    const nlohmann::ordered_json linha{{"versao", versao},
                                       {"url", destino.url.toStdString()},
                                       {"usuario", destino.usuario.toStdString()},
                                       {"hora", hora.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                                       {"bytes", bytes}};
    return QByteArray::fromStdString(linha.dump()) + '\n';
}

std::optional<Lida> ler(const Destino& destino)
{
    QFile arquivo(destino.arquivo);
    // A list never kept is an ordinary case: a debug line, not recusar's warning.
    if (!arquivo.exists()) {
        qCDebug(logService).noquote() << "nenhuma lista guardada em" << destino.arquivo;
        return std::nullopt;
    }
    if (!arquivo.open(QIODevice::ReadOnly))
        return recusar(destino, "não abre");
    // A longer line comes back without its newline and is refused below. Afterwards the position
    // stands at the body's first byte.
    const QByteArray linha = arquivo.readLine(maiorCabecalho);
    const auto json =
        nlohmann::json::parse(linha.constData(), linha.constData() + linha.size(), nullptr, false);
    // Each key looked up with its type: a damaged line must never throw.
    const auto item = [&json](const char* chave) {
        // On text that did not parse, find() gives end(), so each item is null and the checks
        // below refuse it.
        const auto achado = json.find(chave);
        return achado == json.end() ? nlohmann::json() : *achado;
    };
    const auto texto = [&item](const char* chave) {
        const auto valor = item(chave);
        return valor.is_string() ? QString::fromStdString(valor.get<std::string>()) : QString();
    };
    const QDateTime hora = QDateTime::fromString(texto("hora"), Qt::ISODateWithMs);
    const auto bytes = item("bytes");
    // The type test must come before get(): a negative, fractional or missing size stops there.
    // The bound holds before memory is reserved.
    if (!linha.endsWith('\n') || !json.is_object() || item("versao") != versao || !hora.isValid() ||
        !bytes.is_number_unsigned() ||
        bytes.get<std::uint64_t>() > std::uint64_t(PedidoHttp::maiorCorpoLista))
        return recusar(destino, "cabeçalho danificado");
    if (texto("url") != destino.url || texto("usuario") != destino.usuario)
        return recusar(destino, "responde a outro servidor ou usuário");
    const auto tamanho = qsizetype(bytes.get<std::uint64_t>());
    // With a 120-byte header line and "bytes" 5000, the file must have exactly 5120 bytes; extra
    // bytes are refused too.
    if (arquivo.size() - arquivo.pos() != tamanho)
        return recusar(destino, "tamanho diferente do guardado (arquivo cortado?)");
    // Room for the decoder's padding from the start: the body is never copied to make it.
    QByteArray corpo;
    corpo.reserve(tamanho + qsizetype(simdjson::SIMDJSON_PADDING));
    corpo.resize(tamanho);
    if (arquivo.read(corpo.data(), corpo.size()) != corpo.size())
        return recusar(destino, "falha de leitura");
    return Lida{RespostaHttp{200, tipoConteudo, DecodificacaoJson::comFolga(std::move(corpo))}, hora};
}
} // namespace ListaGuardada
