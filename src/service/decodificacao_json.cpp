#include "service/decodificacao_json.h"

#include "infra/categorias_log.h"

#include <QByteArrayView>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace DecodificacaoJson {
namespace {
// Answers are read on the GUI thread and on worker threads; each thread's parser and window keep
// their buffers between answers.
thread_local simdjson::ondemand::parser parserDaThread;
thread_local QByteArray janelaDaThread;

simdjson::ondemand::parser& leitor()
{
    return parserDaThread;
}

// A parser or window up to this size keeps its buffers for the next answer.
constexpr qsizetype maiorBufferGuardado = 8 * 1024 * 1024;

// Smaller answers are not worth the calls that give their pages back.
constexpr qsizetype menorRespostaSoltaAoLer = 4 * 1024 * 1024;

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

FalhaServico falhaDeDecodificacao(simdjson::error_code erro)
{
    return {MotivoFalha::JsonInvalido,
            u"JSON inválido: %1"_qs.arg(QLatin1StringView(simdjson::error_message(erro)))};
}

FalhaServico falhaDeElemento(simdjson::error_code erro, qsizetype posicao)
{
    if (erro != simdjson::INCORRECT_TYPE)
        return falhaDeDecodificacao(erro);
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

void soltarMemoriaDoLeitor()
{
    if (qsizetype(leitor().capacity()) > maiorBufferGuardado)
        leitor() = simdjson::ondemand::parser{};
    if (janelaDaThread.capacity() > maiorBufferGuardado)
        janelaDaThread = QByteArray();
}

std::optional<FalhaServico> abrirDocumento(QByteArray& utf8, simdjson::ondemand::document& documento)
{
    // JSON lets a reader skip a byte-order mark before the text; some servers write one.
    const qsizetype inicio = QByteArrayView(utf8).startsWith(QByteArrayView(marcaDeOrdem)) ? 3 : 0;
    const simdjson::padded_string_view texto(utf8.constData() + inicio, size_t(utf8.size() - inicio),
                                             size_t(utf8.size() - inicio + folgaAoFim(utf8)));
    if (auto erro = leitor().iterate(texto).get(documento))
        return falhaDeDecodificacao(erro);
    return std::nullopt;
}

namespace {
std::optional<FalhaServico> listaDoDocumento(simdjson::ondemand::document& documento,
                                             simdjson::ondemand::array& lista)
{
    simdjson::ondemand::json_type tipo;
    if (auto erro = documento.type().get(tipo))
        return falhaDeDecodificacao(erro);
    if (tipo != simdjson::ondemand::json_type::array)
        return FalhaServico{MotivoFalha::FormatoInesperado, u"a resposta não é uma lista"_qs};
    if (auto erro = documento.get_array().get(lista))
        return falhaDeDecodificacao(erro);
    return std::nullopt;
}
} // namespace

std::optional<FalhaServico> abrirLista(QByteArray& utf8, simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista)
{
    if (auto falha = abrirDocumento(utf8, documento))
        return falha;
    return listaDoDocumento(documento, lista);
}

std::optional<FalhaServico> abrirLista(simdjson::padded_string_view texto,
                                       simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista)
{
    if (auto erro = leitor().iterate(texto).get(documento))
        return falhaDeDecodificacao(erro);
    return listaDoDocumento(documento, lista);
}

SolturaDoLido::SolturaDoLido(QByteArray& utf8, const std::atomic<qsizetype>* lidos)
    : comeco(utf8.constData()), lidosPorOutro(lidos)
{
    // A shared answer is still someone else's to read.
    if (utf8.size() >= menorRespostaSoltaAoLer && utf8.isDetached())
        naoSolto = utf8.constData();
}

void SolturaDoLido::soltarAte(const char* posicao)
{
    if (lidosPorOutro)
        posicao = std::min(posicao, comeco + lidosPorOutro->load(std::memory_order_acquire));
    if (!naoSolto || posicao <= naoSolto)
        return;
    // Whole pages only: the answer's first and last pages also hold what lies around it in the heap.
    const auto pagina = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t inicio = (std::uintptr_t(naoSolto) + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t fim = std::uintptr_t(posicao) & ~(pagina - 1);
    if (fim <= inicio)
        return;
    if (madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_DONTNEED) != 0) {
        qCWarning(logService) << "não foi possível devolver a memória já lida da resposta:"
                              << std::strerror(errno);
        naoSolto = nullptr;
        return;
    }
    naoSolto = reinterpret_cast<const char*>(fim);
}

namespace {
using ValorJsonDetalhe::brancoJson;

// The last "}" of a "}" "," "{" (blanks allowed around the comma) whose "{" lies in [inicio, limite),
// past `inicio` itself: the end of the last whole element of a window starting at `inicio`.
const char* ultimoFimDeElemento(const char* inicio, const char* limite)
{
    for (const char* abre = limite - 1; abre > inicio; --abre) {
        if (*abre != '{')
            continue;
        const char* p = abre - 1;
        while (p > inicio && brancoJson(*p))
            --p;
        if (*p != ',' || p == inicio)
            continue;
        --p;
        while (p > inicio && brancoJson(*p))
            --p;
        if (*p == '}' && p > inicio)
            return p;
    }
    return nullptr;
}

// "[" + the bytes in [inicio, ate) (+ "]" when `fechar`) in the thread's window, padded.
simdjson::padded_string_view copiarComoLista(const char* inicio, const char* ate, bool fechar)
{
    QByteArray& destino = janelaDaThread;
    const qsizetype bytes = qsizetype(ate - inicio);
    const auto folga = qsizetype(simdjson::SIMDJSON_PADDING);
    // Kept allocated between windows: resizing within the capacity does not reallocate.
    if (destino.capacity() < bytes + 2 + folga)
        destino.reserve(bytes + 2 + folga);
    destino.resize(bytes + (fechar ? 2 : 1));
    char* escrita = destino.data();
    *escrita++ = '[';
    std::memcpy(escrita, inicio, size_t(bytes));
    if (fechar)
        escrita[bytes] = ']';
    std::memset(destino.data() + destino.size(), 0, size_t(folga));
    return simdjson::padded_string_view(destino.constData(), size_t(destino.size()),
                                        size_t(destino.size() + folga));
}
} // namespace

JanelasDaLista::JanelasDaLista(const QByteArray& utf8, qsizetype tamanhoJanela) : tamanho(tamanhoJanela)
{
    if (utf8.size() <= tamanhoJanela)
        return;
    const char* p = utf8.constData();
    fim = p + utf8.size();
    if (QByteArrayView(utf8).startsWith(QByteArrayView(marcaDeOrdem)))
        p += marcaDeOrdem.size();
    while (p < fim && brancoJson(*p))
        ++p;
    if (p == fim || *p != '[')
        return; // no list: read whole, which tells so
    ++p;
    while (p < fim && brancoJson(*p))
        ++p;
    proximo = p;
}

bool JanelasDaLista::cortar(simdjson::padded_string_view& janela)
{
    if (!proximo || fim - proximo <= tamanho)
        return false;
    corte = ultimoFimDeElemento(proximo, proximo + tamanho);
    if (!corte)
        return false; // an element bigger than a window
    seguinte = corte + 1;
    while (*seguinte != '{')
        ++seguinte;
    janela = copiarComoLista(proximo, corte + 1, true);
    return true;
}

void JanelasDaLista::avancar()
{
    proximo = seguinte;
    ++lidas;
}

simdjson::padded_string_view JanelasDaLista::resto()
{
    return copiarComoLista(proximo, fim, false);
}

std::optional<FalhaServico> fecharLista(simdjson::ondemand::document& documento)
{
    // Past the last token there is no location left.
    if (documento.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return falhaDeDecodificacao(simdjson::TRAILING_CONTENT);
    return std::nullopt;
}
} // namespace DecodificacaoJson
