#pragma once
#include <QString>
#include <utility>
#include <variant>

// Why a request failed. The screens decide what the user sees; the text is for the log.
enum class MotivoFalha {
    TempoEsgotado,        // no complete answer within the request's time limit
    SemConexao,           // connection refused or broken, host not found, transfer cut short (naoSaiu tells)
    UrlInvalida,          // the text does not form a URL, or the server address is not known
    FiltroIncompleto,     // the filter's operator needs a field that is absent
    TextoInvalido,        // the body does not decode with its declared character set
    JsonInvalido,         // the text is not JSON
    FormatoInesperado,    // JSON of another shape (not an array of objects, ...)
    CampoInvalido,        // a field breaks its record's reading rule
    SemTipoConteudo,      // an accepted status without a content-type header
    RespostaGrande,       // the answer is larger than the request's bound: refused before it is held whole
    Abandonada,           // the screen gave the request up (a newer load, the screen closed)
    SessaoEncerrada,      // 401 to a request that carried the session's token: nothing was done
    ServidorDesconhecido, // a certificate no authority vouches for and no key pinned: ask the user
    IdentidadeMudou,      // the server shows another key than the one pinned for it
    CertificadoInvalido,  // expired, for another name, or otherwise broken: refused
};

struct FalhaServico {
    MotivoFalha motivo;
    QString mensagem;
    // The request certainly never reached the server: the connection was refused, no route led to
    // it, or its name was not found. Sending it again cannot make the server act twice.
    bool naoSaiu = false;
};

// What the server said when it refused a request: its reason (the "erro" of a JSON body, or the
// body's text), and whether it asked to be asked again later (409 with Retry-After, 503): then the
// refusal says only that the request could not be handled at that moment. A 403 says that the user has
// no right to the request (semDireito); its reason is then only the "erro" of its body, or empty.
struct RecusaServidor {
    QString motivo;
    bool passageira = false;
    bool semDireito = false;
};

// The outcome of a service call: a value, no value because the server refused the request
// (already logged), or a failure with its reason. Built only through the three static functions.
template <typename T> class ResultadoServico {
public:
    static ResultadoServico comValor(T valor)
    {
        return ResultadoServico(std::in_place_index<0>, std::move(valor));
    }
    static ResultadoServico recusado(RecusaServidor recusa = {})
    {
        return ResultadoServico(std::in_place_index<1>, std::move(recusa));
    }
    static ResultadoServico comFalha(FalhaServico falha)
    {
        return ResultadoServico(std::in_place_index<2>, std::move(falha));
    }
    static ResultadoServico comFalha(MotivoFalha motivo, QString mensagem)
    {
        return comFalha(FalhaServico{motivo, std::move(mensagem)});
    }

    bool temValor() const { return estado.index() == 0; }
    bool foiRecusado() const { return estado.index() == 1; }
    bool falhou() const { return estado.index() == 2; }

    const T& valor() const& { return std::get<0>(estado); }
    T&& valor() && { return std::get<0>(std::move(estado)); }
    const FalhaServico& falha() const { return std::get<2>(estado); }
    const RecusaServidor& recusa() const { return std::get<1>(estado); }

    // Carries a refusal or a failure over to a result of another type.
    template <typename U> ResultadoServico<U> semValorComo() const
    {
        return foiRecusado() ? ResultadoServico<U>::recusado(recusa())
                             : ResultadoServico<U>::comFalha(falha());
    }

private:
    // Two arguments, so that it never competes with the copy and move constructors.
    template <size_t I, typename V>
    ResultadoServico(std::in_place_index_t<I> indice, V&& v) : estado(indice, std::forward<V>(v))
    {
    }

    std::variant<T, RecusaServidor, FalhaServico> estado;
};

// How a posting ended: the server took the movement, refused it, or the request failed.
using DesfechoLancamento = ResultadoServico<std::monostate>;
