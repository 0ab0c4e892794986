#include "page/login/resposta_login.h"

#include "model/valor_json.h"
#include "service/leitura_json.h"

#include <array>
#include <string_view>

namespace {
enum Chave { Sucesso, CodigoUsuario, NomeUsuario, NomeEmpresa, Estoque, Producao, Expedicao, Dashboard, Total };
constexpr std::array<std::string_view, Total> chaves{"sucesso",       "codigousuario",  "nomeusuario",
                                                     "nomeempresa",   "moduloestoque",  "moduloproducao",
                                                     "moduloexpedicao", "modulodashboard"};

using Resultado = ResultadoServico<RespostaLogin>;

Resultado falhaJson(simdjson::error_code erro)
{
    return Resultado::comFalha(MotivoFalha::JsonInvalido,
                               QStringLiteral("JSON inválido: %1").arg(QLatin1StringView(simdjson::error_message(erro))));
}

QString texto(const ValorJson& valor) { return QString::fromUtf8(valor.texto.data(), qsizetype(valor.texto.size())); }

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
} // namespace

ResultadoServico<RespostaLogin> lerRespostaLogin(const QByteArray& utf8)
{
    simdjson::ondemand::parser leitor;
    const simdjson::padded_string copia(utf8.constData(), size_t(utf8.size()));
    simdjson::ondemand::document documento;
    if (auto erro = leitor.iterate(copia).get(documento))
        return falhaJson(erro);
    simdjson::ondemand::object objeto;
    if (auto erro = documento.get_object().get(objeto))
        return erro == simdjson::INCORRECT_TYPE
                   ? Resultado::comFalha(MotivoFalha::FormatoInesperado, QStringLiteral("a resposta não é um objeto"))
                   : falhaJson(erro);
    std::array<ValorJson, Total> valores{};
    if (auto erro = lerObjetoJson(objeto, chaves, valores))
        return falhaJson(erro);
    if (auto falha = LeituraJson::fecharLista(documento))
        return Resultado::comFalha(*falha);

    RespostaLogin resposta;
    resposta.aceito = valores[Sucesso].tipo == ValorJson::Tipo::Texto && valores[Sucesso].texto == "S";
    if (!resposta.aceito)
        return Resultado::comValor(resposta);

    if (valores[NomeEmpresa].tipo != ValorJson::Tipo::Texto)
        return Resultado::comFalha(MotivoFalha::CampoInvalido, QStringLiteral("nomeempresa ausente ou não é texto"));
    resposta.nomeEmpresa = texto(valores[NomeEmpresa]);
    const std::pair<Chave, std::optional<QString>*> opcionais[] = {
        {CodigoUsuario, &resposta.codigoUsuario}, {NomeUsuario, &resposta.nomeUsuario},
        {Estoque, &resposta.moduloEstoque},       {Producao, &resposta.moduloProducao},
        {Expedicao, &resposta.moduloExpedicao},   {Dashboard, &resposta.moduloDashboard}};
    for (const auto& [chave, destino] : opcionais)
        if (!lerTextoOuNulo(valores[chave], *destino))
            return Resultado::comFalha(MotivoFalha::CampoInvalido,
                                       QStringLiteral("%1 não é texto").arg(QLatin1StringView(chaves[chave])));
    return Resultado::comValor(resposta);
}
