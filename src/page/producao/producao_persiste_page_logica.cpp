/*
 * Keeps the stock row behind a production movement form and turns the user's input into a movement
 * for ProducaoService. setRegistro replaces the row, and its registroChanged refreshes the
 * displayed texts and the balance of the base class. verificar runs the base checks before
 * comparing the quantity with the row's producao; montarMovimento gathers the same input for
 * lancamento.
 */
#include "page/producao/producao_persiste_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/sessao.h"
#include "infra/texto_limitado.h"
#include "model/escrita_registro.h"
#include "service/producao_service.h"

const QString ProducaoPersistePageLogica::mensagemAcimaDaProducao =
    u"QTDE LANÇAMENTO\n\n Deve ser informado valor menor ou igual\n\n a que está na PRODUÇÃO."_qs;

const QStringList& ProducaoPersistePageLogica::tipos()
{
    // verificar compares the chosen type with the literal "ENTRADA", so the spelling here and
    // there must stay the same.
    static const QStringList lista{u"ENTRADA"_qs, u"SAIDA"_qs, u"PERDA"_qs};
    return lista;
}

ProducaoPersistePageLogica::ProducaoPersistePageLogica(QObject* pai) : MovimentoPersisteLogica(tipos(), pai)
{
    // saldoAtual reads m_registro, so a new record changes the resulting balance even when the
    // quantity stays as typed.
    connect(this, &ProducaoPersistePageLogica::registroChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
}

QVariant ProducaoPersistePageLogica::registroVariant() const
{
    return m_registro ? QVariant::fromValue(*m_registro) : QVariant();
}

void ProducaoPersistePageLogica::setRegistro(const QVariant& registro)
{
    // An invalid or null variant clears the form's record. A value of another type is logged and
    // leaves the current record in place, with no signal.
    if (!registro.isValid() || registro.isNull()) {
        m_registro.reset();
    } else if (registro.canConvert<ProducaoModel>()) {
        m_registro = registro.value<ProducaoModel>();
    } else {
        qCWarning(logTela) << "formulário de produção recebeu um registro de outro tipo:"
                           << registro.metaType().name();
        return;
    }
    emit registroChanged();
}

QString ProducaoPersistePageLogica::textoMaterial() const
{
    return m_registro && m_registro->material ? QString::number(*m_registro->material) : QString();
}

QString ProducaoPersistePageLogica::textoUnidade() const
{
    return m_registro ? limitarTexto(m_registro->texto(m_registro->unidade)) : QString();
}

QString ProducaoPersistePageLogica::textoProducao() const
{
    return Constantes::formatoDecimalQuantidade3().formatar(m_registro ? m_registro->producao.value_or(0)
                                                                       : 0);
}

QString ProducaoPersistePageLogica::textoDescricao() const
{
    return m_registro ? limitarTexto(m_registro->texto(m_registro->descricao)) : QString();
}

bool ProducaoPersistePageLogica::semProducao() const
{
    // A record whose producao is null counts as zero and gives true; having no record gives false.
    return m_registro && m_registro->producao.value_or(0) == 0;
}

std::optional<QString> ProducaoPersistePageLogica::verificar() const
{
    if (auto mensagem = MovimentoPersisteLogica::verificar())
        return mensagem;
    // Full precision: 1.24 is above a balance of 1.234. A form without a record has no balance and
    // takes 0, so only an entry can be posted from it.
    const double producao = m_registro ? m_registro->producao.value_or(0) : 0;
    // An entry adds to the balance and has no upper limit here. With 5 in production, a SAIDA of 5
    // passes and one of 5.5 is refused.
    if (tipoMovimento() != u"ENTRADA"_qs && quantidade() > producao)
        return mensagemAcimaDaProducao;
    return std::nullopt;
}

MovimentoProducao ProducaoPersistePageLogica::montarMovimento() const
{
    MovimentoProducao movimento;
    movimento.material = m_registro ? m_registro->material : std::nullopt;
    movimento.operacaoProducao = tipoMovimento();
    movimento.lanctoProducao = quantidade();
    movimento.observacaoProducao = textoObservacao();
    movimento.codusuario = Sessao::valores().codigoUsuario;
    return movimento;
}

Lancamento ProducaoPersistePageLogica::lancamento() const
{
    return ProducaoService::lancamento(montarMovimento());
}

QByteArray ProducaoPersistePageLogica::registroJson() const
{
    return EscritaRegistro::texto(m_registro);
}
