#include "page/login/login_page_logica.h"

#include "infra/categorias_log.h"
#include "infra/constantes.h"
#include "infra/ip_local.h"
#include "infra/preferencias.h"
#include "infra/sessao.h"
#include "service/codificacao_url.h"
#include "service/fila_lancamentos.h"
#include "service/requisicao_http.h"
#include "service/service_base.h"
#include "service/texto_resposta.h"

#include "service/conexao_servidor.h"

#include <QPointer>
#include <QTimer>

namespace {
const QString mensagemTempoEsgotado = u"A conexão expirou!\nVerifique o servidor se está ativo"_qs;

QString lerPreferencia(const char* chave)
{
    return Preferencias::ler(chave).value_or(QString());
}

void lerServidorParaSessao()
{
    Sessao::alterar([](ValoresSessao& s) {
        s.ipServidor = lerPreferencia(Preferencias::chaveIpServidor);
        s.portaServidor = lerPreferencia(Preferencias::chavePortaServidor);
    });
}

bool servidorSeguro()
{
    return lerPreferencia(Preferencias::chaveHttpsServidor) == u"S"_qs;
}

// What the user reads when an attempt fails for a reason other than a refusal or the time-out.
QString mensagemDeFalha(const FalhaServico& falha)
{
    switch (falha.motivo) {
    case MotivoFalha::UrlInvalida:
        return u"O endereço do servidor não é válido.\nVerifique as configurações do servidor."_qs;
    case MotivoFalha::SemConexao:
        return u"Não foi possível conectar ao servidor.\nVerifique o endereço e se o servidor está ativo."_qs;
    case MotivoFalha::RespostaGrande:
        return u"O servidor enviou uma resposta grande demais.\nNão foi possível fazer o login."_qs;
    case MotivoFalha::IdentidadeMudou:
        return LoginPageLogica::mensagemIdentidadeMudou();
    case MotivoFalha::CertificadoInvalido:
        return u"O certificado do servidor não é válido (vencido, de outro endereço ou com defeito).\n"
               "Nada foi enviado."_qs;
    default:
        return u"O servidor enviou uma resposta inválida.\nNão foi possível fazer o login."_qs;
    }
}
} // namespace

void LoginPageLogica::getCredential()
{
    lerServidorParaSessao();
    usuario = lerPreferencia(Preferencias::chaveUsuario);
    emit loginChanged();
}

void LoginPageLogica::getPegaNumeroIP()
{
    // Off the screen's creation: the interface list comes a moment later, as on a phone.
    QTimer::singleShot(0, this, [] {
        if (auto ip = IpLocal::getLocalIpAddress())
            Sessao::alterar([&](ValoresSessao& s) { s.ipLocal = *ip; });
        else
            qCInfo(logLogin) << "nenhum endereço IPv4 do aparelho encontrado";
    });
}

void LoginPageLogica::pressionarLogin()
{
    if (tentando)
        return;
    if (usuario.isEmpty() || senha.isEmpty()) {
        emit informar(u"Usuário ou Senha devem ser informados"_qs);
        return;
    }
    tentando = true;
    emit loginChanged();
    clicaLogin();
}

void LoginPageLogica::clicaLogin()
{
    Preferencias::gravar(Preferencias::chaveUsuario, usuario);
    lerServidorParaSessao();
    enviarLogin();
}

void LoginPageLogica::enviarLogin()
{
    const ValoresSessao& s = Sessao::valores();
    if (s.ipServidor.value_or(QString()).isEmpty() || s.portaServidor.value_or(QString()).isEmpty() ||
        usuario.isEmpty() || senha.isEmpty()) {
        terminarTentativa();
        emit informar(u"ATENÇÃO! Preencha todos os campos."_qs);
        return;
    }
    login(usuario);
}

QString LoginPageLogica::mensagemIdentidadeMudou()
{
    return u"A identidade do servidor mudou: ele apresentou outra chave que a confiada antes.\n"
           "Nada foi enviado. Se a troca for esperada, limpe a chave confiada nas configurações "
           "do servidor."_qs;
}

QString LoginPageLogica::textoUrlLogin(bool seguro, const QString& ip, const QString& porta,
                                       const QString& usuario, const QString& senha)
{
    return (seguro ? u"https://"_qs : u"http://"_qs) + ip + QLatin1Char(':') + porta +
           u"/se1/login?pUsuario="_qs + CodificacaoUrl::escaparValorDigitado(usuario) + u"&pSenha="_qs +
           QString::fromLatin1(senha.toUtf8().toBase64());
}

QCoro::Task<> LoginPageLogica::login(QString usuarioEnviado)
{
    QPointer<LoginPageLogica> vivo(this);
    // Copied: the settings screen may rewrite the session's address while the answer is awaited.
    const QString ipServidor = *Sessao::valores().ipServidor;
    const QString portaServidor = *Sessao::valores().portaServidor;
    const bool seguro = servidorSeguro();
    // Never logged: the URL carries the password.
    auto url =
        CodificacaoUrl::montarUrl(textoUrlLogin(seguro, ipServidor, portaServidor, usuarioEnviado, senha));
    if (!url.temValor()) {
        qCWarning(logLogin) << "endereço do servidor inválido para o login";
        terminarTentativa();
        emit avisarErro(mensagemDeFalha(url.falha()));
        co_return;
    }
    // The connection of the session this attempt may open: the accepted login keeps it, and its
    // kept-alive connection, for every later request.
    auto conexao = ConexaoServidor::criar(seguro, ipServidor, portaServidor);
    // A named request: GCC 12 destroys a temporary inside a co_await expression twice.
    PedidoHttp pedido{"GET", url.valor(), {}, {}, limiteLogin};
    auto envio = conexao->enviar(std::move(pedido));
    const auto resposta = co_await std::move(envio);
    if (!vivo)
        co_return;
    terminarTentativa();

    if (resposta.falhou() && resposta.falha().motivo == MotivoFalha::ServidorDesconhecido) {
        // The handshake came first: nothing was sent. The user decides, then LOGIN goes again.
        conexaoEmDuvida = conexao;
        emit perguntarConfianca(ipServidor + u':' + portaServidor, conexao->impressaoApresentada());
        co_return;
    }
    if (resposta.falhou()) {
        qCWarning(logLogin).noquote() << "login falhou:" << resposta.falha().mensagem;
        emit avisarErro(resposta.falha().motivo == MotivoFalha::TempoEsgotado
                            ? mensagemTempoEsgotado
                            : mensagemDeFalha(resposta.falha()));
        co_return;
    }
    const RespostaHttp& http = resposta.valor();
    if (http.status != 200 && http.status != 201) {
        qCWarning(logLogin) << "login recusado pelo servidor com o status" << http.status;
        emit avisarErro(u"O servidor não aceitou o pedido de login (status %1)."_qs.arg(http.status));
        co_return;
    }
    auto texto = TextoResposta::emUtf8(http.corpo, http.tipoConteudo);
    auto lida = texto.temValor() ? lerRespostaLogin(texto.valor()) : texto.semValorComo<RespostaLogin>();
    if (lida.falhou()) {
        qCWarning(logLogin).noquote() << "resposta de login inválida:" << lida.falha().mensagem;
        emit avisarErro(mensagemDeFalha(lida.falha()));
        co_return;
    }
    if (!lida.valor().aceito) {
        emit avisarErro(u"Usuário ou senha inválido(s)"_qs);
        co_return;
    }
    aplicarNaSessao(lida.valor());
    // Lists and postings go to the server that has just accepted the user, also on a new login.
    conexao->setToken(lida.valor().sessao);
    conexao->setUsuario(lida.valor().codigoUsuario);
    ConexaoServidor::abrirSessao(conexao);
    // The user's postings kept on this device for this server go now, in the session just opened.
    abrirFila(std::move(conexao));
    emit entrou();
    // A login over a screen whose session had ended: that screen carries on.
    Sessao::retomar();
}

void LoginPageLogica::aplicarNaSessao(const RespostaLogin& resposta)
{
    Sessao::alterar([&](ValoresSessao& s) {
        s.codigoUsuario = resposta.codigoUsuario;
        s.nomeUsuario = resposta.nomeUsuario;
        s.moduloEstoque = resposta.moduloEstoque;
        s.moduloProducao = resposta.moduloProducao;
        s.moduloExpedicao = resposta.moduloExpedicao;
        s.moduloDashboard = resposta.moduloDashboard;
    });
    Constantes::setNomeEmpresaNova(resposta.nomeEmpresa);
}

void LoginPageLogica::abrirFila(std::shared_ptr<ConexaoServidor> conexao)
{
    FilaLancamentos* fila = FilaLancamentos::instancia();
    const auto pasta = conexao->pastaLocal();
    if (pasta) {
        fila->abrir(*pasta, std::move(conexao));
    } else {
        qCWarning(logFila) << "sem pasta para a fila de lançamentos desta sessão";
        fila->fechar();
    }
}

void LoginPageLogica::confiarServidor()
{
    if (!conexaoEmDuvida)
        return;
    conexaoEmDuvida->confiarNaChaveApresentada();
    conexaoEmDuvida.reset();
    pressionarLogin();
}

void LoginPageLogica::recusarServidor()
{
    conexaoEmDuvida.reset();
}

void LoginPageLogica::sair()
{
    // Kept postings wait on disk for this user's next login.
    FilaLancamentos::instancia()->fechar();
    ConexaoServidor::encerrarSessao();
}

void LoginPageLogica::terminarTentativa()
{
    tentando = false;
    emit loginChanged();
}
