#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// The search index of a loaded list: one folded text per row (every shown cell, case and accents
// folded, and numbers also as bare digits), all rows in one buffer so that a term is looked for in a
// single pass. Rows are added in display order; a sort moves them with the records (permutar).
class BuscaLinhas {
public:
    // Case-folded, without accents (NFD with the marks dropped): "AÇÃO" gives "acao".
    static QString dobrar(QStringView texto);
    // Only the digits of a number's text: "1.234,500" gives "1234500"; empty when it has none.
    static QString digitos(QStringView texto);

    // Appends the next row from its cells' texts; `numericas` flags which cells are numbers.
    void adicionar(const QStringList& celulas, const std::vector<bool>& numericas);
    int quantidade() const { return int(m_inicios.size()); }
    void limpar();
    // The rows reordered as the records were: `ordem[nova]` is the row's former position.
    void permutar(const std::vector<int>& ordem);

    // The rows (in order) whose text holds the term, among `candidatas` when given (a narrowing
    // already made by a shorter term), otherwise among all. The term is folded here; a number typed
    // with separators ("1.234") also finds its bare digits.
    std::vector<int> procurar(const QString& termo, const std::vector<int>* candidatas = nullptr) const;

private:
    void procurarTermo(const QString& dobrado, std::vector<char>& achadas,
                       const std::vector<int>* candidatas) const;
    int linhaDoDeslocamento(qsizetype deslocamento) const;

    QString m_texto;                  // every row's text, each ended by a line break
    std::vector<qsizetype> m_inicios; // where each row's text starts in m_texto
};
