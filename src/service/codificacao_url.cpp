/*
 * Prepares request addresses in two steps: typed values are escaped one by one, then the composed
 * text is parsed into a QUrl or reported as a failure.
 */
#include "service/codificacao_url.h"

namespace CodificacaoUrl {
QString escaparValorDigitado(const QString& valor)
{
    QString escapado;
    escapado.reserve(valor.size());
    // One pass over the original characters, so an added "%" is not escaped again: "50%&1+1"
    // becomes "50%25%261%2B1". Escape each value once, before it joins the query.
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case u'%':
            escapado += u"%25";
            break;
        case u'&':
            escapado += u"%26";
            break;
        case u'#':
            escapado += u"%23";
            break;
        case u'+':
            escapado += u"%2B";
            break;
        default:
            escapado += c;
        }
    }
    return escapado;
}

ResultadoServico<QUrl> montarUrl(const QString& texto)
{
    const QUrl url(texto, QUrl::TolerantMode);
    // QUrl's own message repeats the whole text, which for the login holds the password.
    if (!url.isValid())
        return ResultadoServico<QUrl>::comFalha(MotivoFalha::UrlInvalida,
                                                u"o texto do endereço não forma uma URL"_qs);
    return ResultadoServico<QUrl>::comValor(url);
}
} // namespace CodificacaoUrl
