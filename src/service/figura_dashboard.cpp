/*
 * Turns the body of a dashboard answer into one number. The list is walked once: the first element
 * yields the raw value, the rest are only checked, and the value is judged after the list has
 * closed. Broken JSON in a later element therefore fails the whole answer, even when the first
 * figure was good.
 */
#include "service/figura_dashboard.h"

#include "model/texto_do_servidor.h"
#include "model/valor_json.h"
#include "service/decodificacao_json.h"

#include <cmath>

namespace {
// The answer is a list of objects.
constexpr int nivelElementos = 2;
constexpr int nivelValoresDoObjeto = 3;

ResultadoServico<double> valorInvalido(const QString& motivo)
{
    return ResultadoServico<double>::comFalha(MotivoFalha::CampoInvalido, u"VALOR "_qs + motivo);
}

// The figure as text read as a decimal with a point (QString::toDouble ignores the locale).
ResultadoServico<double> numeroDeTexto(std::string_view texto)
{
    bool ok = false;
    const double valor = textoDoServidor(texto).toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return valorInvalido(u"não é um número com ponto decimal"_qs);
    return ResultadoServico<double>::comValor(valor);
}
} // namespace

ResultadoServico<double> lerFiguraDashboard(QByteArray utf8)
{
    using Tipo = ValorJson::Tipo;
    // simdjson reads past the end of the text, so the buffer needs spare room; the document points
    // into it, so utf8 must stay unchanged until the reading is over.
    utf8 = DecodificacaoJson::comFolga(std::move(utf8));
    simdjson::ondemand::document documento;
    simdjson::ondemand::array lista;
    if (auto falha = DecodificacaoJson::abrirLista(utf8, documento, lista))
        return ResultadoServico<double>::comFalha(*falha);
    constexpr std::array<std::string_view, 1> chaves{"VALOR"};
    std::array<ValorJson, 1> valor;
    qsizetype posicao = 0;
    for (auto elemento : lista) {
        // Only the first element counts; the others are read to check the JSON and dropped.
        simdjson::error_code erro = simdjson::SUCCESS;
        if (posicao++ == 0) {
            simdjson::ondemand::object objeto;
            erro = elemento.get_object().get(objeto);
            // A first element that is not an object ends the reading at once, reported with its
            // position 0.
            if (erro)
                return ResultadoServico<double>::comFalha(DecodificacaoJson::falhaDeElemento(erro, 0));
            erro = lerObjetoJson(objeto, chaves, valor, nivelValoresDoObjeto);
        } else {
            simdjson::ondemand::value item;
            erro = std::move(elemento).get(item);
            if (!erro)
                erro = conferirValorJson(item, nivelElementos);
        }
        if (erro)
            return ResultadoServico<double>::comFalha(DecodificacaoJson::falhaDeDecodificacao(erro));
    }
    if (auto falha = DecodificacaoJson::fecharLista(documento))
        return ResultadoServico<double>::comFalha(*falha);
    // An empty list passes every JSON check, so it is told apart here, before valor is looked at.
    if (posicao == 0)
        return ResultadoServico<double>::comFalha(MotivoFalha::FormatoInesperado, u"lista vazia"_qs);
    switch (valor[0].tipo) {
    case Tipo::Inteiro:
        return ResultadoServico<double>::comValor(double(valor[0].inteiro));
    case Tipo::Real:
        if (!std::isfinite(valor[0].real))
            return valorInvalido(u"fora do alcance de um real"_qs);
        return ResultadoServico<double>::comValor(valor[0].real);
    case Tipo::Texto:
        return numeroDeTexto(valor[0].texto);
    case Tipo::Ausente:
        return valorInvalido(u"ausente"_qs);
    default:
        return valorInvalido(u"não é número nem texto"_qs);
    }
}
