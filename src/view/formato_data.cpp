/*
 * Translates screen date patterns into Qt's notation and formats days with the C locale.
 * formatarMomento finds the local day and passes it to formatar, which picks the pattern and has
 * paraFormatoQt convert it.
 */
#include "view/formato_data.h"

#include <QLocale>

FormatoData* FormatoData::create(QQmlEngine*, QJSEngine*)
{
    return new FormatoData;
}

const QString& FormatoData::mascaraPadrao()
{
    static const QString padrao = u"EEE, d / MMM / yyyy"_qs;
    return padrao;
}

QString FormatoData::paraFormatoQt(const QString& mascara)
{
    QString resultado;
    bool citando = false;
    for (qsizetype i = 0; i < mascara.size();) {
        const QChar c = mascara[i];
        // A doubled quote toggles twice, leaving the quoting state as it was.
        if (c == QLatin1Char('\'')) {
            citando = !citando;
            resultado.append(c);
            ++i;
            continue;
        }
        qsizetype fim = i;
        // Whole runs are measured because the length decides the result: "EEE" becomes "ddd", and
        // a single "y" becomes "yyyy", since Qt has only the two- and four-letter year forms.
        while (fim < mascara.size() && mascara[fim] == c)
            ++fim;
        const qsizetype tamanho = fim - i;
        if (!citando && c == QLatin1Char('E'))
            resultado.append(tamanho >= 4 ? u"dddd"_qs : u"ddd"_qs);
        else if (!citando && c == QLatin1Char('y'))
            resultado.append(tamanho == 2 ? u"yy"_qs : u"yyyy"_qs);
        else
            resultado.append(mascara.mid(i, tamanho));
        i = fim;
    }
    return resultado;
}

QString FormatoData::formatar(QDate data, const QString& mascara)
{
    if (!data.isValid())
        return {};
    return QLocale::c().toString(data, paraFormatoQt(mascara.isEmpty() ? mascaraPadrao() : mascara));
}

QString FormatoData::formatarMomento(const QDateTime& momento, const QString& mascara)
{
    if (!momento.isValid())
        return {};
    // A Date from QML may arrive in UTC: the day shown is the local one.
    return formatar(momento.toLocalTime().date(), mascara);
}
