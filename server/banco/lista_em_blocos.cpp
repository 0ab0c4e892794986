/*
 * Holds a list answer as bracketed, comma-separated rows cut into blocks, so that changing one row
 * rebuilds one block instead of the whole text. Construtor fills the blocks in the order rows
 * arrive, alterar makes a new list that shares the untouched blocks with the old one, and
 * montarPedacos lays out the pieces that make up the answer. Rows must arrive in ascending key
 * order, because alterar finds them by binary search. A finished list is not modified, so those
 * still holding an old one are undisturbed.
 */
#include "banco/lista_em_blocos.h"

#include <algorithm>
#include <utility>

namespace norvak::servidor {
namespace {

// Small enough that replacing a row copies a few kilobytes, large enough that a 100 000-row answer
// is a few hundred pieces.
constexpr std::size_t linhasPorBloco = 256;
// A block that rows were put into is split in two past this.
constexpr std::size_t maximoLinhasPorBloco = 2 * linhasPorBloco;

} // namespace

std::string_view ListaEmBlocos::Bloco::linha(std::size_t i) const
{
    // A row ends one character before the next one's start, leaving out the comma. For "aa,bbb"
    // with starts 0 and 3, row 0 is [0, 2) and the last row runs to the end, [3, 6).
    const std::size_t fim = i + 1 < inicios.size() ? inicios[i + 1] - 1 : texto.size();
    return std::string_view(texto).substr(inicios[i], fim - inicios[i]);
}

// The caller appends the row's text to the returned buffer before asking for another row; whatever
// is appended until then belongs to this key.
std::string& ListaEmBlocos::Construtor::novaLinha(std::int64_t chave)
{
    if (chaves_.size() == linhasPorBloco)
        fecharBloco();
    // Commas are written only within a block; montarPedacos puts those between blocks, so blocks
    // can be replaced or dropped without touching their neighbours.
    if (!chaves_.empty())
        texto_ += ',';
    chaves_.push_back(chave);
    // Taken after the comma, so the start points at the row itself. Starts are 32 bits wide, which
    // bounds a block's text to 4 GiB.
    inicios_.push_back(static_cast<std::uint32_t>(texto_.size()));
    return texto_;
}

void ListaEmBlocos::Construtor::fecharBloco()
{
    // Read before the text is moved away, to size the next buffer.
    const std::size_t tamanho = texto_.size();
    auto bloco = std::make_shared<Bloco>();
    bloco->chaves = std::move(chaves_);
    bloco->inicios = std::move(inicios_);
    bloco->texto = std::move(texto_);
    lista_->blocos_.push_back(std::move(bloco));
    // A moved-from container has unspecified contents, so each is cleared before being filled
    // again.
    chaves_.clear();
    inicios_.clear();
    texto_.clear();
    chaves_.reserve(linhasPorBloco);
    inicios_.reserve(linhasPorBloco);
    texto_.reserve(tamanho + tamanho / 8); // the next block is about as large
}

std::shared_ptr<const ListaEmBlocos> ListaEmBlocos::Construtor::terminar()
{
    if (!chaves_.empty())
        fecharBloco();
    lista_->montarPedacos();
    // A fresh list takes the place of the finished one, so the builder can start another without
    // touching what it handed out. With no rows there are no blocks and the answer is "[]".
    return std::exchange(lista_, std::make_shared<ListaEmBlocos>());
}

// Joins the rows of [inicio, fim). The range must not be empty, since blocoDe reads the first key
// of each block.
std::shared_ptr<const ListaEmBlocos::Bloco> ListaEmBlocos::montarBloco(const Linhas& linhas,
                                                                       std::size_t inicio, std::size_t fim)
{
    auto bloco = std::make_shared<Bloco>();
    std::size_t tamanho = 0;
    for (std::size_t i = inicio; i < fim; ++i)
        tamanho += linhas[i].second.size() + 1;
    bloco->texto.reserve(tamanho);
    for (std::size_t i = inicio; i < fim; ++i) {
        if (i > inicio)
            bloco->texto += ',';
        bloco->chaves.push_back(linhas[i].first);
        bloco->inicios.push_back(static_cast<std::uint32_t>(bloco->texto.size()));
        bloco->texto += linhas[i].second;
    }
    return bloco;
}

// Gives the block that holds the key or would take it. With blocks starting at 10, 50 and 90, key
// 60 gives block 1, and key 5, before them all, gives block 0. There must be at least one block.
std::size_t ListaEmBlocos::blocoDe(std::int64_t chave) const
{
    const auto depois =
        std::upper_bound(blocos_.begin(), blocos_.end(), chave,
                         [](std::int64_t c, const auto& bloco) { return c < bloco->chaves.front(); });
    return depois == blocos_.begin() ? 0 : static_cast<std::size_t>(depois - blocos_.begin()) - 1;
}

std::shared_ptr<const ListaEmBlocos> ListaEmBlocos::alterar(const std::shared_ptr<const ListaEmBlocos>& lista,
                                                            const std::vector<Mudanca>& mudancas)
{
    auto nova = std::make_shared<ListaEmBlocos>();
    // Copies the pointers, not the blocks; a changed block is replaced in nova, never edited in
    // place.
    nova->blocos_ = lista->blocos_;
    bool mudou = false;
    for (const auto& mudanca : mudancas) {
        // Checked for each change, because an earlier removal may have emptied the list.
        if (nova->blocos_.empty()) {
            if (mudanca.texto) {
                nova->blocos_.push_back(montarBloco({{mudanca.chave, *mudanca.texto}}, 0, 1));
                mudou = true;
            }
            continue;
        }
        const std::size_t b = nova->blocoDe(mudanca.chave);
        const Bloco& bloco = *nova->blocos_[b];
        const auto posicao = std::lower_bound(bloco.chaves.begin(), bloco.chaves.end(), mudanca.chave);
        const auto i = static_cast<std::size_t>(posicao - bloco.chaves.begin());
        const bool existe = posicao != bloco.chaves.end() && *posicao == mudanca.chave;
        // Nothing to do when the row already has this text, or when the row to remove is not
        // there. If that holds for each change, the same pointer is returned, which CacheListas
        // takes as unchanged.
        if (existe ? mudanca.texto && bloco.linha(i) == *mudanca.texto : !mudanca.texto)
            continue;
        Linhas linhas;
        linhas.reserve(bloco.chaves.size() + 1);
        for (std::size_t j = 0; j < bloco.chaves.size(); ++j)
            linhas.emplace_back(bloco.chaves[j], bloco.linha(j));
        const auto onde = linhas.begin() + static_cast<std::ptrdiff_t>(i);
        if (existe && mudanca.texto)
            onde->second = *mudanca.texto;
        else if (existe)
            linhas.erase(onde);
        else
            linhas.emplace(onde, mudanca.chave, *mudanca.texto);
        mudou = true;
        const auto posicaoBloco = nova->blocos_.begin() + static_cast<std::ptrdiff_t>(b);
        // An empty block would break blocoDe and leave two commas in a row in the answer.
        if (linhas.empty()) {
            nova->blocos_.erase(posicaoBloco);
        } else if (linhas.size() > maximoLinhasPorBloco) {
            // 513 rows split into 256 and 257. The upper half takes the old block's place and the
            // lower half goes in before it, keeping the keys ascending.
            const std::size_t meio = linhas.size() / 2;
            *posicaoBloco = montarBloco(linhas, meio, linhas.size());
            nova->blocos_.insert(posicaoBloco, montarBloco(linhas, 0, meio));
        } else {
            *posicaoBloco = montarBloco(linhas, 0, linhas.size());
        }
    }
    if (!mudou)
        return lista;
    nova->montarPedacos();
    return nova;
}

void ListaEmBlocos::montarPedacos()
{
    pedacos_.clear();
    // Three blocks need 7 pieces: three texts, two commas and two brackets. No blocks need 2.
    pedacos_.reserve(2 * blocos_.size() + 2);
    pedacos_.emplace_back("[");
    for (std::size_t b = 0; b < blocos_.size(); ++b) {
        if (b > 0)
            pedacos_.emplace_back(",");
        pedacos_.emplace_back(blocos_[b]->texto);
    }
    pedacos_.emplace_back("]");
    // The exact length of the joined answer, which texto reserves and the cache counts against its
    // bound; keys and row starts are not included.
    bytes_ = 0;
    for (const auto pedaco : pedacos_)
        bytes_ += pedaco.size();
}

std::string ListaEmBlocos::texto() const
{
    std::string texto;
    texto.reserve(bytes_);
    for (const auto pedaco : pedacos_)
        texto += pedaco;
    return texto;
}

} // namespace norvak::servidor
