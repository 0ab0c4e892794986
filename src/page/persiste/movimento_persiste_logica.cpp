#include "page/persiste/movimento_persiste_logica.h"

#include "infra/constantes.h"
#include "page/persiste/previa_saldo.h"

#include <nlohmann/json.hpp>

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

void MovimentoPersisteLogica::preencher(const QByteArray& corpo)
{
    const auto movimento = nlohmann::json::parse(corpo.toStdString(), nullptr, false);
    if (!movimento.is_object())
        return;
    const ChavesMovimento chaves = chavesMovimento();
    const auto texto = [&](const char* chave) {
        const auto valor = movimento.find(chave);
        return valor != movimento.end() && valor->is_string()
                   ? QString::fromStdString(valor->get<std::string>())
                   : QString();
    };
    if (const QString tipo = texto(chaves.tipo); m_tiposMovimento.contains(tipo))
        setTipoMovimento(tipo);
    if (const auto quantidade = movimento.find(chaves.quantidade);
        quantidade != movimento.end() && quantidade->is_number())
        editarQuantidade(quantidade->get<double>());
    editarObservacao(texto(chaves.observacao));
}

QString MovimentoPersisteLogica::resumoMovimento(const QString& material, const QString& descricao) const
{
    return u"Material %1 · %2 · %3 %4"_qs.arg(material, descricao, m_tipoMovimento,
                                              Constantes::formatoDecimalValor().formatar(m_quantidade));
}
