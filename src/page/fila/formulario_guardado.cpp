/*
 * Packs a form's route, title and list row into one JSON object, and turns that object back into
 * what opens the form. On reading, the route picks the model the row is decoded into. An absent
 * result means the form cannot be opened, while a present but null record means it opens without a
 * row.
 */
#include "page/fila/formulario_guardado.h"

#include "infra/categorias_log.h"
#include "model/despachar_pedido_model.h"
#include "model/estoque_model.h"
#include "model/producao_model.h"
#include "service/decodificacao_json.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

template <typename Modelo> std::optional<QVariant> lerRegistro(const Json& registro)
{
    if (registro.is_null())
        return QVariant();
    // The decoder takes a list, so the row is wrapped as an array of one: {"a":1} becomes
    // [{"a":1}].
    auto lista = decodificarLista<Modelo>(QByteArray::fromStdString("[" + registro.dump() + "]"));
    if (!lista.temValor() || lista.valor().size() != 1) {
        qCWarning(logFila) << "linha guardada ilegível:"
                           << (lista.falhou() ? lista.falha().mensagem : u"sem registro"_qs);
        return std::nullopt;
    }
    return QVariant::fromValue(lista.valor().constFirst());
}

// The forms a kept posting may come from, each with the record of its list.
std::optional<QVariant> registroDaRota(const QString& rota, const Json& registro)
{
    // A form whose route is not listed here cannot be reopened from its kept posting.
    if (rota == u"/estoquepersiste" || rota == u"/estoquepersiste2")
        return lerRegistro<EstoqueModel>(registro);
    if (rota == u"/producaopersiste")
        return lerRegistro<ProducaoModel>(registro);
    if (rota == u"/despacharpedidopersiste")
        return lerRegistro<DespacharPedidoModel>(registro);
    qCWarning(logFila) << "lançamento guardado de uma tela desconhecida:" << rota;
    return std::nullopt;
}
} // namespace

namespace FormularioGuardado {
QByteArray montar(const QString& rota, const QString& titulo, const QByteArray& registro)
{
    Json objeto{{"rota", rota.toStdString()},
                {"titulo", titulo.toStdString()},
                {"registro", Json::parse(registro.toStdString(), nullptr, false)}};
    // Parsing without exceptions marks a malformed or empty row as discarded; storing null keeps
    // the route and title usable.
    if (objeto["registro"].is_discarded())
        objeto["registro"] = nullptr;
    // With replace, invalid UTF-8 becomes a substitute character, where the default handler would
    // throw.
    return QByteArray::fromStdString(objeto.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<Formulario> ler(const QByteArray& formulario)
{
    const Json objeto = Json::parse(formulario.toStdString(), nullptr, false);
    // Unparsable text is refused here too, since a discarded value is not an object.
    if (!objeto.is_object() || !objeto.contains("rota") || !objeto["rota"].is_string() ||
        !objeto.contains("titulo") || !objeto["titulo"].is_string())
        return std::nullopt;
    const QString rota = QString::fromStdString(objeto["rota"].get<std::string>());
    // A missing "registro" counts as null.
    auto registro = registroDaRota(rota, objeto.value("registro", Json()));
    if (!registro)
        return std::nullopt;
    return Formulario{rota, QString::fromStdString(objeto["titulo"].get<std::string>()),
                      std::move(*registro)};
}
} // namespace FormularioGuardado
