#include "banco/cache_listas.h"

namespace norvak::servidor {

std::uint64_t CacheListas::versao(const std::string& lista)
{
    std::lock_guard trava(trava_);
    return versoes_[lista];
}

CacheListas::Texto CacheListas::buscar(const std::string& lista, const std::string& filtro)
{
    std::lock_guard trava(trava_);
    const auto achada = indice_.find({lista, filtro});
    if (!ativo_ || achada == indice_.end())
        return nullptr;
    if (achada->second->versao != versoes_[lista]) {
        remover(achada->second);
        return nullptr;
    }
    lru_.splice(lru_.begin(), lru_, achada->second);
    return achada->second->texto;
}

void CacheListas::guardar(const std::string& lista, const std::string& filtro, std::uint64_t versao,
                          Texto texto)
{
    std::lock_guard trava(trava_);
    if (!ativo_ || !texto || texto->size() > limiteBytes_ || versao != versoes_[lista])
        return;
    if (const auto antiga = indice_.find({lista, filtro}); antiga != indice_.end())
        remover(antiga->second);
    while (bytes_ + texto->size() > limiteBytes_ && !lru_.empty())
        remover(std::prev(lru_.end()));
    bytes_ += texto->size();
    lru_.push_front(Entrada{lista, filtro, versao, std::move(texto)});
    indice_[{lista, filtro}] = lru_.begin();
}

void CacheListas::mudou(const std::string& lista)
{
    std::lock_guard trava(trava_);
    ++versoes_[lista];
    for (auto entrada = indice_.lower_bound({lista, std::string()});
         entrada != indice_.end() && entrada->first.first == lista;)
        remover((entrada++)->second);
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

void CacheListas::remover(Lru::iterator entrada)
{
    bytes_ -= entrada->texto->size();
    indice_.erase({entrada->lista, entrada->filtro});
    lru_.erase(entrada);
}

} // namespace norvak::servidor
