#include "page/persiste/movimento_persiste_logica.h"

#include "page/persiste/previa_saldo.h"

const QString MovimentoPersisteLogica::mensagemQuantidadeZero =
    u"QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."_qs;

MovimentoPersisteLogica::MovimentoPersisteLogica(QStringList tiposMovimento, QObject* pai)
    : PersistePageLogica(pai), m_tiposMovimento(std::move(tiposMovimento)),
      m_tipoMovimento(m_tiposMovimento.value(0))
{
    connect(this, &MovimentoPersisteLogica::tipoMovimentoChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
    connect(this, &PersistePageLogica::registroSemConexaoChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
}

double MovimentoPersisteLogica::saldoApos() const
{
    return PreviaSaldo::calcular(saldoAtual(), m_quantidade, m_tipoMovimento.startsWith(u"ENTRADA"_qs));
}

QString MovimentoPersisteLogica::textoSaldoApos() const
{
    return PreviaSaldo::texto(saldoApos(), registroSemConexao());
}

void MovimentoPersisteLogica::setTipoMovimento(const QString& tipo)
{
    if (tipo == m_tipoMovimento)
        return;
    m_tipoMovimento = tipo;
    emit tipoMovimentoChanged();
}

void MovimentoPersisteLogica::editarQuantidade(double valor)
{
    m_quantidade = valor;
    marcarAlterado();
    emit saldoAposChanged();
}

std::optional<QString> MovimentoPersisteLogica::verificar() const
{
    if (!(m_quantidade > 0))
        return mensagemQuantidadeZero;
    return std::nullopt;
}
