#pragma once
#include "model/registro_da_lista.h"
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
    // what is reserved and never written costs no memory, and what is left is given back at the end.
    QList<Modelo> registros;
    registros.reserve(utf8.size() / menorElementoCompleto(chaves) + 1);
    ArenaCompartilhada arena(new ArenaDeTextos);
    arena->reservar(utf8.size());
    std::array<ValorJson, chaves.size()> valores;
    for (auto elemento : lista) {
        if (abandono && registros.size() % registrosEntreConsultas == 0 && abandono->abandonada())
            return Resultado::comFalha(falhaAbandonada());
        simdjson::ondemand::object objeto;
        if (auto erro = elemento.get_object().get(objeto))
            return Resultado::comFalha(falhaDeElemento(erro, registros.size()));
        valores.fill(ValorJson{});
        if (auto erro = lerObjetoJson(objeto, chaves, valores, nivelValoresDoRegistro))
            return Resultado::comFalha(falhaDeLeitura(erro));
        LeitorCampos leitor(valores, chaves, *arena);
        Modelo& registro = registros.emplaceBack(lerRegistro<Modelo>(leitor));
        if (leitor.erro())
            return Resultado::comFalha(falhaDeCampo(*leitor.erro(), registros.size() - 1));
        registro.textos = arena;
    }
    if (auto falha = fecharLista(documento))
        return Resultado::comFalha(*falha);
    registros.squeeze();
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
