/*
 * Holds the row a stock movement is made on, gives its fields to the form as text, and builds the
 * movement from that row, the form's quantity, type and remark, and the session's user. The
 * movement and the row's JSON are made anew on each call, so they reflect the state at that
 * moment.
 */
#include "page/estoque/estoque_persiste_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/sessao.h"
#include "infra/texto_limitado.h"
#include "model/escrita_registro.h"
#include "service/estoque_service.h"

// Static because the constructor passes the list to the base class before this object's own
// members exist.
const QStringList& EstoquePersistePageLogica::tipos()
{
    static const QStringList lista{u"ENTRADA MANUAL"_qs, u"SAIDA MANUAL"_qs};
    return lista;
}

EstoquePersistePageLogica::EstoquePersistePageLogica(QObject* pai) : MovimentoPersisteLogica(tipos(), pai)
{
    // saldoAtual() reads the row, so a new row also changes the balance after the movement.
    connect(this, &EstoquePersistePageLogica::registroChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
}

void EstoquePersistePageLogica::setAlmoxarifado(bool almoxarifado)
{
    if (almoxarifado == m_almoxarifado)
        return;
    m_almoxarifado = almoxarifado;
    emit almoxarifadoChanged();
    // areaLancamento() follows the flag, so the right has to be read again with it.
    emit direitoChanged();
}

QVariant EstoquePersistePageLogica::registroVariant() const
{
    return m_registro ? QVariant::fromValue(*m_registro) : QVariant();
}

void EstoquePersistePageLogica::setRegistro(const QVariant& registro)
{
    if (!registro.isValid() || registro.isNull()) {
        setRegistro(std::optional<EstoqueModel>());
        return;
    }
    // A value of another type is logged and the former row stays, with no signal; only null or
    // invalid clears it.
    if (!registro.canConvert<EstoqueModel>()) {
        qCWarning(logTela) << "formulário de estoque recebeu um registro de outro tipo:"
                           << registro.metaType().name();
        return;
    }
    setRegistro(std::optional<EstoqueModel>(registro.value<EstoqueModel>()));
}

void EstoquePersistePageLogica::setRegistro(const std::optional<EstoqueModel>& registro)
{
    m_registro = registro;
    emit registroChanged();
}

template <typename Campo> QString EstoquePersistePageLogica::texto(Campo EstoqueModel::*campo) const
{
    if (!m_registro)
        return {};
    const auto& valor = (*m_registro).*campo;
    // The record itself resolves this type's text; the branches below, which test and dereference
    // the value, are discarded for it at compile time.
    if constexpr (std::is_same_v<Campo, TextoNaArena>)
        return limitarTexto(m_registro->texto(valor));
    else if (!valor)
        return {};
    else if constexpr (std::is_same_v<Campo, Opcional<double>>)
        return Constantes::formatoDecimalQuantidade3().formatar(*valor); // as the lists show it
    else
        return QString::number(*valor);
}

QString EstoquePersistePageLogica::textoMaterial() const
{
    return texto(&EstoqueModel::material);
}
QString EstoquePersistePageLogica::textoUnidade() const
{
    return texto(&EstoqueModel::unidade);
}
QString EstoquePersistePageLogica::textoEstoque() const
{
    return texto(&EstoqueModel::estoque);
}
QString EstoquePersistePageLogica::textoDescricao() const
{
    return texto(&EstoqueModel::descricao);
}

MovimentoEstoque EstoquePersistePageLogica::montarMovimento() const
{
    MovimentoEstoque movimento;
    // Without a row the material stays absent, not 0.
    movimento.material = m_registro ? m_registro->material : std::nullopt;
    // No sign is applied for an exit: a quantity of 5 goes as 5 with "SAIDA MANUAL", so the type
    // alone tells the direction.
    movimento.lanctoEstoque = quantidade();
    movimento.operacaoMovto = tipoMovimento();
    movimento.observacaoMovto = textoObservacao();
    movimento.codusuario = Sessao::valores().codigoUsuario;
    return movimento;
}

Lancamento EstoquePersistePageLogica::lancamento() const
{
    return EstoqueService::lancamento(montarMovimento());
}

QByteArray EstoquePersistePageLogica::registroJson() const
{
    return EscritaRegistro::texto(m_registro);
}
