#include "service/leitura_json.h"

#include <QByteArrayView>
#include <cstring>
#include <string_view>

namespace LeituraJson {
namespace {
simdjson::ondemand::parser& leitor()
{
    // Answers are read on the GUI thread and on worker threads; each thread's parser keeps its
    // buffers between answers.
    static thread_local simdjson::ondemand::parser parser;
    return parser;
}

// Answers up to this size leave their buffers in the parser for the next one.
constexpr qsizetype maiorRespostaComBuffersGuardados = 8 * 1024 * 1024;

constexpr std::string_view marcaDeOrdem = "\xEF\xBB\xBF"; // U+FEFF in UTF-8

// Allocated bytes behind the text, which simdjson may read (data_ptr() does not copy).
qsizetype folgaAoFim(QByteArray& bytes)
{
    return bytes.data_ptr().freeSpaceAtEnd();
}
} // namespace

QByteArray comFolga(QByteArray utf8)
{
    const auto folga = qsizetype(simdjson::SIMDJSON_PADDING);
    if (folgaAoFim(utf8) < folga)
        utf8.reserve(utf8.size() + folga);
    // simdjson reads the padding without using it; zeros keep memory checkers quiet. Only a
    // buffer of our own is written to.
    if (utf8.isDetached())
        std::memset(utf8.data() + utf8.size(), 0, size_t(folga));
    return utf8;
}

FalhaServico falhaDeLeitura(simdjson::error_code erro)
{
    return {MotivoFalha::JsonInvalido,
            u"JSON inválido: %1"_qs.arg(QLatin1StringView(simdjson::error_message(erro)))};
}

FalhaServico falhaDeElemento(simdjson::error_code erro, qsizetype posicao)
{
    if (erro != simdjson::INCORRECT_TYPE)
        return falhaDeLeitura(erro);
    return {MotivoFalha::FormatoInesperado, u"elemento %1 da lista não é um objeto"_qs.arg(posicao)};
}

FalhaServico falhaDeCampo(const QString& erro, qsizetype posicao)
{
    return {MotivoFalha::CampoInvalido, u"elemento %1, %2"_qs.arg(posicao).arg(erro)};
}

FalhaServico falhaAbandonada()
{
    return {MotivoFalha::Abandonada, u"leitura abandonada: a tela não quer mais a lista"_qs};
}

void soltarMemoriaDoLeitor(qsizetype tamanhoLido)
{
    if (tamanhoLido > maiorRespostaComBuffersGuardados)
        leitor() = simdjson::ondemand::parser{};
}

std::optional<FalhaServico> abrirDocumento(QByteArray& utf8, simdjson::ondemand::document& documento)
{
    // JSON lets a reader skip a byte-order mark before the text; some servers write one.
    const qsizetype inicio = QByteArrayView(utf8).startsWith(QByteArrayView(marcaDeOrdem)) ? 3 : 0;
    const simdjson::padded_string_view texto(utf8.constData() + inicio, size_t(utf8.size() - inicio),
                                             size_t(utf8.size() - inicio + folgaAoFim(utf8)));
    if (auto erro = leitor().iterate(texto).get(documento))
        return falhaDeLeitura(erro);
    return std::nullopt;
}

std::optional<FalhaServico> abrirLista(QByteArray& utf8, simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista)
{
    if (auto falha = abrirDocumento(utf8, documento))
        return falha;
    simdjson::ondemand::json_type tipo;
    if (auto erro = documento.type().get(tipo))
        return falhaDeLeitura(erro);
    if (tipo != simdjson::ondemand::json_type::array)
        return FalhaServico{MotivoFalha::FormatoInesperado, u"a resposta não é uma lista"_qs};
    if (auto erro = documento.get_array().get(lista))
        return falhaDeLeitura(erro);
    return std::nullopt;
}

std::optional<FalhaServico> fecharLista(simdjson::ondemand::document& documento)
{
    // Past the last token there is no location left.
    if (documento.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return falhaDeLeitura(simdjson::TRAILING_CONTENT);
    return std::nullopt;
}
} // namespace LeituraJson
