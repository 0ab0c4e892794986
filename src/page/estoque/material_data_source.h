#pragma once
#include "model/estoque_model.h"
#include "page/etiqueta/campos_etiqueta.h"
#include "page/lista/registros_data_source.h"

// The row source of the two stock lists: the columns "Material" ... "Cód.Extra", rows whose stock is
// below the minimum marked, and a tapped row opening the stock movement form.
class MaterialDataSource : public RegistrosDataSource<EstoqueModel> {
    Q_OBJECT

public:
    explicit MaterialDataSource(QList<EstoqueModel> registros, QObject* pai = nullptr);

    // The columns a label prints: "Material", the description, the unit and "Cód.Extra".
    static CamposEtiqueta camposEtiqueta() { return {0, 4, 5, 6}; }
    static const DefinicaoTabela<EstoqueModel>& definicao();
    // Stock below the minimum, both taken as 0 when absent.
    static bool abaixoDoMinimo(const EstoqueModel& registro);

    // Asks the screen to open the movement form for the record at this position.
    Q_INVOKABLE void detalharEstoque(int posicao) { detalharRegistro(posicao); }
};
