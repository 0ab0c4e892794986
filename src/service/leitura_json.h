#pragma once
#include "model/leitor_registro.h"
#include "model/valor_json.h"
#include "service/abandono_carga.h"
#include "service/resultado_servico.h"

#include <QByteArray>
#include <QList>
#include <simdjson.h>

// Reading answers that are JSON arrays of objects into records, in one pass of simdjson On-Demand.
// The text must be UTF-8; without simdjson's padding behind it (TextoResposta::emUtf8 gives that
// padding), it is copied once.
namespace LeituraJson {
QByteArray comFolga(QByteArray utf8);
// Opens the document kept by `utf8` (which comFolga prepared) on this thread's parser, past a
// leading byte-order mark; a failure when the text cannot be indexed as JSON.
std::optional<FalhaServico> abrirDocumento(QByteArray& utf8, simdjson::ondemand::document& documento);
// abrirDocumento and its top-level array; a failure when the text is no JSON array.
std::optional<FalhaServico> abrirLista(QByteArray& utf8, simdjson::ondemand::document& documento,
                                       simdjson::ondemand::array& lista);
// After the array: anything but blanks is a failure.
std::optional<FalhaServico> fecharLista(simdjson::ondemand::document& documento);
FalhaServico falhaDeLeitura(simdjson::error_code erro);
FalhaServico falhaDeElemento(simdjson::error_code erro, qsizetype posicao);
FalhaServico falhaDeCampo(const QString& erro, qsizetype posicao);
FalhaServico falhaAbandonada();
// A big answer leaves the thread's parser holding buffers of its size: they are let go after it.
void soltarMemoriaDoLeitor(qsizetype tamanhoLido);
// Nesting levels: the list, its records, the records' values.
inline constexpr int nivelValoresDoRegistro = 3;
// How many records are read between two looks at the abandonment.
inline constexpr qsizetype registrosEntreConsultas = 4096;

// Gives the pages of an answer that the reader has gone past back to the system as it goes, when the
// answer is the decoder's own (nobody else holds it): the reader never looks back, and a huge list then
// never holds its whole answer together with all the records made from it. Their bytes read as zeros
// afterwards, so the answer must not be read again after the decoding.
class SolturaDoLido {
public:
    explicit SolturaDoLido(QByteArray& utf8);
    // Gives back the whole pages before `posicao`, a position inside the answer.
    void soltarAte(const char* posicao);

private:
    const char* naoSolto = nullptr; // the first byte not given back; null when nothing may be
};
} // namespace LeituraJson

namespace LeituraJson {
// The fewest bytes an element holding every key of `chaves` can take ({"K":0,...}, and its comma).
constexpr qsizetype menorElementoCompleto(std::span<const std::string_view> chaves)
{
    qsizetype bytes = 2;
    for (std::string_view chave : chaves)
        bytes += qsizetype(chave.size()) + 5;
    return bytes;
}

template <typename Modelo>
ResultadoServico<QList<Modelo>> lerRegistros(QByteArray& utf8, const AbandonoCarga* abandono)
{
    using Resultado = ResultadoServico<QList<Modelo>>;
    constexpr auto& chaves = chavesServidor<Modelo>;
    simdjson::ondemand::document documento;
    simdjson::ondemand::array lista;
    if (auto falha = abrirLista(utf8, documento, lista))
        return Resultado::comFalha(*falha);
    // No pass over the array to count it: room for as many complete elements as the bytes can hold
    // (the list grows past it when elements leave keys out), and for texts as long as the answer;
    // what is reserved and never written costs no memory.
    QList<Modelo> registros;
    registros.reserve(utf8.size() / menorElementoCompleto(chaves) + 1);
    ArenaCompartilhada arena(new ArenaDeTextos);
    arena->reservar(utf8.size());
    LeitorRegistro<Modelo> leitor(*arena);
    SolturaDoLido soltura(utf8);
    for (auto elemento : lista) {
        if (registros.size() % registrosEntreConsultas == 0) {
            if (abandono && abandono->abandonada())
                return Resultado::comFalha(falhaAbandonada());
            const char* aqui = nullptr;
            if (documento.current_location().get(aqui) == simdjson::SUCCESS)
                soltura.soltarAte(aqui);
        }
        // Used where it lies, as the fields are (see percorrerObjetoJson).
        auto objeto = elemento.get_object();
        if (auto erro = objeto.error())
            return Resultado::comFalha(falhaDeElemento(erro, registros.size()));
        Modelo& registro = registros.emplaceBack();
        if (auto erro = leitor.ler(objeto.value_unsafe(), registro, nivelValoresDoRegistro))
            return Resultado::comFalha(falhaDeLeitura(erro));
        if (leitor.falhou())
            return Resultado::comFalha(falhaDeCampo(leitor.erro(), registros.size() - 1));
        registro.textos = arena;
    }
    if (auto falha = fecharLista(documento))
        return Resultado::comFalha(*falha);
    // The room reserved for records and never written holds no memory: the list is not copied to a
    // tighter one. The arena's is given back in place.
    arena->ajustar();
    return Resultado::comValor(std::move(registros));
}
} // namespace LeituraJson

// The records of an answer, in the order of the array; the first element that breaks its record's
// rules fails the whole answer. Runs on any thread; with `abandono`, stops early (failing with
// MotivoFalha::Abandonada) once the screen no longer wants the list.
template <typename Modelo>
ResultadoServico<QList<Modelo>> decodificarLista(QByteArray utf8, const AbandonoCarga* abandono = nullptr)
{
    utf8 = LeituraJson::comFolga(std::move(utf8));
    auto resultado = LeituraJson::lerRegistros<Modelo>(utf8, abandono);
    LeituraJson::soltarMemoriaDoLeitor(utf8.size());
    return resultado;
}
