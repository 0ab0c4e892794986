#pragma once
#include "foto_codigo.h"

#include <QImage>
#include <QString>
#include <ZXing/BarcodeFormat.h>
#include <cstdint>
#include <random>
#include <vector>

// A code of one format: what goes into the writer, and what a reader must give back (the check digit
// the writer adds included).
struct ConteudoCodigo {
    QString conteudo;
    QString esperado;
};

// One generated picture of the reading set.
struct AmostraLeitura {
    ZXing::BarcodeFormat formato;
    QString esperado;
    ParametrosFoto foto;
    QImage quadro; // grey, foto.quadro in size
};

// The formats stock uses, in the order the set takes them in turn.
const std::vector<ZXing::BarcodeFormat>& formatosEstoque();

// A random code of the format: digits with their check digit for EAN/UPC/ITF, capitals and digits for
// Code 39, a mix with lower case for Code 128, QR and DataMatrix.
ConteudoCodigo conteudoAleatorio(ZXing::BarcodeFormat formato, std::mt19937& aleatorio);

// The distortions of a phone camera at a usable distance, drawn at random: linear codes held roughly
// level or upright (within 12 degrees of a quarter turn), 2D codes at any angle; tilted up to 30
// degrees, slightly out of focus, noisy, unevenly lit, off the centre.
ParametrosFoto distorcaoAleatoria(const CodigoBarras& codigo, std::mt19937& aleatorio);

// `quantidade` pictures, the formats in turn, contents and distortions drawn from `semente`: the same
// set on every run.
std::vector<AmostraLeitura> amostrasLeitura(int quantidade = 200, std::uint32_t semente = 29);
