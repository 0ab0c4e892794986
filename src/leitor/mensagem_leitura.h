#pragma once
#include <QString>

class CodigoLido;

// What the screens say of a read code, in the notice that goes with its sound.
namespace MensagemLeitura {
// "Código não encontrado: 7891234567895"
QString naoEncontrado(const CodigoLido& codigo);
// "Código GS1 inválido: o dígito verificador do GTIN (01) não confere: …"
QString invalido(const CodigoLido& codigo);
// A list marked the code's row.
QString marcado(const CodigoLido& codigo);
// A form counted the code: what it added and the quantity now.
QString contado(double acrescimo, double quantidade);
// A form could not count its own material's code: a posting under way, or a quantity beyond the
// field.
QString naoContado(const CodigoLido& codigo, bool enviando);
// A form read another material's code.
QString outroMaterial(const CodigoLido& codigo);
// A form that takes no codes.
QString semUso(const CodigoLido& codigo);
} // namespace MensagemLeitura
