#pragma once
#include "model/producao_model.h"
#include "page/etiqueta/campos_etiqueta.h"
#include "page/lista/registros_data_source.h"

// The row source of the production list: the columns "Material" ... "Cód.Extra", rows whose status
// is exactly "S" marked, and a tapped row opening the production movement form.
class MaterialProducaoDataSource : public RegistrosDataSource<ProducaoModel> {
    Q_OBJECT

public:
    explicit MaterialProducaoDataSource(QList<ProducaoModel> registros, QObject* pai = nullptr);

    // The columns a label prints: "Material", the description, the unit and "Cód.Extra".
    static CamposEtiqueta camposEtiqueta() { return {0, 4, 3, 5}; }
    static const DefinicaoTabela<ProducaoModel>& definicao();
    // Case-sensitive: "s" is not marked.
    static bool emProducao(const ProducaoModel& registro) { return registro.utf8(registro.status) == "S"; }

    // Asks the screen to open the production movement form for the record at this position.
    Q_INVOKABLE void detalharProducao(int posicao) { detalharRegistro(posicao); }
};
