#pragma once

// Where a list's row source shows what a label prints: the column positions of the material's code,
// description, unit and extra code (-1: the list has none, and makes no labels).
struct CamposEtiqueta {
    int material = -1;
    int descricao = -1;
    int unidade = -1;
    int codigoExtra = -1;

    bool valido() const { return material >= 0 && descricao >= 0 && unidade >= 0 && codigoExtra >= 0; }
};
