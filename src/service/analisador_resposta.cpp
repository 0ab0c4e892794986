/*
 * Feeds the bytes of an HTTP answer to http_parser and gathers what its callbacks report. ler
 * passes on each piece and fimDaConexao the end of the connection; both leave it to seguir to
 * judge how the parser stopped. The callbacks find their object through the parser's data pointer
 * and build up headers, status and body. Reading ends in one of three flags, complete, invalid or
 * too large, after which further input is ignored.
 */
#include "service/analisador_resposta.h"

AnalisadorResposta::AnalisadorResposta(qint64 maiorCorpo) : m_maior(maiorCorpo)
{
    http_parser_init(&m_parser, HTTP_RESPONSE);
    m_parser.data = this;
    http_parser_settings_init(&m_regras);
    // Runs for each message on the connection, so that nothing from the headers of a 1xx answer
    // carries over into the real one.
    m_regras.on_message_begin = [](http_parser* p) {
        AnalisadorResposta& a = de(p);
        a.m_status = 0;
        a.m_tipoConteudo.reset();
        a.m_tenteDepois = false;
        a.m_anunciado.reset();
        return 0;
    };
    // A header's name and value may each come in several pieces, as the bytes arrive.
    m_regras.on_header_field = [](http_parser* p, const char* dados, size_t tamanho) {
        AnalisadorResposta& a = de(p);
        // A name piece arriving after a value means a new header has begun, so the previous one is
        // stored first. "Content-" followed by "Type" has no value between and simply joins up.
        if (a.m_noValor)
            a.guardarCabecalho();
        a.m_nome.append(dados, qsizetype(tamanho));
        return 0;
    };
    m_regras.on_header_value = [](http_parser* p, const char* dados, size_t tamanho) {
        AnalisadorResposta& a = de(p);
        a.m_noValor = true;
        a.m_valor.append(dados, qsizetype(tamanho));
        return 0;
    };
    m_regras.on_headers_complete = [](http_parser* p) { return de(p).cabecalhoCompleto(); };
    m_regras.on_body = [](http_parser* p, const char* dados, size_t tamanho) {
        return de(p).corpo(QByteArrayView(dados, qsizetype(tamanho)));
    };
    m_regras.on_message_complete = [](http_parser* p) { return de(p).mensagemCompleta(); };
}

void AnalisadorResposta::guardarCabecalho()
{
    // The first of each: as the answer's other readers take them.
    if (m_nome.compare("content-type", Qt::CaseInsensitive) == 0 && !m_tipoConteudo)
        m_tipoConteudo = m_valor;
    else if (m_nome.compare("retry-after", Qt::CaseInsensitive) == 0)
        m_tenteDepois = true;
    m_nome.clear();
    m_valor.clear();
    m_noValor = false;
}

int AnalisadorResposta::cabecalhoCompleto()
{
    // The last header has no name after it to trigger its storing, so it is done here.
    if (m_noValor)
        guardarCabecalho();
    m_status = int(m_parser.status_code);
    if (m_status < 200)
        return 0;
    if (m_parser.flags & F_CONTENTLENGTH) {
        const auto tamanho = m_parser.content_length;
        // Compared unsigned, before the conversion to qint64 and before memory is reserved, so a
        // huge announced length neither turns negative nor allocates. The -1 makes the parser stop
        // with an error.
        if (tamanho > quint64(m_maior)) {
            m_grandeDemais = true;
            return -1;
        }
        m_anunciado = qint64(tamanho);
        m_corpo.reserve(qsizetype(tamanho));
    }
    return 0;
}

int AnalisadorResposta::corpo(QByteArrayView dados)
{
    // A body of exactly m_maior bytes still fits: with a bound of 100 and 90 held, 10 more are
    // taken and 11 are refused.
    if (m_corpo.size() + dados.size() > m_maior) {
        m_grandeDemais = true;
        m_corpo = QByteArray();
        return -1;
    }
    m_corpo.append(dados);
    return 0;
}

int AnalisadorResposta::mensagemCompleta()
{
    if (m_status < 200) {
        m_corpo.clear();
        return 0;
    }
    m_completa = true;
    // Whatever follows the answer is not read.
    http_parser_pause(&m_parser, 1);
    return 0;
}

void AnalisadorResposta::ler(QByteArrayView dados)
{
    // An empty piece must not reach the parser, which takes a length of 0 as the end of the
    // connection.
    if (terminou() || dados.isEmpty())
        return;
    seguir(http_parser_execute(&m_parser, &m_regras, dados.data(), size_t(dados.size())),
           size_t(dados.size()));
}

void AnalisadorResposta::fimDaConexao()
{
    if (terminou())
        return;
    seguir(http_parser_execute(&m_parser, &m_regras, nullptr, 0), 0);
    // The parser takes the end of a body read up to it as the answer's end, and any other end as an
    // error; an end before any byte it takes as nothing at all.
    if (!terminou())
        m_invalida = true;
}

void AnalisadorResposta::seguir(size_t lidos, size_t total)
{
    const auto erro = HTTP_PARSER_ERRNO(&m_parser);
    // Pausing after a complete answer and refusing a body both leave the parser with an error
    // code, so these two outcomes are settled before that code is looked at.
    if (m_completa || m_grandeDemais)
        return;
    if (erro != HPE_OK || lidos != total)
        m_invalida = true;
}

QString AnalisadorResposta::erro() const
{
    if (!m_invalida)
        return {};
    const auto erro = HTTP_PARSER_ERRNO(&m_parser);
    // The parser reports no error when the connection closes before any byte, so that case is
    // given the name of an unexpected end.
    return QString::fromLatin1(http_errno_name(erro == HPE_OK ? HPE_INVALID_EOF_STATE : erro));
}
