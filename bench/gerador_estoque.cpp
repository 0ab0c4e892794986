/*
 * Builds a JSON array as text, element by element, with values drawn from one seeded generator.
 * The strings are joined without any escaping, so the word tables must already be valid inside
 * JSON quotes.
 */
#include "gerador_estoque.h"

#include <array>
#include <random>
#include <string>

namespace {
constexpr std::array tipos{"PARAFUSO",  "ARRUELA",     "PORCA",     "CONEXÃO", "TUBO",       "VÁLVULA",
                           "ROLAMENTO", "ABRAÇADEIRA", "MANGUEIRA", "CHAPA",   "ENGRENAGEM", "CORREIA"};
constexpr std::array detalhes{"SEXTAVADO",   "LISA",     "ZINCADA",      "AÇO INOX",
                              "GALVANIZADO", "LATÃO",    "PRESSÃO",      "ALUMÍNIO",
                              "NYLON",       "CERÂMICA", "ALTA ROTAÇÃO", "TRAVA QUÍMICA"};
// The doubled escape leaves a backslash in the text, so the inch sign reaches the JSON as an
// escaped quote; a bare one would end the string early.
constexpr std::array medidas{"M8X30",    "1/4\\\"",    "3/8\\\"", "25MM",       "90° 32MM",
                             "6204-2RS", "Ø12 X 1,5M", "#14",     "1/2\\\" 6M", "2MM 1200X3000"};
constexpr std::array unidades{"UN", "PÇ", "KG", "M", "CX", "LT"};
} // namespace

QByteArray gerarRespostaEstoque(int quantidade, unsigned semente)
{
    std::mt19937 sorteio(semente);
    // A plain remainder, 0 to n - 1: the standard fixes mt19937's sequence, while a distribution's
    // results may differ between libraries.
    const auto ate = [&](int n) { return int(sorteio() % unsigned(n)); };
    std::string texto;
    texto.reserve(size_t(quantidade) * 160 + 2);
    texto += '[';
    for (int i = 0; i < quantidade; ++i) {
        if (i)
            texto += ',';
        texto += R"({"MATERIAL":)" + std::to_string(100000 + i);
        // Balances: whole, fractional or zero, as the server's decimals come out.
        const int saldo = ate(50000);
        texto += R"(,"SALDO_CONTABIL":)";
        // About one balance in seven is a plain 0. Otherwise the fraction has three digits: 12345
        // gives 1234 and 100 + 645, so 1234.745.
        texto += saldo % 7 == 0 ? "0" : std::to_string(saldo / 10) + "." + std::to_string(100 + saldo % 900);
        texto += R"(,"SALDO_MIN":)" + std::to_string(ate(100));
        // About one maximum in four has a fraction. It is drawn apart from the minimum, so it can
        // be the lower of the two.
        texto +=
            R"(,"SALDO_MAX":)" + (ate(4) == 0 ? std::to_string(ate(5000)) + ".5" : std::to_string(ate(5000)));
        texto += R"(,"DESC_COMPLETA":")";
        texto += std::string(tipos[size_t(ate(tipos.size()))]) + " " +
                 detalhes[size_t(ate(detalhes.size()))] + " " + medidas[size_t(ate(medidas.size()))] +
                 " LOTE " + std::to_string(ate(999));
        texto += R"(","UNIDADE":")" + std::string(unidades[size_t(ate(unidades.size()))]) + "\"";
        texto += ate(5) == 0 ? std::string(R"(,"COD_EXTRA":null)")
                             : R"(,"COD_EXTRA":"FORN-)" + std::to_string(ate(99999)) + "-" +
                                   std::to_string(ate(99)) + "\"";
        texto += '}';
    }
    texto += ']';
    return QByteArray::fromStdString(texto);
}
