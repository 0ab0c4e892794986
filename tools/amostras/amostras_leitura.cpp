#include "amostras_leitura.h"

#include <ZXing/GTIN.h>
#include <algorithm>
#include <cmath>

namespace {
using ZXing::BarcodeFormat;

QString digitos(int n, std::mt19937& aleatorio)
{
    std::uniform_int_distribution<int> digito(0, 9);
    QString texto;
    for (int i = 0; i < n; ++i)
        texto.append(QChar(u'0' + digito(aleatorio)));
    return texto;
}

QString comDigitoVerificador(const QString& texto)
{
    return texto + QChar(ZXing::GTIN::ComputeCheckDigit(texto.toStdString()));
}

QString caracteres(const QString& alfabeto, int n, std::mt19937& aleatorio)
{
    std::uniform_int_distribution<qsizetype> indice(0, alfabeto.size() - 1);
    QString texto;
    for (int i = 0; i < n; ++i)
        texto.append(alfabeto[indice(aleatorio)]);
    return texto;
}

// UPC-E's check digit is that of the UPC-A it stands for.
QString upcEComVerificador(const QString& seis)
{
    const QString d = u"0"_qs + seis;
    QString upcA;
    const QChar ultimo = d[6];
    if (ultimo <= u'2')
        upcA = d.mid(0, 3) + ultimo + u"0000"_qs + d.mid(3, 3);
    else if (ultimo == u'3')
        upcA = d.mid(0, 4) + u"00000"_qs + d.mid(4, 2);
    else if (ultimo == u'4')
        upcA = d.mid(0, 5) + u"00000"_qs + d[5];
    else
        upcA = d.mid(0, 6) + u"0000"_qs + ultimo;
    return d + QChar(ZXing::GTIN::ComputeCheckDigit(upcA.toStdString()));
}

qreal uniforme(qreal de, qreal ate, std::mt19937& aleatorio)
{
    return std::uniform_real_distribution<qreal>(de, ate)(aleatorio);
}
} // namespace

const std::vector<BarcodeFormat>& formatosEstoque()
{
    static const std::vector<BarcodeFormat> formatos{
        BarcodeFormat::EAN13, BarcodeFormat::EAN8,    BarcodeFormat::UPCA,
        BarcodeFormat::UPCE,  BarcodeFormat::Code128, BarcodeFormat::Code39,
        BarcodeFormat::ITF,   BarcodeFormat::QRCode,  BarcodeFormat::DataMatrix};
    return formatos;
}

ConteudoCodigo conteudoAleatorio(BarcodeFormat formato, std::mt19937& aleatorio)
{
    static const QString maiusculas = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. "_qs;
    static const QString misto = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-/."_qs;
    std::uniform_int_distribution<int> tamanho(5, 12);
    QString codigo;
    switch (formato) {
    case BarcodeFormat::EAN13:
        codigo = comDigitoVerificador(u"789"_qs + digitos(9, aleatorio));
        break;
    case BarcodeFormat::EAN8:
        codigo = comDigitoVerificador(digitos(7, aleatorio));
        break;
    case BarcodeFormat::UPCA:
        codigo = comDigitoVerificador(digitos(11, aleatorio));
        break;
    case BarcodeFormat::UPCE:
        codigo = upcEComVerificador(digitos(6, aleatorio));
        break;
    case BarcodeFormat::ITF:
        codigo = comDigitoVerificador(u"1"_qs + digitos(12, aleatorio));
        break;
    case BarcodeFormat::Code39:
        // No space at either end: a reader cannot tell it from the quiet zone.
        codigo = u"M"_qs + caracteres(maiusculas, tamanho(aleatorio), aleatorio) + u"0"_qs;
        break;
    default:
        codigo = caracteres(misto, tamanho(aleatorio), aleatorio);
        break;
    }
    return {codigo, codigo};
}

ParametrosFoto distorcaoAleatoria(const CodigoBarras& codigo, std::mt19937& aleatorio)
{
    ParametrosFoto p;
    const bool linear = codigo.linear();
    const int quarto = std::uniform_int_distribution<int>(0, 3)(aleatorio);
    p.angulo = linear ? quarto * 90 + uniforme(-12, 12, aleatorio) : uniforme(0, 360, aleatorio);
    // The user brings the phone close enough for the code to fill a good part of the view: a linear
    // code (with its quiet zone) 35 to 80 % of the side it lies along, a 2D code 20 to 45 % of the
    // frame's height.
    const int ladoQuadro = linear && quarto % 2 == 0 ? p.quadro.width() : p.quadro.height();
    const int modulos = linear ? codigo.colunas() + 20 : codigo.linhas() + 8;
    p.modulo =
        (linear ? uniforme(0.35, 0.8, aleatorio) : uniforme(0.2, 0.45, aleatorio)) * ladoQuadro / modulos;
    // Never under 2 pixels a module (the least any reader asks for): a long code is held closer, as far
    // as it still fits.
    p.modulo = std::min(std::max(p.modulo, 2.0), 0.9 * ladoQuadro / modulos);
    p.inclinacao = uniforme(0, 30, aleatorio);
    p.eixoInclinacao = uniforme(0, 360, aleatorio);
    // Autofocus keeps the code nearly sharp; the image processor leaves little noise.
    p.desfoque = std::min(uniforme(0.3, 1.0, aleatorio), 0.3 * p.modulo);
    p.ruido = uniforme(1, 6, aleatorio);
    p.preto = std::uniform_int_distribution<int>(20, 70)(aleatorio);
    p.branco = std::uniform_int_distribution<int>(160, 235)(aleatorio);
    p.sombra = uniforme(0, 0.35, aleatorio);
    // The view shows an aiming mark at its centre: the code's middle falls near it.
    p.centro = QPointF(uniforme(0.45, 0.55, aleatorio), uniforme(0.45, 0.55, aleatorio));
    return p;
}

std::vector<AmostraLeitura> amostrasLeitura(int quantidade, std::uint32_t semente)
{
    std::mt19937 aleatorio(semente);
    std::vector<AmostraLeitura> amostras;
    amostras.reserve(size_t(quantidade));
    const auto& formatos = formatosEstoque();
    for (int i = 0; i < quantidade; ++i) {
        const BarcodeFormat formato = formatos[size_t(i) % formatos.size()];
        ConteudoCodigo conteudo = conteudoAleatorio(formato, aleatorio);
        CodigoBarras codigo = CodigoBarras::codificar(formato, conteudo.conteudo);
        // Labels carry square DataMatrix symbols; the writer picks a rectangle for some lengths.
        while (codigo.colunas() != codigo.linhas() && !codigo.linear()) {
            conteudo = conteudoAleatorio(formato, aleatorio);
            codigo = CodigoBarras::codificar(formato, conteudo.conteudo);
        }
        const ParametrosFoto foto = distorcaoAleatoria(codigo, aleatorio);
        amostras.push_back({formato, conteudo.esperado, foto, fotografarCodigo(codigo, foto, aleatorio)});
    }
    return amostras;
}
