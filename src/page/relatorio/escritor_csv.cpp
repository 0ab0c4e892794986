/*
 * Writes report rows as CSV text straight to the device. The constructor sends the byte-order mark
 * and the captions, then each row goes through celula and escrever; the first failed write is kept
 * in m_erro and stops later ones.
 */
#include "page/relatorio/escritor_csv.h"

#include <QIODevice>

EscritorCsv::EscritorCsv(QIODevice& destino, const QStringList& legendas, std::vector<bool> numericas)
    : m_destino(destino), m_numericas(std::move(numericas))
{
    if (m_destino.write("\xEF\xBB\xBF") != 3)
        m_erro = m_destino.errorString();
    escrever(legendas);
}

QString EscritorCsv::celula(const QString& texto, bool numerica)
{
    QString valor = texto;
    static const QString inicioFormula = u"=+-@\t\r"_qs;
    // Numeric cells are exempt so that "-5,00" stays a number; the text "-5" becomes "'-5".
    if (!numerica && !valor.isEmpty() && inicioFormula.contains(valor.front()))
        valor.prepend(u'\'');
    // Inner quotes are doubled: a;"b becomes "a;""b".
    if (valor.contains(u';') || valor.contains(u'"') || valor.contains(u'\n') || valor.contains(u'\r'))
        return u'"' + QString(valor).replace(u"\""_qs, u"\"\""_qs) + u'"';
    return valor;
}

void EscritorCsv::escrever(const QStringList& celulas)
{
    if (!m_erro.isEmpty())
        return;
    QString linha;
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        if (i > 0)
            linha.append(u';');
        linha.append(celula(celulas[i], size_t(i) < m_numericas.size() && m_numericas[size_t(i)]));
    }
    linha.append(u"\r\n");
    const QByteArray bytes = linha.toUtf8();
    if (m_destino.write(bytes) != bytes.size())
        m_erro = m_destino.errorString();
}

void EscritorCsv::escreverLinha(const QStringList& celulas, bool)
{
    escrever(celulas);
}

bool EscritorCsv::concluir()
{
    return m_erro.isEmpty();
}
