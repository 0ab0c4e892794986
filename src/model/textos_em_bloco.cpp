#include "model/textos_em_bloco.h"

#include "model/texto_do_servidor.h"

namespace {
// 64 KiB of UTF-16 per block: below malloc's threshold for mapping pages apart, and at most that
// much is left unused at the end of a list.
constexpr qsizetype caracteresPorBloco = 32 * 1024;
// Longer texts get an allocation of their own, so a block never holds mostly one text.
constexpr qsizetype maiorTextoNoBloco = caracteresPorBloco / 8;
} // namespace

TextosEmBloco::TextosEmBloco() : decodificador(QStringDecoder::Utf8, opcoesTextoDoServidor) {}

void TextosEmBloco::soltarBloco()
{
    if (bloco && !bloco->deref())
        Dados::deallocate(bloco);
    bloco = nullptr;
}

QString TextosEmBloco::obter(std::string_view utf8)
{
    if (utf8.empty())
        return QString(u""_qs);
    // A UTF-8 text never has more UTF-16 units than bytes; one more for the terminating zero
    // that QString keeps behind its characters.
    const qsizetype necessario = qsizetype(utf8.size()) + 1;
    if (necessario > maiorTextoNoBloco)
        return textoDoServidor(utf8);
    if (necessario > restante) {
        soltarBloco();
        auto [novo, inicio] = Dados::allocate(caracteresPorBloco);
        if (!novo)
            qBadAlloc();
        bloco = novo;
        livre = inicio;
        restante = caracteresPorBloco;
    }
    char16_t* inicio = livre;
    // Qt's own UTF-8 decoder, in the form that writes into a given buffer (QString::fromUtf8 always
    // allocates); the text was checked as UTF-8 with the whole answer.
    char16_t* fim = reinterpret_cast<char16_t*>(decodificador.appendToBuffer(
        reinterpret_cast<QChar*>(inicio), QByteArrayView(utf8.data(), qsizetype(utf8.size()))));
    *fim = u'\0';
    const qsizetype tamanho = fim - inicio;
    livre = fim + 1;
    restante -= tamanho + 1;
    bloco->ref();
    return QString(QStringPrivate(bloco, inicio, tamanho));
}
