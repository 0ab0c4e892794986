#pragma once
#include "page/relatorio/escritor_relatorio.h"

#include <QList>
#include <vector>

class QIODevice;

// A list as CSV that a spreadsheet in Brazilian Portuguese opens as it is: UTF-8 with a byte-order
// mark, ";" between cells, CRLF line ends, the captions on the first line, numbers in their shown
// pt_BR form ("1.234,500"). A cell holding ";", a quote or a line break is quoted. A text cell that
// a spreadsheet would take for a formula (starting with =, +, -, @) is written after an apostrophe,
// so that a text from the server can never run as one.
class EscritorCsv : public EscritorRelatorio {
public:
    EscritorCsv(QIODevice& destino, const QStringList& legendas, std::vector<bool> numericas);

    void escreverLinha(const QStringList& celulas, bool marcada) override;
    bool concluir() override;
    QString erro() const override { return m_erro; }

    // One cell as written (quoted when needed, a formula-like text neutralised).
    static QString celula(const QString& texto, bool numerica);

private:
    void escrever(const QStringList& celulas);

    QIODevice& m_destino;
    std::vector<bool> m_numericas;
    QString m_erro;
};
