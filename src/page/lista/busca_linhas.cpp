/*
 * Searches a loaded list as one long folded string. adicionar writes a row as cells ended by
 * separadorCelula and closes it with fimLinha, and m_inicios keeps where each row begins, in
 * rising order, so that an offset can be turned back into a row. procurar folds the term the same
 * way and gathers the hits as one flag per row. A change to m_texto must keep m_inicios in step.
 */
#include "page/lista/busca_linhas.h"

#include <QStringMatcher>
#include <algorithm>

namespace {
// Between cells and after each row: never part of a folded term, so a term never spans two cells.
constexpr QChar separadorCelula = u'\x1f';
constexpr QChar fimLinha = u'\n';

bool soNumero(QStringView termo)
{
    bool temDigito = false;
    for (QChar c : termo) {
        if (c.isDigit())
            temDigito = true;
        else if (c != u'.' && c != u',' && c != u'-')
            return false;
    }
    return temDigito;
}
} // namespace

// NFD splits "Ç" into a C and a mark, which the loop drops. The two separators are dropped as
// well, so that a cell's own text cannot pass for the end of a cell or row.
QString BuscaLinhas::dobrar(QStringView texto)
{
    const QString decomposto = texto.toString().normalized(QString::NormalizationForm_D);
    QString dobrado;
    dobrado.reserve(decomposto.size());
    for (QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing || c == separadorCelula || c == fimLinha)
            continue;
        dobrado.append(c);
    }
    return dobrado.toCaseFolded();
}

QString BuscaLinhas::digitos(QStringView texto)
{
    QString so;
    for (QChar c : texto)
        if (c.isDigit())
            so.append(c);
    return so;
}

void BuscaLinhas::adicionar(const QStringList& celulas, const std::vector<bool>& numericas)
{
    m_inicios.push_back(m_texto.size());
    for (qsizetype i = 0; i < celulas.size(); ++i) {
        m_texto.append(dobrar(celulas[i]));
        m_texto.append(separadorCelula);
        if (size_t(i) < numericas.size() && numericas[size_t(i)]) {
            const QString so = digitos(celulas[i]);
            // digitos only removes characters, so equal sizes mean equal texts: "1.234" is also
            // stored as "1234", while "1234" is stored once.
            if (so.size() != celulas[i].size()) {
                m_texto.append(so);
                m_texto.append(separadorCelula);
            }
        }
    }
    m_texto.append(fimLinha);
}

void BuscaLinhas::limpar()
{
    m_texto.clear();
    m_inicios.clear();
}

void BuscaLinhas::permutar(const std::vector<int>& ordem)
{
    QString texto;
    texto.reserve(m_texto.size());
    std::vector<qsizetype> inicios;
    inicios.reserve(ordem.size());
    // A row ends where the next one starts, or at the end of the buffer for the last. ordem must
    // name each row exactly once, or rows are lost or doubled.
    for (int antiga : ordem) {
        const qsizetype inicio = m_inicios[size_t(antiga)];
        const qsizetype fim =
            size_t(antiga) + 1 < m_inicios.size() ? m_inicios[size_t(antiga) + 1] : m_texto.size();
        inicios.push_back(texto.size());
        texto.append(QStringView(m_texto).mid(inicio, fim - inicio));
    }
    m_texto = std::move(texto);
    m_inicios = std::move(inicios);
}

int BuscaLinhas::linhaDoDeslocamento(qsizetype deslocamento) const
{
    // The row is the last one that starts at or before the offset: with starts 0, 10 and 25,
    // offset 12 gives upper_bound index 2 and so row 1.
    const auto depois = std::upper_bound(m_inicios.begin(), m_inicios.end(), deslocamento);
    return int(depois - m_inicios.begin()) - 1;
}

void BuscaLinhas::procurarTermo(const QString& dobrado, std::vector<char>& achadas,
                                const std::vector<int>* candidatas) const
{
    const QStringMatcher buscador(dobrado);
    if (candidatas) {
        // A few rows: each one on its own.
        for (int linha : *candidatas) {
            if (achadas[size_t(linha)])
                continue;
            const qsizetype inicio = m_inicios[size_t(linha)];
            const qsizetype fim =
                size_t(linha) + 1 < m_inicios.size() ? m_inicios[size_t(linha) + 1] : m_texto.size();
            // Cutting the text at fim keeps a hit in a later row from counting for this one.
            const qsizetype achado = buscador.indexIn(QStringView(m_texto).left(fim), inicio);
            if (achado >= 0)
                achadas[size_t(linha)] = 1;
        }
        return;
    }
    // One pass over the whole buffer: after a hit, on to the next row.
    qsizetype de = 0;
    while (de < m_texto.size()) {
        const qsizetype achado = buscador.indexIn(m_texto, de);
        if (achado < 0)
            break;
        const int linha = linhaDoDeslocamento(achado);
        achadas[size_t(linha)] = 1;
        de = size_t(linha) + 1 < m_inicios.size() ? m_inicios[size_t(linha) + 1] : m_texto.size();
    }
}

std::vector<int> BuscaLinhas::procurar(const QString& termo, const std::vector<int>* candidatas) const
{
    const QString dobrado = dobrar(termo.trimmed());
    std::vector<int> linhas;
    if (dobrado.isEmpty()) {
        linhas.resize(m_inicios.size());
        for (size_t i = 0; i < linhas.size(); ++i)
            linhas[i] = int(i);
        return linhas;
    }
    std::vector<char> achadas(m_inicios.size(), 0);
    procurarTermo(dobrado, achadas, candidatas);
    // "1.234" is searched as typed and then as "1234"; the shared flags keep a row found both ways
    // from being listed twice, and the result in rising order.
    if (soNumero(dobrado)) {
        const QString so = digitos(dobrado);
        if (so != dobrado)
            procurarTermo(so, achadas, candidatas);
    }
    for (size_t i = 0; i < achadas.size(); ++i)
        if (achadas[i])
            linhas.push_back(int(i));
    return linhas;
}
