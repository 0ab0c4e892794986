#pragma once
#include <QByteArray>

// A stock list answer as the ERP server writes it: `quantidade` elements with the seven keys,
// Portuguese descriptions with accents, a few escaped quotes and nulls; about 150 bytes per
// element. The same semente gives the same bytes.
QByteArray gerarRespostaEstoque(int quantidade, unsigned semente = 42);
