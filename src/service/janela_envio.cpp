#include "service/janela_envio.h"

#include <QUrlQuery>

namespace {
// Read ahead: enough postings that one thing's long run does not leave the window empty, few enough
// that a read costs little.
constexpr int leiturasPorJanela = 8;
} // namespace

JanelaEnvio::JanelaEnvio(int tamanho, quint64 geracao) : m_tamanho(tamanho), m_geracao(geracao) {}

int JanelaEnvio::vagasLeitura() const
{
    const int limite = m_tamanho * leiturasPorJanela;
    const int lidos = static_cast<int>(m_lidos.size());
    // Read again only when half of what was read has gone: one read brings many.
    return lidos * 2 > limite ? 0 : limite - lidos;
}

void JanelaEnvio::acrescentar(const QList<LancamentoGuardado>& lidos)
{
    for (const auto& l : lidos) {
        m_lidos.push_back(l);
        m_ultimaLida = std::max(m_ultimaLida, l.ordem);
    }
}

std::optional<LancamentoGuardado> JanelaEnvio::proximo()
{
    if (m_parada || emVoo() >= m_tamanho)
        return std::nullopt;
    QSet<QString> esperando; // things of earlier postings that could not go: the later ones wait too
    for (auto it = m_lidos.begin(); it != m_lidos.end(); ++it) {
        const QString alvo = coisa(it->lancamento);
        if (m_emVoo.contains(alvo) || esperando.contains(alvo)) {
            esperando.insert(alvo);
            continue;
        }
        LancamentoGuardado escolhido = std::move(*it);
        m_lidos.erase(it);
        m_emVoo.insert(alvo);
        return escolhido;
    }
    return std::nullopt;
}

void JanelaEnvio::voltou(const LancamentoGuardado& lancamento)
{
    m_emVoo.remove(coisa(lancamento.lancamento));
}

QString JanelaEnvio::coisa(const Lancamento& lancamento)
{
    // Stock and warehouse postings share one path and one row (the material); production has a row of
    // its own per material; a dispatch locks its order.
    const QString caminho = lancamento.caminho;
    const qsizetype consulta = caminho.indexOf(u'?');
    const QString registro =
        consulta < 0 ? QString() : QUrlQuery(caminho.mid(consulta + 1)).queryItemValue(u"pRegistro"_qs);
    return u"%1:%2"_qs.arg(int(lancamento.tipo)).arg(registro);
}
