#pragma once
// Writes the records of the lists straight into the answer text: a list of 100 000 materials
// would otherwise be built as a JSON tree first and then printed.
#include <cstdint>
#include <string>
#include <string_view>

namespace norvak::servidor {

// One JSON object appended to a text: {"KEY":value,...}.
class ObjetoJson {
public:
    explicit ObjetoJson(std::string& saida);
    ~ObjetoJson(); // closes the object
    ObjetoJson(const ObjetoJson&) = delete;
    ObjetoJson& operator=(const ObjetoJson&) = delete;

    // Keys are written without escaping: only the system's own names, never outside text.
    ObjetoJson& inteiro(std::string_view chave, std::int64_t valor);
    ObjetoJson& real(std::string_view chave, double valor); // always with a fraction or exponent: 5 is 5.0
    ObjetoJson& texto(std::string_view chave, std::string_view valor);
    ObjetoJson& nulo(std::string_view chave);

private:
    void abrirChave(std::string_view chave);
    std::string& saida_;
    bool primeira_ = true;
};

// A JSON string literal for UTF-8 text; characters outside ASCII stay as they are.
void escreverTextoJson(std::string& saida, std::string_view texto);

} // namespace norvak::servidor
