#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <http_parser.h>
#include <optional>

// Reads one HTTP/1.1 answer as its bytes arrive off a socket (http-parser): the status, the headers
// the client looks at, and the body, which may come with a Content-Length, in chunks or up to the end
// of the connection. The body is taken in up to a bound: past it, or when the announced length is
// already past it, reading stops at once. Informational answers (1xx) are passed over. The headers
// are bounded by the parser (80 KiB).
class AnalisadorResposta {
public:
    explicit AnalisadorResposta(qint64 maiorCorpo);
    AnalisadorResposta(const AnalisadorResposta&) = delete;
    AnalisadorResposta& operator=(const AnalisadorResposta&) = delete;

    // The next bytes off the connection.
    void ler(QByteArrayView dados);
    // The connection closed: an answer read up to its end is complete now; any other is cut.
    void fimDaConexao();

    // Nothing more is to be read: the answer is complete, the bytes are not HTTP, or the body passed
    // its bound.
    bool terminou() const { return m_completa || m_invalida || m_grandeDemais; }
    bool completa() const { return m_completa; }
    bool grandeDemais() const { return m_grandeDemais; }
    // The answer's head (status line and headers) came whole.
    bool temCabecalho() const { return m_status != 0; }
    // The parser's name for what broke the answer ("HPE_INVALID_CONSTANT"); empty while nothing did.
    QString erro() const;

    int status() const { return m_status; }
    const std::optional<QByteArray>& tipoConteudo() const { return m_tipoConteudo; }
    bool tenteDepois() const { return m_tenteDepois; }
    // The Content-Length of the answer, when it has one.
    std::optional<qint64> anunciado() const { return m_anunciado; }
    // The body read so far, handed over.
    QByteArray tomarCorpo() { return std::move(m_corpo); }

private:
    static AnalisadorResposta& de(http_parser* parser)
    {
        return *static_cast<AnalisadorResposta*>(parser->data);
    }
    void guardarCabecalho();
    int cabecalhoCompleto();
    int corpo(QByteArrayView dados);
    int mensagemCompleta();
    void seguir(size_t lidos, size_t total);

    http_parser m_parser;
    http_parser_settings m_regras;
    qint64 m_maior;
    QByteArray m_nome;
    QByteArray m_valor;
    bool m_noValor = false;
    int m_status = 0;
    std::optional<QByteArray> m_tipoConteudo;
    bool m_tenteDepois = false;
    std::optional<qint64> m_anunciado;
    QByteArray m_corpo;
    bool m_completa = false;
    bool m_invalida = false;
    bool m_grandeDemais = false;
};
