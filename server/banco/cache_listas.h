#pragma once
// Finished list answers kept in memory per list and filter text, so that a big list is sent again
// without being rebuilt. A write that changed known rows of a list has those rows read again and
// put in place in every kept answer of the list; any other write to a list drops its answers. The
// oldest answers go first when the bound on memory is reached.
#include "banco/lista_em_blocos.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace norvak::servidor {

class CacheListas {
public:
    using Texto = std::shared_ptr<const ListaEmBlocos>;
    // The rows among the keys that the filter takes into the list now, as the list writes them.
    using LeitorLinhas = std::function<std::vector<ListaEmBlocos::Linha>(
        const std::string& filtro, const std::vector<std::int64_t>& chaves)>;

    explicit CacheListas(std::size_t limiteBytes) : limiteBytes_(limiteBytes) {}

    // How the list's rows are read again by key; a list without one is dropped at every write.
    void registrarLeitor(const std::string& lista, LeitorLinhas leitor);

    // The list's version now. Read it before the list's query: an answer built from data older than
    // a write is then stored under an old version and never served.
    std::uint64_t versao(const std::string& lista);
    Texto buscar(const std::string& lista, const std::string& filtro);
    void guardar(const std::string& lista, const std::string& filtro, std::uint64_t versao, Texto texto);
    // After a committed write to the list, before its author is answered.
    void mudou(const std::string& lista);
    // After a committed write that changed only the rows of these keys: they are read again (outside
    // any transaction) and put in place; when they cannot be read, the list is dropped.
    void alterou(const std::string& lista, const std::vector<std::int64_t>& chaves);
    // Off while the writes of other processes could go unnoticed: nothing is kept or served, and
    // answers built before the change of state are refused.
    void ativar(bool ativo);

    std::size_t bytes() const;

private:
    struct Entrada {
        std::string lista;
        std::string filtro;
        Texto texto;
    };
    using Lru = std::list<Entrada>; // most recently used first

    void remover(Lru::iterator entrada);
    void abrirEspaco(std::size_t bytes);

    const std::size_t limiteBytes_;
    bool ativo_ = true;
    mutable std::mutex trava_;
    // Held by one change of rows from its reading to its putting in place, so that a reading older
    // than another change's is never put in place after it.
    std::mutex travaAlteracoes_;
    std::unordered_map<std::string, std::uint64_t> versoes_;
    std::unordered_map<std::string, LeitorLinhas> leitores_;
    Lru lru_;
    std::map<std::pair<std::string, std::string>, Lru::iterator> indice_;
    std::size_t bytes_ = 0;
};

} // namespace norvak::servidor
