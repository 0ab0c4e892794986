#pragma once
#include <QString>
#include <QStringList>

// Writes the rows of a list report, one at a time, in a file format (PDF, CSV). The caption row and
// everything above the rows are the writer's own business, from what its constructor was given.
class EscritorRelatorio {
public:
    virtual ~EscritorRelatorio() = default;
    virtual void escreverLinha(const QStringList& celulas, bool marcada) = 0;
    // Ends the document; false with erro() when it could not be written.
    virtual bool concluir() = 0;
    virtual QString erro() const = 0;
};
