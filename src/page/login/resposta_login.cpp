/*
 * Turns the raw bytes of a login answer into a RespostaLogin, or into a failure that says why they
 * could not be read. lerRespostaLogin pads the buffer, opens it with simdjson, collects the known
 * keys into an array indexed by Chave, and closes the document before it judges any value. A
 * refusal returns at once; an accepted answer has its company name, optional texts and session
 * token checked in that order, and the first bad value ends the reading.
 */
#include "page/login/resposta_login.h"

#include "model/texto_do_servidor.h"
#include "model/valor_json.h"
#include "service/decodificacao_json.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {
// Each value is an index into both chaves and valores, so the order here must match the order of
// the names: Token is 8 and chaves[8] is "sessao". Total must stay last, as it sizes both arrays.
enum Chave {
    Sucesso,
    CodigoUsuario,
    NomeUsuario,
    NomeEmpresa,
    Estoque,
    Producao,
    Expedicao,
    Dashboard,
    Token,
    Total
};
constexpr std::array<std::string_view, Total> chaves{"sucesso",         "codigousuario",   "nomeusuario",
                                                     "nomeempresa",     "moduloestoque",   "moduloproducao",
                                                     "moduloexpedicao", "modulodashboard", "sessao"};

using Resultado = ResultadoServico<RespostaLogin>;

// The answer is one object: its values lie at the second level.
constexpr int nivelValores = 2;

QString texto(const ValorJson& valor)
{
    return textoDoServidor(valor.texto);
}

// A text, or absent for null and a missing key; any other type breaks the answer.
bool lerTextoOuNulo(const ValorJson& valor, std::optional<QString>& destino)
{
    if (valor.tipo == ValorJson::Tipo::Ausente || valor.tipo == ValorJson::Tipo::Nulo) {
        destino.reset();
        return true;
    }
    if (valor.tipo != ValorJson::Tipo::Texto)
        return false;
    destino = texto(valor);
    return true;
}
// The session's token goes back in a header: only base64url text is taken, so that nothing the
// server wrote can add a header of its own.
std::optional<FalhaServico> lerSessao(const ValorJson& valor, std::optional<QByteArray>& destino)
{
    if (valor.tipo == ValorJson::Tipo::Ausente || valor.tipo == ValorJson::Tipo::Nulo)
        return std::nullopt;
    const QByteArray token(valor.texto.data(), qsizetype(valor.texto.size()));
    // An empty string fails here rather than counting as no session. "ab-9_=" passes, while a
    // space or a line break anywhere fails the whole login.
    const bool base64url =
        valor.tipo == ValorJson::Tipo::Texto && !token.isEmpty() &&
        std::all_of(token.begin(), token.end(), [](char c) {
            // std::isalnum is undefined for negative values, which a plain char can hold for
            // non-ASCII bytes, hence the cast.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '=';
        });
    if (!base64url)
        return FalhaServico{MotivoFalha::CampoInvalido, u"sessao não é texto base64url"_qs};
    destino = token;
    return std::nullopt;
}
} // namespace

ResultadoServico<RespostaLogin> lerRespostaLogin(QByteArray utf8)
{
    // simdjson reads past the end of the text and parses it in place, so the padded buffer must
    // outlive documento and what is read from it.
    utf8 = DecodificacaoJson::comFolga(std::move(utf8));
    simdjson::ondemand::document documento;
    if (auto falha = DecodificacaoJson::abrirDocumento(utf8, documento))
        return Resultado::comFalha(*falha);
    simdjson::ondemand::object objeto;
    if (auto erro = documento.get_object().get(objeto))
        return erro == simdjson::INCORRECT_TYPE
                   ? Resultado::comFalha(MotivoFalha::FormatoInesperado, u"a resposta não é um objeto"_qs)
                   : Resultado::comFalha(DecodificacaoJson::falhaDeDecodificacao(erro));
    std::array<ValorJson, Total> valores{};
    if (auto erro = lerObjetoJson(objeto, chaves, valores, nivelValores))
        return Resultado::comFalha(DecodificacaoJson::falhaDeDecodificacao(erro));
    if (auto falha = DecodificacaoJson::fecharLista(documento))
        return Resultado::comFalha(*falha);

    RespostaLogin resposta;
    resposta.aceito = valores[Sucesso].tipo == ValorJson::Tipo::Texto && valores[Sucesso].texto == "S";
    // The other keys go unchecked in a refusal, so one without nomeempresa is still a value.
    if (!resposta.aceito)
        return Resultado::comValor(resposta);

    if (valores[NomeEmpresa].tipo != ValorJson::Tipo::Texto)
        return Resultado::comFalha(MotivoFalha::CampoInvalido, u"nomeempresa ausente ou não é texto"_qs);
    resposta.nomeEmpresa = texto(valores[NomeEmpresa]);
    const std::pair<Chave, std::optional<QString>*> opcionais[] = {
        {CodigoUsuario, &resposta.codigoUsuario}, {NomeUsuario, &resposta.nomeUsuario},
        {Estoque, &resposta.moduloEstoque},       {Producao, &resposta.moduloProducao},
        {Expedicao, &resposta.moduloExpedicao},   {Dashboard, &resposta.moduloDashboard}};
    // A number in moduloestoque stops the loop with "moduloestoque não é texto", and the partly
    // filled resposta is dropped.
    for (const auto& [chave, destino] : opcionais)
        if (!lerTextoOuNulo(valores[chave], *destino))
            return Resultado::comFalha(MotivoFalha::CampoInvalido,
                                       u"%1 não é texto"_qs.arg(QLatin1StringView(chaves[chave])));
    if (auto falha = lerSessao(valores[Token], resposta.sessao))
        return Resultado::comFalha(*falha);
    return Resultado::comValor(resposta);
}
