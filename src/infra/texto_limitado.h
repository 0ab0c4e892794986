#pragma once
#include <QString>

// Texts the server sends reach labels, cells and read-only fields cut to a length that any of them
// lays out within a frame: a wrapping label given one word of a million letters never comes back.
// Longer texts are cut and end in "…"; the records keep the text whole.
inline constexpr qsizetype maiorTextoExibido = 300;

QString limitarTexto(const QString& texto);
