#pragma once
// Slows down whoever guesses passwords, without locking a user out for a stranger: the failures of
// one user from one address make that address wait longer and longer between its tries for that
// user, then shut it out for a while; each address also has a limit on logins as a whole. A try
// that comes too soon is refused with 429 and the seconds to wait, without checking the password,
// and the refusal is held back a moment in the connection's own thread: however fast an address
// guesses, its tries then cost the server next to nothing, and the right password from any other
// address has the processors to itself.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace norvak::servidor {

// Failures of one user from one address answered without any wait.
constexpr int falhasSemEspera = 3;
// After this many failures the address waits esperaBloqueio before its next try for the user.
constexpr int falhasAteBloqueio = 10;
constexpr std::chrono::seconds esperaBloqueio = std::chrono::minutes(15);
// Logins of all users from one address in one window.
constexpr int loginsPorEnderecoNaJanela = 60;
constexpr std::chrono::seconds janelaEndereco = std::chrono::minutes(1);
// How long a refusal is held before it is sent. Each connection has its own thread and an address
// only a few connections, so an address gets at most that many refusals in this time. Shorter than
// the first wait, so that a try right after a refusal is still refused.
constexpr std::chrono::milliseconds esperaAntesDaRecusa{250};

// The wait after the n-th failure in a row: none for the first few, then 1 s doubling, then the block.
std::chrono::seconds esperaApos(int falhas);

// The brake's counts: where they live is the store's (FreioEmMemoria below; FreioNoBanco in
// rotas/freio_no_banco.h).
class FreioLogin {
public:
    virtual ~FreioLogin() = default;
    // Before the password is checked: nothing when the try may go on, otherwise the seconds to wait.
    // A try let through at the slowed pace takes its turn at once, so that parallel tries do not
    // pass together. The user is told apart as the database tells user names apart.
    virtual std::optional<std::chrono::seconds> antes(const std::string& usuario,
                                                      const std::string& endereco) = 0;
    // After the check: a right password forgets the user's failures from that address.
    virtual void depois(const std::string& usuario, const std::string& endereco, bool aceito) = 0;
};

// In this process's memory: for SQLite, whose database one process owns. Names are told apart
// regardless of ASCII case, as SQLite's lower() and NOCASE do.
class FreioEmMemoria : public FreioLogin {
public:
    using Relogio = std::chrono::steady_clock;

    std::optional<std::chrono::seconds> antes(const std::string& usuario,
                                              const std::string& endereco) override
    {
        return antes(usuario, endereco, Relogio::now());
    }
    void depois(const std::string& usuario, const std::string& endereco, bool aceito) override
    {
        depois(usuario, endereco, aceito, Relogio::now());
    }
    std::optional<std::chrono::seconds> antes(const std::string& usuario, const std::string& endereco,
                                              Relogio::time_point agora);
    void depois(const std::string& usuario, const std::string& endereco, bool aceito,
                Relogio::time_point agora);

private:
    struct Falhas {
        int quantas = 0;
        Relogio::time_point proxima; // no try before this
        Relogio::time_point ultima;
    };
    struct Endereco {
        Relogio::time_point inicioJanela;
        int logins = 0;
        bool avisado = false; // the window's log line is written
    };

    void avisar(const std::string& endereco, Endereco& estado);
    void limpar(Relogio::time_point agora);

    std::mutex trava_;
    std::map<std::pair<std::string, std::string>, Falhas> falhas_; // (address, user in lower case)
    std::map<std::string, Endereco> enderecos_;
};

} // namespace norvak::servidor
