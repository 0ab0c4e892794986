/*
 * Decides from two maps, guarded by one mutex, whether a login may be tried: the logins of an
 * address in its current window, and the failures of a user from an address. antes runs before the
 * password check and may refuse; depois records the outcome, and the failures it counts set the
 * wait that a later antes applies. The time comes in as an argument, so one call works with a
 * single instant.
 */
#include "rotas/freio_login.h"

#include "registro_log.h"

#include <algorithm>
#include <cctype>

namespace norvak::servidor {
namespace {

// Room for many addresses; past it, what no longer holds anyone back is forgotten.
constexpr std::size_t limiteEntradas = 100000;

std::string minusculas(std::string texto)
{
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

} // namespace

// With the header's constants, 2 failures give 0 s, 3 give 1 s, 4 give 2 s, 9 give 64 s, and 10 or
// more give 15 minutes. The two checks keep the shift between 0 and 6.
std::chrono::seconds esperaApos(int falhas)
{
    if (falhas < falhasSemEspera)
        return std::chrono::seconds(0);
    if (falhas >= falhasAteBloqueio)
        return esperaBloqueio;
    return std::chrono::seconds(1LL << (falhas - falhasSemEspera));
}

namespace {

std::chrono::seconds segundosAte(FreioEmMemoria::Relogio::time_point fim,
                                 FreioEmMemoria::Relogio::time_point agora)
{
    // Rounded up, and at least one: Retry-After counts whole seconds.
    return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(fim - agora));
}

} // namespace

std::optional<std::chrono::seconds>
FreioEmMemoria::antes(const std::string& usuario, const std::string& endereco, Relogio::time_point agora)
{
    std::lock_guard trava(trava_);
    if (falhas_.size() + enderecos_.size() > limiteEntradas)
        limpar(agora);
    // Creates the entry on an address's first login. The reference is taken after limpar, which
    // may erase entries.
    Endereco& estado = enderecos_[endereco];
    if (agora - estado.inicioJanela >= janelaEndereco)
        estado = {agora, 0, false};
    // Counted before the password is known, so right passwords use up the window too: the 61st
    // login within a minute is refused.
    if (++estado.logins > loginsPorEnderecoNaJanela) {
        avisar(endereco, estado);
        return segundosAte(estado.inicioJanela + janelaEndereco, agora);
    }
    const auto achado = falhas_.find({endereco, minusculas(usuario)});
    if (achado == falhas_.end())
        return std::nullopt;
    Falhas& falhas = achado->second;
    // Failures long past, and their wait over, count no more.
    if (agora >= falhas.proxima && agora - falhas.ultima >= esperaBloqueio) {
        falhas_.erase(achado);
        return std::nullopt;
    }
    if (falhas.quantas < falhasSemEspera)
        return std::nullopt;
    if (agora < falhas.proxima) {
        avisar(endereco, estado);
        return segundosAte(falhas.proxima, agora);
    }
    // With 4 failures the next try must come at least 2 s after this one, even before depois
    // reports how this one ended.
    falhas.proxima = agora + esperaApos(falhas.quantas);
    return std::nullopt;
}

void FreioEmMemoria::depois(const std::string& usuario, const std::string& endereco, bool aceito,
                            Relogio::time_point agora)
{
    std::lock_guard trava(trava_);
    const std::pair chave{endereco, minusculas(usuario)};
    if (aceito) {
        falhas_.erase(chave);
        return;
    }
    // A new pair starts at zero, so its first failure makes 1. The wait runs from this failure and
    // replaces the turn taken in antes.
    Falhas& falhas = falhas_[chave];
    ++falhas.quantas;
    falhas.ultima = agora;
    falhas.proxima = agora + esperaApos(falhas.quantas);
}

void FreioEmMemoria::avisar(const std::string& endereco, Endereco& estado)
{
    // One line per address and window, however many tries it refuses.
    if (estado.avisado)
        return;
    estado.avisado = true;
    logInfo("logins de " + endereco + " recusados por algum tempo: tentativas demais");
}

// Needs trava_ held, as it is when antes calls it. Drops the entries that antes would treat as
// expired; if too many remain, both maps are emptied, which also lifts waits still running.
void FreioEmMemoria::limpar(Relogio::time_point agora)
{
    std::erase_if(falhas_, [&](const auto& item) {
        return agora >= item.second.proxima && agora - item.second.ultima >= esperaBloqueio;
    });
    std::erase_if(enderecos_,
                  [&](const auto& item) { return agora - item.second.inicioJanela >= janelaEndereco; });
    if (falhas_.size() + enderecos_.size() > limiteEntradas) {
        logErro("freio de logins: endereços demais; as falhas guardadas foram esquecidas");
        falhas_.clear();
        enderecos_.clear();
    }
}

} // namespace norvak::servidor
