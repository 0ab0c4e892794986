// Decoding a 100 000-element stock answer (~15 MB) into EstoqueModel records, against the floor:
// a bare simdjson On-Demand pass over the same bytes that only touches every value.
// Prints the ratio of the two; what writing records of this size and keeping their texts in an arena
// cost on their own, the least that such a decoder could cost; and the heap bytes held per record.
#include "gerador_estoque.h"

#include "model/arena_de_textos.h"
#include "model/estoque_model.h"
#include "service/decodificacao_json.h"
#include "service/service_base.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <malloc.h>
#include <map>
#include <simdjson.h>

namespace {
constexpr int quantidade = 100000;

const QByteArray& resposta()
{
    // Padded once, as the service reads the body straight into a padded buffer.
    static const QByteArray bytes = DecodificacaoJson::comFolga(gerarRespostaEstoque(quantidade));
    return bytes;
}

using namespace simdjson;

// The answer as a document of `parser`, opened straight over its padded bytes.
ondemand::document abrirResposta(ondemand::parser& parser)
{
    const QByteArray& bytes = resposta();
    return parser
        .iterate(padded_string_view(bytes.constData(), size_t(bytes.size()), size_t(bytes.capacity())))
        .value_unsafe();
}

void tocar(ondemand::value valor, uint64_t& soma);

void tocarObjeto(ondemand::object objeto, uint64_t& soma)
{
    for (auto campo : objeto) {
        soma += uint8_t(campo.key().value_unsafe().raw()[0]);
        tocar(campo.value(), soma);
    }
}

void tocar(ondemand::value valor, uint64_t& soma)
{
    switch (valor.type().value_unsafe()) {
    case ondemand::json_type::number:
        if (valor.get_number_type().value_unsafe() == ondemand::number_type::signed_integer)
            soma += uint64_t(valor.get_int64().value_unsafe());
        else
            soma += uint64_t(valor.get_double().value_unsafe());
        break;
    case ondemand::json_type::string:
        soma += valor.get_string().value_unsafe().size();
        break;
    case ondemand::json_type::boolean:
        soma += valor.get_bool().value_unsafe();
        break;
    case ondemand::json_type::null:
        soma += valor.is_null().value_unsafe();
        break;
    case ondemand::json_type::object:
        tocarObjeto(valor.get_object().value_unsafe(), soma);
        break;
    case ondemand::json_type::array:
        for (auto item : valor.get_array().value_unsafe())
            tocar(item.value_unsafe(), soma);
        break;
    }
}

// The floor's pass: every value of every element touched once.
uint64_t percorrerPiso(ondemand::parser& parser)
{
    uint64_t soma = 0;
    auto documento = abrirResposta(parser);
    for (auto elemento : documento.get_array().value_unsafe())
        tocarObjeto(elemento.get_object().value_unsafe(), soma);
    return soma;
}

void BM_Piso(benchmark::State& estado)
{
    const QByteArray& bytes = resposta();
    ondemand::parser parser;
    for (auto _ : estado)
        benchmark::DoNotOptimize(percorrerPiso(parser));
    estado.SetBytesProcessed(int64_t(estado.iterations()) * bytes.size());
}

// What writing the records alone adds to the floor: the floor's pass, with each element's values
// stored into a record of EstoqueModel's size, in the order they come. No key is matched, no reading
// rule applied, no text converted or counted by reference: no decoder into records of this size can
// be faster, whatever it does with its texts.
struct RegistroBruto {
    std::array<uint64_t, 4> numeros;
    // Where each text lies, in 32 bits and its size in 32 more, as a record's text positions take.
    std::array<std::pair<uint32_t, uint32_t>, 3> textos;
    void guardarTexto(size_t qual, std::string_view texto)
    {
        textos[qual % 3] = {uint32_t(reinterpret_cast<uintptr_t>(texto.data())), uint32_t(texto.size())};
    }
    std::array<std::byte, sizeof(EstoqueModel) - sizeof(numeros) - sizeof(textos)> resto;
};
static_assert(sizeof(RegistroBruto) == sizeof(EstoqueModel));

void escreverObjeto(ondemand::object objeto, RegistroBruto& registro)
{
    size_t numero = 0;
    size_t texto = 0;
    for (auto campo : objeto) {
        ondemand::value valor = campo.value();
        switch (valor.type().value_unsafe()) {
        case ondemand::json_type::number:
            if (valor.get_number_type().value_unsafe() == ondemand::number_type::signed_integer)
                registro.numeros[numero++ % 4] = uint64_t(valor.get_int64().value_unsafe());
            else
                registro.numeros[numero++ % 4] = std::bit_cast<uint64_t>(valor.get_double().value_unsafe());
            break;
        case ondemand::json_type::string:
            registro.guardarTexto(texto++, valor.get_string().value_unsafe());
            break;
        case ondemand::json_type::null:
            registro.guardarTexto(texto++, valor.is_null().value_unsafe() ? "" : "?");
            break;
        default: {
            uint64_t soma = 0;
            tocar(valor, soma);
            registro.numeros[0] = soma;
        }
        }
    }
}

void BM_SoEscreverRegistros(benchmark::State& estado)
{
    const QByteArray& bytes = resposta();
    ondemand::parser parser;
    for (auto _ : estado) {
        auto documento = abrirResposta(parser);
        // The count is known beforehand here; a decoder has to find it.
        std::vector<RegistroBruto> registros;
        registros.reserve(quantidade);
        for (auto elemento : documento.get_array().value_unsafe())
            escreverObjeto(elemento.get_object().value_unsafe(), registros.emplace_back());
        benchmark::DoNotOptimize(registros.data());
        estado.PauseTiming();
        registros = {};
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * bytes.size());
}

// What the texts alone cost: the answer's texts (about 280 000, a third of them with accents or
// symbols), already unescaped, kept in an arena as the decoder does it.
void BM_SoGuardarTextos(benchmark::State& estado)
{
    std::string juntos;
    std::vector<std::pair<size_t, size_t>> posicoes;
    {
        ondemand::parser parser;
        auto documento = abrirResposta(parser);
        for (auto elemento : documento.get_array().value_unsafe())
            for (auto campo : elemento.get_object().value_unsafe()) {
                ondemand::value valor = campo.value();
                if (valor.type().value_unsafe() == ondemand::json_type::string) {
                    const std::string_view lido = valor.get_string().value_unsafe();
                    posicoes.emplace_back(juntos.size(), lido.size());
                    juntos += lido;
                }
            }
    }
    for (auto _ : estado) {
        std::vector<TextoNaArena> textos;
        textos.reserve(posicoes.size());
        ArenaDeTextos arena;
        arena.reservar(resposta().size());
        for (const auto& [inicio, tamanho] : posicoes)
            textos.push_back(arena.guardar(std::string_view(juntos).substr(inicio, tamanho)));
        benchmark::DoNotOptimize(textos.data());
        estado.PauseTiming();
        textos = {};
        estado.ResumeTiming();
    }
    estado.counters["textos"] = double(posicoes.size());
}

void BM_DecodificarEstoque(benchmark::State& estado)
{
    const QByteArray& bytes = resposta();
    for (auto _ : estado) {
        auto registros = decodificarLista<EstoqueModel>(bytes);
        if (!registros.temValor())
            estado.SkipWithError("a resposta gerada não foi lida");
        benchmark::DoNotOptimize(registros);
        // Freeing the list is not part of reading it.
        estado.PauseTiming();
        registros = ResultadoServico<QList<EstoqueModel>>::recusado();
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * bytes.size());
    estado.SetItemsProcessed(int64_t(estado.iterations()) * quantidade);
}

// The floor and the decoder in turns, each pass timed on its own: on a shared machine whose speed
// drifts from one second to the next, each pair meets the same moment. Gives the median over the
// pairs of the decoder's time over the floor's.
void BM_DecodificarSobrePiso(benchmark::State& estado)
{
    const QByteArray& bytes = resposta();
    ondemand::parser parser;
    std::vector<double> razoes;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(percorrerPiso(parser));
        const auto meio = std::chrono::steady_clock::now();
        auto registros = decodificarLista<EstoqueModel>(bytes);
        const auto fim = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(registros);
        razoes.push_back(std::chrono::duration<double>(fim - meio) /
                         std::chrono::duration<double>(meio - inicio));
        estado.PauseTiming();
        registros = ResultadoServico<QList<EstoqueModel>>::recusado();
        estado.ResumeTiming();
    }
    auto mediana = razoes.begin() + std::ptrdiff_t(razoes.size() / 2);
    std::nth_element(razoes.begin(), mediana, razoes.end());
    estado.counters["decodificar_sobre_piso_mediana"] = *mediana;
}

// The whole road of an accepted answer: status and content type, UTF-8 check, records.
void BM_RespostaAteRegistros(benchmark::State& estado)
{
    RespostaHttp http{200, "application/json; charset=utf-8", resposta()};
    const auto recebida = ResultadoServico<RespostaHttp>::comValor(http);
    for (auto _ : estado) {
        auto texto = ServiceBase::avaliarResposta(recebida);
        auto registros = decodificarLista<EstoqueModel>(std::move(texto).valor());
        benchmark::DoNotOptimize(registros);
        estado.PauseTiming();
        registros = ResultadoServico<QList<EstoqueModel>>::recusado();
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * http.corpo.size());
}

void BM_MemoriaPorRegistro(benchmark::State& estado)
{
    const QByteArray& bytes = resposta();
    for (auto _ : estado) {
        // Small blocks (uordblks) and the big ones malloc maps apart (hblkhd).
        const auto emUso = [] {
            const auto info = mallinfo2();
            return info.uordblks + info.hblkhd;
        };
        const size_t antes = emUso();
        auto registros = decodificarLista<EstoqueModel>(bytes);
        const size_t depois = emUso();
        estado.counters["bytes_por_registro"] = double(depois - antes) / double(registros.valor().size());
        estado.counters["sizeof_EstoqueModel"] = double(sizeof(EstoqueModel));
        estado.counters["bytes_json_por_registro"] = double(bytes.size()) / double(quantidade);
    }
}

// Keeps each benchmark's CPU time per iteration (steadier than wall time on a shared machine; it
// includes the kernel's time for page faults), to print the ratio at the end.
class Relator : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tempos;
    void ReportRuns(const std::vector<Run>& execucoes) override
    {
        for (const auto& execucao : execucoes)
            if (execucao.run_type == Run::RT_Iteration)
                tempos[execucao.run_name.function_name] = execucao.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(execucoes);
    }
};
} // namespace

BENCHMARK(BM_Piso)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SoEscreverRegistros)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SoGuardarTextos)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodificarEstoque)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodificarSobrePiso)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(BM_RespostaAteRegistros)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MemoriaPorRegistro)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const auto& t = relator.tempos;
    if (t.count("BM_Piso") && t.count("BM_DecodificarEstoque") && t.count("BM_RespostaAteRegistros")) {
        std::printf("Decodificação em EstoqueModel: %.2f × o piso do simdjson (meta: até 1,5)\n",
                    t.at("BM_DecodificarEstoque") / t.at("BM_Piso"));
        std::printf("Da resposta aceita aos registros: %.2f × o piso\n",
                    t.at("BM_RespostaAteRegistros") / t.at("BM_Piso"));
    }
    // The least a decoder into these records can cost: writing them, plus keeping their texts.
    if (t.count("BM_Piso") && t.count("BM_SoEscreverRegistros") && t.count("BM_SoGuardarTextos")) {
        const double piso = t.at("BM_Piso");
        std::printf(
            "Só escrever registros do tamanho de EstoqueModel: %.2f × o piso; só guardar os textos: %.2f × o "
            "piso; as duas coisas: %.2f × o piso\n",
            t.at("BM_SoEscreverRegistros") / piso, t.at("BM_SoGuardarTextos") / piso,
            (t.at("BM_SoEscreverRegistros") + t.at("BM_SoGuardarTextos")) / piso);
    }
    benchmark::Shutdown();
    return 0;
}
