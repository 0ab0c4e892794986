/*
 * Holds the quantity and the movement type of a posting form and derives from them the balance the
 * movement would leave. Typing and scanning both end in editarQuantidade, which stores the number,
 * marks the form edited and announces the new balance. A scanned code must first be readable,
 * match the form's material and keep the total within what the field can show; whatever the
 * result, the screen hears of it through leituraConcluida.
 */
#include "page/persiste/movimento_persiste_logica.h"

#include "leitor/leitura_tela.h"
#include "leitor/mensagem_leitura.h"
#include "page/persiste/previa_saldo.h"
#include "view/mascara_moeda.h"

#include <cmath>

namespace {
// The quantity field holds cents: what a read adds goes in as the field shows it.
double emCentavos(double valor)
{
    // Drops the binary residue of a sum: 0.1 + 0.2 gives 0.30000000000000004, which becomes 30 /
    // 100 = 0.3.
    return std::round(valor * 100) / 100;
}

// The largest quantity the field shows exactly.
const double maiorQuantidade = std::pow(10.0, MascaraMoeda::maximoDigitos - 2) - 0.01;
} // namespace

const QString MovimentoPersisteLogica::mensagemQuantidadeZero =
    u"QTDE LANÇAMENTO\n\n Deve ser informado valor maior que zero."_qs;

// The type is taken from the member list, not from the moved parameter, which works because
// m_tiposMovimento is declared first. With an empty list value(0) gives an empty string.
MovimentoPersisteLogica::MovimentoPersisteLogica(QStringList tiposMovimento, QObject* pai)
    : PersistePageLogica(pai), m_tiposMovimento(std::move(tiposMovimento)),
      m_tipoMovimento(m_tiposMovimento.value(0))
{
    // The balance text depends on the type and on the offline flag as well as on the quantity, so
    // a change of either has to announce it again.
    connect(this, &MovimentoPersisteLogica::tipoMovimentoChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
    connect(this, &PersistePageLogica::registroSemConexaoChanged, this,
            &MovimentoPersisteLogica::saldoAposChanged);
}

double MovimentoPersisteLogica::saldoApos() const
{
    // A type that begins with "ENTRADA", in capitals, adds the quantity; every other type takes it
    // away.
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
    // Written as a negation so that NaN, which fails every comparison, is stopped along with zero
    // and negative numbers.
    if (!(m_quantidade > 0))
        return mensagemQuantidadeZero;
    return std::nullopt;
}

void MovimentoPersisteLogica::tratarLeitura(const QString& codigo)
{
    const auto lido =
        LeituraTela::interpretar(codigo, [this](const QString& m) { emit leituraConcluida(false, m); });
    // The callback has passed on the reason for the refusal, so there is no second message here.
    if (!lido)
        return;
    const IdentidadeMaterial material = identidadeMaterial();
    if (lido->comparar(material.numero, material.extra) == CodigoLido::Correspondencia::Nenhuma) {
        emit leituraConcluida(false, MensagemLeitura::outroMaterial(*lido));
        return;
    }
    const double acrescimo = emCentavos(lido->quantidadeContada());
    const double total = emCentavos(m_quantidade + acrescimo);
    // While the posting is under way its quantity is already sent.
    if (salvando() || total > maiorQuantidade) {
        // A read that would exceed the limit is dropped whole: the quantity stays as it was, not
        // raised to the maximum.
        emit leituraConcluida(false, MensagemLeitura::naoContado(*lido, salvando()));
        return;
    }
    editarQuantidade(total);
    emit quantidadeLida(m_quantidade);
    emit leituraConcluida(true, MensagemLeitura::contado(acrescimo, m_quantidade));
}
