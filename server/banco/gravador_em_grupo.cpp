#include "banco/gravador_em_grupo.h"

#include "metricas/metricas.h"
#include "registro_log.h"

#include <algorithm>
#include <optional>

namespace norvak::servidor {

namespace {

// Times a write that PostgreSQL failed to end a deadlock is put off to the next group.
constexpr int limiteAdiamentos = 10;

} // namespace

GravadorEmGrupo::GravadorEmGrupo(std::string destino)
    : destino_(std::move(destino)), conexao_(abrirConexao(destino_)), thread_([this] { laco(); })
{
}

GravadorEmGrupo::~GravadorEmGrupo()
{
    {
        std::lock_guard trava(trava_);
        parar_ = true;
    }
    chegou_.notify_one();
    thread_.join();
}

std::string GravadorEmGrupo::executar(Trava registro, Tarefa tarefa)
{
    Pendente pendente{registro, std::move(tarefa), {}, {}, {}};
    auto resultado = pendente.resultado.get_future();
    {
        std::lock_guard trava(trava_);
        fila_.push_back(&pendente);
    }
    chegou_.notify_one();
    return resultado.get();
}

std::size_t GravadorEmGrupo::aguardando()
{
    std::lock_guard trava(trava_);
    return fila_.size();
}

void GravadorEmGrupo::laco()
{
    for (;;) {
        std::deque<Pendente*> grupo;
        {
            std::unique_lock trava(trava_);
            chegou_.wait(trava, [this] { return parar_ || !fila_.empty(); });
            if (fila_.empty())
                return;
            // Those that arrived while the previous group synced go together.
            while (!fila_.empty() && grupo.size() < limiteGrupo) {
                grupo.push_back(fila_.front());
                fila_.pop_front();
            }
        }
        Metricas::doProcesso().grupoGravado(grupo.size());
        std::stable_sort(grupo.begin(), grupo.end(),
                         [](const Pendente* a, const Pendente* b) { return a->trava < b->trava; });
        gravarGrupo(grupo);
        std::lock_guard trava(trava_);
        for (Pendente* p : grupo) {
            if (p->adiada)
                fila_.push_front(p);
            else if (p->erro)
                p->resultado.set_exception(p->erro);
            else
                p->resultado.set_value(std::move(p->texto));
        }
    }
}

bool GravadorEmGrupo::conectar(std::deque<Pendente*>& grupo)
{
    if (conexao_ && conexao_->utilizavel())
        return true;
    const bool perdida = conexao_ != nullptr;
    conexao_.reset();
    try {
        conexao_ = abrirConexao(destino_);
        logInfo("gravação: conexão com o banco restabelecida");
        Metricas::doProcesso().reconexaoBanco("gravacao");
        return true;
    } catch (const ErroBanco& erro) {
        if (perdida)
            logErro(std::string("gravação: conexão com o banco perdida: ") + erro.what());
        for (Pendente* p : grupo)
            p->erro = std::current_exception();
        return false;
    }
}

void GravadorEmGrupo::gravarTarefa(Pendente& pendente)
{
    pendente.adiada = false;
    Comando(*conexao_, "SAVEPOINT tarefa").executar();
    try {
        pendente.texto = pendente.tarefa(*conexao_);
        pendente.erro = nullptr;
    } catch (const ErroBanco& erro) {
        pendente.erro = std::current_exception();
        // The rest of the group commits and lets go of its locks; then this one runs again.
        pendente.adiada =
            erro.tipo() == ErroBanco::Tipo::Conflito && ++pendente.adiamentos <= limiteAdiamentos;
    } catch (...) {
        pendente.erro = std::current_exception();
    }
    // A failure to undo the one task leaves the whole group in doubt: it goes up, undone.
    if (pendente.erro)
        Comando(*conexao_, "ROLLBACK TO tarefa").executar();
    Comando(*conexao_, "RELEASE tarefa").executar();
}

void GravadorEmGrupo::gravarGrupo(std::deque<Pendente*>& grupo)
{
    if (!conectar(grupo))
        return;
    try {
        std::optional<Transacao> transacao;
        try {
            transacao.emplace(*conexao_);
        } catch (const ErroBanco&) {
            // A connection left idle while the database went away is found lost only here, before
            // anything of the group ran: the group runs once more on a new one.
            if (conexao_->utilizavel() || !conectar(grupo))
                throw;
            transacao.emplace(*conexao_);
        }
        for (Pendente* p : grupo)
            gravarTarefa(*p);
        transacao->confirmar();
    } catch (...) {
        // Nothing of the group was committed: every task not already refused shares the failure.
        const auto erro = std::current_exception();
        for (Pendente* p : grupo) {
            p->texto.clear();
            p->adiada = false;
            if (!p->erro)
                p->erro = erro;
        }
    }
}

} // namespace norvak::servidor
