/*
 * Folds text to lower case without Latin-1 accents, checks UTF-8, and offers the folding to both
 * databases. dobrarTexto is the one definition: the SQLite function calls it for each value, and
 * the PostgreSQL function is generated from the characters it changes. A PostgreSQL database keeps
 * the function it was created with, so a change to the folding does not reach it until that
 * function is replaced.
 */
#include "banco/dobra_texto.h"

#include <sqlite3.h>

namespace norvak::servidor {
namespace {

// Base letter of U+00E0..U+00FF; '*' keeps the character (æ, ð, ÷, þ).
constexpr std::string_view baseLatin1 = "aaaaaa*ceeeeiiii*nooooo*ouuuuy*y";

// Writes at most two bytes, so c must be below 0x800. U+00E6 becomes C3 A6: 0xC0 | 3, then 0x80 |
// 0x26.
void acrescentarUtf8(std::string& saida, char32_t c)
{
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void dobraSql(sqlite3_context* contexto, int, sqlite3_value** argumentos)
{
    // NULL stays NULL, as STRICT makes it in the PostgreSQL function.
    if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL) {
        sqlite3_result_null(contexto);
        return;
    }
    const auto* dados = reinterpret_cast<const char*>(sqlite3_value_text(argumentos[0]));
    const std::string dobrado =
        dobrarTexto(std::string_view(dados, static_cast<std::size_t>(sqlite3_value_bytes(argumentos[0]))));
    // SQLite must copy the result, because dobrado is destroyed on return.
    sqlite3_result_text64(contexto, dobrado.data(), dobrado.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

// Bytes outside A-Z and the C3 pairs are copied as they are, so other scripts and malformed text
// pass through. The result is never longer than the input, so the reserve is enough.
std::string dobrarTexto(std::string_view texto)
{
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        if (byte >= 'A' && byte <= 'Z') {
            saida += static_cast<char>(byte + ('a' - 'A'));
            continue;
        }
        // Two-byte sequences C3 80..C3 BF are U+00C0..U+00FF, the accented Latin letters.
        if (byte == 0xC3 && i + 1 < texto.size()) {
            const auto segundo = static_cast<unsigned char>(texto[i + 1]);
            if (segundo >= 0x80 && segundo <= 0xBF) {
                // For Ç, C3 87, c is 0xC0 + 7 = 0xC7, then 0xE7 in lower case, and entry 7 of the
                // table gives 'c'. Æ becomes æ, which the table keeps; ß (0xDF) lies below the
                // table and is kept too.
                char32_t c = 0xC0 + (segundo - 0x80);
                if (c <= 0xDE && c != 0xD7)
                    c += 0x20; // upper case to lower case, × stays
                const char base = c >= 0xE0 ? baseLatin1[c - 0xE0] : '*';
                if (base == '*')
                    acrescentarUtf8(saida, c);
                else
                    saida += base;
                // Skips the second byte of the pair; the loop's own step skips the first.
                ++i;
                continue;
            }
        }
        saida += static_cast<char>(byte);
    }
    return saida;
}

// Decodes each sequence and checks its value, not just its shape. Empty text is valid.
bool utf8Valido(std::string_view texto)
{
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[i]);
        std::size_t extras = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            extras = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extras = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extras = 3;
            c = b & 0x07;
        } else
            return false;
        // i + extras is the index of the sequence's last byte: a lone C3 at the end needs index 1
        // of a text of size 1 and is refused.
        if (i + extras >= texto.size())
            return false;
        for (std::size_t k = 1; k <= extras; ++k) {
            const auto seguinte = static_cast<unsigned char>(texto[i + k]);
            if ((seguinte & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (seguinte & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        constexpr char32_t minimo[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused as
        // overlong.
        if (c < minimo[extras] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return false;
        i += extras + 1;
    }
    return true;
}

std::string funcaoDobraPostgres()
{
    std::string de, para;
    const auto mapear = [&](char32_t c) {
        std::string original;
        acrescentarUtf8(original, c);
        const std::string dobrado = dobrarTexto(original);
        // translate() pairs characters by position, so de and para must stay equally long in
        // characters. Each call adds one to both or none; a folding that gave two letters for one
        // would shift the pairs after it.
        if (dobrado != original) {
            de += original;
            para += dobrado;
        }
    };
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        mapear(c);
    for (char32_t c = 0xC0; c <= 0xFF; ++c)
        mapear(c);
    return "CREATE FUNCTION dobra(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ "
           "SELECT translate($1, '" +
           de + "', '" + para + "') $$;";
}

bool criarFuncaoDobra(sqlite3* db)
{
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for the same argument, which holds while
    // dobrarTexto depends on its input alone.
    return sqlite3_create_function_v2(db, "dobra", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, dobraSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace norvak::servidor
