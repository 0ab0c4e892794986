#pragma once
#include "model/leitor_registro.h"
#include "model/valor_json.h"
#include "service/abandono_carga.h"
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <simdjson.h>

// Decoding answers that are JSON arrays of objects into records, in one pass of simdjson On-Demand.
// The text must be UTF-8; without simdjson's padding behind it (TextoResposta::emUtf8 gives that
// padding), it is copied once.
namespace DecodificacaoJson {
QByteArray comFolga(QByteArray utf8);
// Opens the document kept by `utf8` (which comFolga prepared) on this thread's parser, past a
// leading byte-order mark; a failure when the text cannot be indexed as JSON.
std::optional<FalhaServico> abrirDocumento(QByteArray& utf8, simdjson::ondemand::document& documento);
// abrirDocumento and its top-level array; a failure when the text is no JSON array.
std::optional<FalhaServico> abrirLista(QByteArray& utf8, simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista);
// The same over padded bytes that start with the list.
std::optional<FalhaServico> abrirLista(simdjson::padded_string_view texto,
                                       simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista);
// After the array: anything but blanks is a failure.
std::optional<FalhaServico> fecharLista(simdjson::ondemand::document& documento);
FalhaServico falhaDeDecodificacao(simdjson::error_code erro);
FalhaServico falhaDeElemento(simdjson::error_code erro, qsizetype posicao);
FalhaServico falhaDeCampo(const QString& erro, qsizetype posicao);
FalhaServico falhaAbandonada();
// A big answer read in one piece leaves the thread's parser (and window) holding buffers of its size:
// they are let go after it.
void soltarMemoriaDoLeitor();
// Nesting levels: the list, its records, the records' values.
inline constexpr int nivelValoresDoRegistro = 3;
// How many records are read between two looks at the abandonment.
inline constexpr qsizetype registrosEntreConsultas = 4096;

// Gives the pages of an answer that the reader has gone past back to the system as it goes, when the
// answer is the decoder's own (nobody else holds it): the reader never looks back, and a huge list then
// never holds its whole answer together with all the records made from it. Their bytes read as zeros
// afterwards, so the answer must not be read again after the decoding.
//
// With `lidosPorOutro`, another thread goes through the same answer at the same time (a copy of it
// being written to disk): only its first `lidosPorOutro` bytes, those that thread is done with, are
// ever given back.
class SolturaDoLido {
public:
    explicit SolturaDoLido(QByteArray& utf8, const std::atomic<qsizetype>* lidos = nullptr);
    // Gives back the whole pages before `posicao`, a position inside the answer.
    void soltarAte(const char* posicao);

private:
    const char* comeco = nullptr;   // the answer's first byte
    const char* naoSolto = nullptr; // the first byte not given back; null when nothing may be
    const std::atomic<qsizetype>* lidosPorOutro = nullptr;
};

// Windows of about this size keep the parser's index of a window and the window itself in the
// processor's cache, and the parser small: it never indexes a whole big answer.
inline constexpr qsizetype tamanhoJanelaPadrao = 256 * 1024;

// A big list answer cut into windows of whole elements, each copied to a buffer of the thread's and
// read as a list of its own: "[" + its elements + "]". A cut is made where a list's writing puts
// one: "}", blanks, ",", blanks, "{". Nothing here proves that such a place lies between two elements
// (it may be inside a text or a nested value): a window whose reading fails sends the rest of the
// answer to be read in one piece, from the window's first element on, which fails exactly as the
// whole answer does, since every window before it was valid JSON made of whole elements.
class JanelasDaLista {
public:
    JanelasDaLista(const QByteArray& utf8, qsizetype tamanhoJanela);

    // The next window, in `janela`; false when what is left is to be read in one piece (the whole
    // answer when it is small or no list).
    bool cortar(simdjson::padded_string_view& janela);
    // The window's last byte in the answer.
    const char* fimDaJanela() const { return corte; }
    // After the window was read: the next one starts at the element after it.
    void avancar();
    bool algumaLida() const { return lidas > 0; }
    // "[" + the answer from the first element not read, to its end.
    simdjson::padded_string_view resto();

private:
    const char* proximo = nullptr; // the first element not read; null when the answer is not cut
    const char* fim = nullptr;
    const char* corte = nullptr;
    const char* seguinte = nullptr;
    qsizetype tamanho = 0;
    int lidas = 0;
};
} // namespace DecodificacaoJson

namespace DecodificacaoJson {
// The fewest bytes an element holding every key of `chaves` can take ({"K":0,...}, and its comma).
constexpr qsizetype menorElementoCompleto(std::span<const std::string_view> chaves)
{
    qsizetype bytes = 2;
    for (std::string_view chave : chaves)
        bytes += qsizetype(chave.size()) + 5;
    return bytes;
}

// The elements of the list `lista` (the array of `documento`) onto the end of `registros`; a failure
// names an element by its place in the whole answer (its index in `registros`). With `soltura`, the
// document is the answer itself and its pages are given back behind the reader.
template <typename Modelo>
std::optional<FalhaServico> lerElementos(simdjson::ondemand::document& documento,
                                         simdjson::ondemand::array lista, QList<Modelo>& registros,
                                         LeitorRegistro<Modelo>& leitor, const ArenaCompartilhada& arena,
                                         const AbandonoCarga* abandono, SolturaDoLido* soltura)
{
    for (auto elemento : lista) {
        if (registros.size() % registrosEntreConsultas == 0) {
            if (abandono && abandono->abandonada())
                return falhaAbandonada();
            const char* aqui = nullptr;
            if (soltura && documento.current_location().get(aqui) == simdjson::SUCCESS)
                soltura->soltarAte(aqui);
        }
        // Used where it lies, as the fields are (see percorrerObjetoJson).
        auto objeto = elemento.get_object();
        if (auto erro = objeto.error())
            return falhaDeElemento(erro, registros.size());
        Modelo& registro = registros.emplaceBack();
        if (auto erro = leitor.ler(objeto.value_unsafe(), registro, nivelValoresDoRegistro))
            return falhaDeDecodificacao(erro);
        if (leitor.falhou())
            return falhaDeCampo(leitor.erro(), registros.size() - 1);
        registro.textos = arena;
    }
    return fecharLista(documento);
}

template <typename Modelo>
ResultadoServico<QList<Modelo>> lerRegistros(QByteArray& utf8, const AbandonoCarga* abandono,
                                             qsizetype tamanhoJanela,
                                             const std::atomic<qsizetype>* lidosPorOutro = nullptr)
{
    using Resultado = ResultadoServico<QList<Modelo>>;
    // No pass over the array to count it: room for as many complete elements as the bytes can hold
    // (the list grows past it when elements leave keys out), and for texts as long as the answer;
    // what is reserved and never written costs no memory.
    QList<Modelo> registros;
    registros.reserve(utf8.size() / menorElementoCompleto(chavesServidor<Modelo>) + 1);
    ArenaCompartilhada arena(new ArenaDeTextos);
    arena->reservar(utf8.size());
    LeitorRegistro<Modelo> leitor(*arena);
    SolturaDoLido soltura(utf8, lidosPorOutro);
    const auto lerLista = [&](auto&& texto, SolturaDoLido* solturaDoTexto) -> std::optional<FalhaServico> {
        simdjson::ondemand::document documento;
        simdjson::ondemand::array lista;
        if (auto falha = abrirLista(texto, documento, lista))
            return falha;
        return lerElementos(documento, lista, registros, leitor, arena, abandono, solturaDoTexto);
    };

    JanelasDaLista janelas(utf8, tamanhoJanela);
    simdjson::padded_string_view janela;
    while (janelas.cortar(janela)) {
        const qsizetype antes = registros.size();
        const auto falha = lerLista(janela, nullptr);
        if (!falha) {
            soltura.soltarAte(janelas.fimDaJanela());
            janelas.avancar();
            continue;
        }
        if (falha->motivo == MotivoFalha::Abandonada)
            return Resultado::comFalha(*falha);
        // A cut inside a text or a nested value, or an element that breaks a rule: the rest is read in
        // one piece, which fails (or not) exactly as the whole answer does.
        registros.resize(antes);
        break;
    }
    const auto falha = janelas.algumaLida() ? lerLista(janelas.resto(), nullptr) : lerLista(utf8, &soltura);
    if (falha)
        return Resultado::comFalha(*falha);
    // The room reserved for records and never written holds no memory: the list is not copied to a
    // tighter one. The arena's is given back in place.
    arena->ajustar();
    return Resultado::comValor(std::move(registros));
}
} // namespace DecodificacaoJson

// The records of an answer, in the order of the array; the first element that breaks its record's
// rules fails the whole answer. Runs on any thread; with `abandono`, stops early (failing with
// MotivoFalha::Abandonada) once the screen no longer wants the list.
// A list bigger than `tamanhoJanela` bytes is read in windows of about that size.
template <typename Modelo>
ResultadoServico<QList<Modelo>>
decodificarLista(QByteArray utf8, const AbandonoCarga* abandono = nullptr,
                 qsizetype tamanhoJanela = DecodificacaoJson::tamanhoJanelaPadrao)
{
    utf8 = DecodificacaoJson::comFolga(std::move(utf8));
    auto resultado = DecodificacaoJson::lerRegistros<Modelo>(utf8, abandono, tamanhoJanela);
    DecodificacaoJson::soltarMemoriaDoLeitor();
    return resultado;
}

// The same over an answer that another thread reads at the same time and that outlives the decoding
// (see SolturaDoLido): `utf8` already has simdjson's padding behind it.
template <typename Modelo>
ResultadoServico<QList<Modelo>> decodificarListaPartilhada(QByteArray& utf8,
                                                           const std::atomic<qsizetype>& lidosPorOutro,
                                                           const AbandonoCarga* abandono = nullptr)
{
    auto resultado = DecodificacaoJson::lerRegistros<Modelo>(
        utf8, abandono, DecodificacaoJson::tamanhoJanelaPadrao, &lidosPorOutro);
    DecodificacaoJson::soltarMemoriaDoLeitor();
    return resultado;
}
