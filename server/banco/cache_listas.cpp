/*
 * Serves finished list answers from memory and keeps them in step with writes. An answer is stored
 * only while the list's version is still the one its builder read, and a write raises that
 * version. The index finds entries by list and filter, the LRU list orders them by use, and bytes_
 * is the sum of their sizes; the three change together under trava_. A change of rows takes
 * travaAlteracoes_ first and reads the rows without trava_, so serving goes on meanwhile.
 */
#include "banco/cache_listas.h"

#include "metricas/metricas.h"
#include "registro_log.h"

#include <algorithm>

namespace norvak::servidor {

void CacheListas::registrarLeitor(const std::string& lista, LeitorLinhas leitor)
{
    std::lock_guard trava(trava_);
    leitores_[lista] = std::move(leitor);
}

std::uint64_t CacheListas::versao(const std::string& lista)
{
    std::lock_guard trava(trava_);
    // Asking for a list not seen before creates its version at 0, so ativar finds it and raises it
    // even when no answer was kept yet.
    return versoes_[lista];
}

CacheListas::Texto CacheListas::buscar(const std::string& lista, const std::string& filtro)
{
    std::lock_guard trava(trava_);
    const auto achada = indice_.find({lista, filtro});
    if (!ativo_ || achada == indice_.end())
        return nullptr;
    // splice moves the entry without invalidating its iterator, so the index needs no change.
    lru_.splice(lru_.begin(), lru_, achada->second);
    Metricas::doProcesso().listaServidaDaMemoria();
    return achada->second->texto;
}

void CacheListas::guardar(const std::string& lista, const std::string& filtro, std::uint64_t versao,
                          Texto texto)
{
    std::lock_guard trava(trava_);
    // An answer built under version 4 is refused once a write has made it 5. One larger than the
    // whole bound is refused before it can push the others out.
    if (!ativo_ || !texto || texto->bytes() > limiteBytes_ || versao != versoes_[lista])
        return;
    // The answer being replaced goes first, so its bytes do not count against the new one.
    if (const auto antiga = indice_.find({lista, filtro}); antiga != indice_.end())
        remover(antiga->second);
    abrirEspaco(texto->bytes());
    bytes_ += texto->bytes();
    lru_.push_front(Entrada{lista, filtro, std::move(texto)});
    indice_[{lista, filtro}] = lru_.begin();
}

void CacheListas::mudou(const std::string& lista)
{
    std::lock_guard trava(trava_);
    ++versoes_[lista];
    // Keys sort by list and then filter, so a list's entries lie together, from the empty filter
    // on. The iterator moves on before remover erases its element.
    for (auto entrada = indice_.lower_bound({lista, std::string()});
         entrada != indice_.end() && entrada->first.first == lista;)
        remover((entrada++)->second);
}

void CacheListas::alterou(const std::string& lista, const std::vector<std::int64_t>& chaves)
{
    std::lock_guard alteracao(travaAlteracoes_);
    LeitorLinhas leitor;
    std::vector<std::string> filtros;
    {
        std::lock_guard trava(trava_);
        // Answers built from before the write are refused from here on; those kept now are put
        // right below, and those kept meanwhile were read after the write.
        ++versoes_[lista];
        if (const auto achado = leitores_.find(lista); achado != leitores_.end())
            leitor = achado->second;
        for (auto entrada = indice_.lower_bound({lista, std::string()});
             entrada != indice_.end() && entrada->first.first == lista; ++entrada)
            filtros.push_back(entrada->first.second);
    }
    if (filtros.empty())
        return;
    if (!leitor)
        return mudou(lista);

    std::vector<std::vector<ListaEmBlocos::Mudanca>> mudancas;
    try {
        for (const auto& filtro : filtros) {
            auto linhas = leitor(filtro, chaves);
            std::vector<ListaEmBlocos::Mudanca> doFiltro;
            for (const auto chave : chaves) {
                const auto lida = std::find_if(linhas.begin(), linhas.end(),
                                               [chave](const auto& linha) { return linha.chave == chave; });
                // A key the reader did not return is no longer in the filtered list. For keys 7
                // and 9 with only 9 read back, the changes are 7 with nullopt and 9 with its new
                // text.
                if (lida == linhas.end())
                    doFiltro.push_back({chave, std::nullopt});
                else
                    doFiltro.push_back({chave, std::move(lida->texto)});
            }
            mudancas.push_back(std::move(doFiltro));
        }
    } catch (const std::exception& erro) {
        logErro("lista " + lista + " descartada: linhas alteradas ilegíveis: " + erro.what());
        return mudou(lista);
    }

    // Put in place outside the lock where the answers are served; only the swap is under it.
    std::vector<Texto> antigas(filtros.size());
    {
        std::lock_guard trava(trava_);
        for (std::size_t i = 0; i < filtros.size(); ++i)
            if (const auto achada = indice_.find({lista, filtros[i]}); achada != indice_.end())
                antigas[i] = achada->second->texto;
    }
    std::vector<Texto> novas(filtros.size());
    for (std::size_t i = 0; i < filtros.size(); ++i)
        if (antigas[i])
            novas[i] = ListaEmBlocos::alterar(antigas[i], mudancas[i]);

    std::lock_guard trava(trava_);
    for (std::size_t i = 0; i < filtros.size(); ++i) {
        const auto achada = indice_.find({lista, filtros[i]});
        // Gone meanwhile, or built again from a reading after the write.
        if (achada == indice_.end() || achada->second->texto != antigas[i] || novas[i] == antigas[i])
            continue;
        Entrada& entrada = *achada->second;
        bytes_ = bytes_ - entrada.texto->bytes() + novas[i]->bytes();
        entrada.texto = std::move(novas[i]);
        Metricas::doProcesso().listaRemendada();
    }
    // Changed rows can make answers grow: with a bound of 100 and 98 kept, one going from 20 to 25
    // gives 103, and the least recently used go until the sum fits.
    if (bytes_ > limiteBytes_)
        abrirEspaco(0);
}

void CacheListas::ativar(bool ativo)
{
    std::lock_guard trava(trava_);
    ativo_ = ativo;
    for (auto& [lista, versao] : versoes_)
        ++versao;
    while (!lru_.empty())
        remover(lru_.begin());
}

std::size_t CacheListas::bytes() const
{
    std::lock_guard trava(trava_);
    return bytes_;
}

void CacheListas::abrirEspaco(std::size_t bytes)
{
    while (bytes_ + bytes > limiteBytes_ && !lru_.empty())
        remover(std::prev(lru_.end()));
}

void CacheListas::remover(Lru::iterator entrada)
{
    // The iterator comes by value because erasing from the index destroys the copy held there. The
    // entry goes last, as the index key is read from it.
    bytes_ -= entrada->texto->bytes();
    indice_.erase({entrada->lista, entrada->filtro});
    lru_.erase(entrada);
}

} // namespace norvak::servidor
