#pragma once
#include "page/etiqueta/campos_etiqueta.h"
#include "page/etiqueta/modelo_etiqueta.h"
#include "page/relatorio/escritor_relatorio.h"

#include <memory>

class QIODevice;

// The labels' writer (EscritorEtiquetas) draws its barcodes with zxing-cpp, so it lives in the module
// Norvak.Codigos with the camera's reader: the client takes it from there by name the first time it
// makes labels, and starts without zxing-cpp.
namespace EscritorEtiquetasModulo {
using Criar = EscritorRelatorio* (*)(QIODevice& destino, const QString& titulo, const ModeloEtiqueta& modelo,
                                     const CamposEtiqueta& campos);
inline constexpr auto arquivo = "libnorvak_codigos.so";
inline constexpr auto nomeFuncao = "norvak_criar_escritor_etiquetas";

// Whether the module loads and gives the writer (logged when not).
bool disponivel();
// A writer of labels into `destino`; null, and logged, when the module cannot be loaded.
std::unique_ptr<EscritorRelatorio> criar(QIODevice& destino, const QString& titulo,
                                         const ModeloEtiqueta& modelo, const CamposEtiqueta& campos);
} // namespace EscritorEtiquetasModulo
