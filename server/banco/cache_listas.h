#pragma once
// Finished list answers kept in memory per list and filter text, so that a big list nothing has
// changed is sent again without being rebuilt. A write that touches a list drops its answers; the
// oldest answers go first when the bound on memory is reached.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace norvak::servidor {

class CacheListas {
public:
    using Texto = std::shared_ptr<const std::string>;

    explicit CacheListas(std::size_t limiteBytes) : limiteBytes_(limiteBytes) {}

    // The list's version now. Read it before the list's query: an answer built from data older than
    // a write is then stored under an old version and never served.
    std::uint64_t versao(const std::string& lista);
    // The stored answer when it is of the list's current version.
    Texto buscar(const std::string& lista, const std::string& filtro);
    void guardar(const std::string& lista, const std::string& filtro, std::uint64_t versao, Texto texto);
    // After a committed write to the list, before its author is answered.
    void mudou(const std::string& lista);
    // Off while the writes of other processes could go unnoticed: nothing is kept or served, and
    // answers built before the change of state are refused.
    void ativar(bool ativo);

    std::size_t bytes() const;

private:
    struct Entrada {
        std::string lista;
        std::string filtro;
        std::uint64_t versao;
        Texto texto;
    };
    using Lru = std::list<Entrada>; // most recently used first

    void remover(Lru::iterator entrada);

    const std::size_t limiteBytes_;
    bool ativo_ = true;
    mutable std::mutex trava_;
    std::unordered_map<std::string, std::uint64_t> versoes_;
    Lru lru_;
    std::map<std::pair<std::string, std::string>, Lru::iterator> indice_;
    std::size_t bytes_ = 0;
};

} // namespace norvak::servidor
