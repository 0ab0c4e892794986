#pragma once
// A finished list answer, "[row,row,...]", kept as blocks of rows ordered by each row's key, so that
// a posting replaces the few rows it changed instead of the whole text, and the answer goes out as
// the blocks themselves, without being joined. Unchangeable once made: a change makes a new one that
// shares the blocks it did not touch, and answers being sent keep the one they started with.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvak::servidor {

class ListaEmBlocos {
public:
    struct Linha {
        std::int64_t chave;
        std::string texto; // the row's JSON object
    };
    // A row's new text, or nullopt when the row leaves the answer.
    struct Mudanca {
        std::int64_t chave;
        std::optional<std::string> texto;
    };

    // Rows in ascending key order, as the list's query gives them.
    class Construtor {
    public:
        // The text the next row is to be appended to, and its key.
        std::string& novaLinha(std::int64_t chave);
        std::shared_ptr<const ListaEmBlocos> terminar();

    private:
        void fecharBloco();
        std::vector<std::int64_t> chaves_;
        std::vector<std::uint32_t> inicios_;
        std::string texto_;
        std::shared_ptr<ListaEmBlocos> lista_ = std::make_shared<ListaEmBlocos>();
    };

    // The list with the changes made (keys in any order); the same list when nothing changed.
    static std::shared_ptr<const ListaEmBlocos> alterar(const std::shared_ptr<const ListaEmBlocos>& lista,
                                                        const std::vector<Mudanca>& mudancas);

    // The pieces of the answer in order: "[", block, ",", block, ..., "]".
    const std::vector<std::string_view>& pedacos() const { return pedacos_; }
    std::size_t bytes() const { return bytes_; }
    std::string texto() const; // the pieces joined

private:
    struct Bloco {
        std::vector<std::int64_t> chaves;
        std::vector<std::uint32_t> inicios; // where each row starts in texto; rows are joined by ','
        std::string texto;
        std::string_view linha(std::size_t i) const;
    };
    using Blocos = std::vector<std::shared_ptr<const Bloco>>;
    using Linhas = std::vector<std::pair<std::int64_t, std::string_view>>;

    static std::shared_ptr<const Bloco> montarBloco(const Linhas& linhas, std::size_t inicio,
                                                    std::size_t fim);
    // The block that holds the key, or where it would go.
    std::size_t blocoDe(std::int64_t chave) const;
    void montarPedacos();

    Blocos blocos_;
    std::vector<std::string_view> pedacos_;
    std::size_t bytes_ = 0;
};

} // namespace norvak::servidor
