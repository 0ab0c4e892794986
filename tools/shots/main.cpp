// Renders the screens of the tour at phone (400 x 800) and desktop (1280 x 800) size; with --wayland,
// the phone's screens on the Wayland compositor it runs on, at that compositor's size, taken by grim.
#include "leitor_simulado.h"
#include "quadro_gerado.h"
#include "roteiro.h"
#include "sem_servidor.h"

#include "entrada_automatica.h"

#include "infra/aplicacao.h"
#include "infra/pasta_local.h"
#include "infra/plataforma.h"
#include "infra/sessao.h"
#include "model/escrita_registro.h"
#include "page/fila/formulario_guardado.h"
#include "page/relatorio/geracao_relatorio.h"
#include "service/conexao_servidor.h"
#include "service/estoque_service.h"
#include "service/fila_lancamentos.h"
#include "service/producao_service.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <optional>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// Logs in to the reference server as "gerente", as a user would; the session's token goes with every
// later request of the tour.
bool fazerLogin(const QString& porta)
{
    const QString falha = EntradaAutomatica::entrar(u"127.0.0.1"_qs, porta, u"gerente"_qs, u"gerente"_qs);
    if (!falha.isEmpty())
        qWarning().noquote() << "login das imagens falhou:" << falha;
    return falha.isEmpty();
}

// Where the tour's reports and labels go (scripts read them as pastaRelatorios and pastaEtiquetas).
QString pastaRelatorios;
// The port of the tour's HTTPS server, whose self-signed certificate no authority vouches for
// (scripts read it as portaTls).
QString portaTls;

// The whole preferences store: a scene may point the settings at another server, and the next one
// starts from the store as it was before.
QVariantMap preferenciasGuardadas()
{
    QSettings preferencias;
    QVariantMap valores;
    for (const QString& chave : preferencias.allKeys())
        valores.insert(chave, preferencias.value(chave));
    return valores;
}

void restaurarPreferencias(const QVariantMap& valores)
{
    QSettings preferencias;
    preferencias.clear();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        preferencias.setValue(it.key(), it.value());
    preferencias.sync();
}
QString pastaEtiquetas;

// The outbox's refused posting of the "fila" scenes (scripts read it as ordemRecusada), and its folder.
qint64 ordemRecusada = 0;
QString pastaFila;

template <typename T> QCoro::Task<std::optional<T>> comoOpcional(QCoro::Task<T> tarefa)
{
    co_return co_await std::move(tarefa);
}
// A service's answer, the event loop running meanwhile (its result has no default value).
template <typename T> T esperarTarefa(QCoro::Task<T>&& tarefa)
{
    return *QCoro::waitFor(comoOpcional(std::move(tarefa)));
}

// The outbox of the scenes away from the server, as the logged-in user would have it: a production
// loss beyond what is in production, which the reference server refused while it answered
// (prepararRecusa), and two stock exits kept once it stopped (guardarAguardando).
QList<EstoqueModel> estoqueDaFila;

bool guardarNaFila(Lancamento lancamento, const QString& resumo, const QString& rota, const QString& titulo,
                   const QByteArray& registro)
{
    LancamentoGuardado l;
    l.lancamento = std::move(lancamento);
    l.chave = QUuid::createUuid();
    l.resumo = resumo;
    l.formulario = FormularioGuardado::montar(rota, titulo, registro);
    return FilaLancamentos::instancia()->guardar(l);
}

bool prepararRecusa()
{
    FilaLancamentos* fila = FilaLancamentos::instancia();
    FilaLancamentos::sondagem() = {std::chrono::hours(1), std::chrono::hours(1)};
    // Opened at login already; kept in pastaFila in case a scene ends the session (which closes it).
    auto conexao = ConexaoServidor::daSessao();
    pastaFila = conexao->pastaLocal().value_or(QString());
    if (pastaFila.isEmpty() || !fila->abrir(pastaFila, conexao))
        return false;
    auto producao = esperarTarefa(ProducaoService(*conexao).consultarLista());
    auto estoque = esperarTarefa(EstoqueService(*conexao).consultarLista());
    if (!fila->aberta() || !producao.temValor() || producao.valor().isEmpty() || !estoque.temValor() ||
        estoque.valor().size() < 2) {
        qWarning() << "fila das imagens: fila aberta" << fila->aberta() << "listas" << producao.temValor()
                   << estoque.temValor();
        return false;
    }
    const QString usuario = Sessao::valores().codigoUsuario.value_or(QString());
    const ProducaoModel& chapa = producao.valor().constFirst();
    MovimentoProducao perda;
    perda.material = chapa.material;
    perda.operacaoProducao = u"PERDA"_qs;
    perda.lanctoProducao = 99999;
    perda.observacaoProducao = u"SUCATA DO TURNO B"_qs;
    perda.codusuario = usuario;
    if (!guardarNaFila(
            ProducaoService::lancamento(perda),
            u"Material %1 · %2 · PERDA 99.999,00"_qs.arg(*chapa.material).arg(chapa.texto(chapa.descricao)),
            u"/producaopersiste"_qs, u"Manuteção Produção"_qs, EscritaRegistro::texto(std::optional(chapa))))
        return false;
    fila->enviarAgora();
    if (!esperarAte([&] { return fila->separados() == 1; }, 10000)) {
        qWarning() << "fila das imagens: a perda não foi recusada;" << fila->aguardando() << "aguardando";
        return false;
    }
    ordemRecusada = fila->listar(1).constFirst().ordem;

    estoqueDaFila = estoque.valor();
    return true;
}

bool guardarAguardando()
{
    const QString usuario = Sessao::valores().codigoUsuario.value_or(QString());
    for (int i = 0; i < 2; ++i) {
        const EstoqueModel& linha = estoqueDaFila.at(i);
        MovimentoEstoque saida;
        saida.material = linha.material;
        saida.operacaoMovto = u"SAIDA MANUAL"_qs;
        saida.lanctoEstoque = 3 + i;
        saida.observacaoMovto = u"DOCA 2"_qs;
        saida.codusuario = usuario;
        if (!guardarNaFila(EstoqueService::lancamento(saida),
                           u"Material %1 · %2 · SAIDA MANUAL %3,00"_qs.arg(*linha.material)
                               .arg(linha.texto(linha.descricao))
                               .arg(3 + i),
                           u"/estoquepersiste"_qs, u"Manuteção Estoque"_qs,
                           EscritaRegistro::texto(std::optional(linha))))
            return false;
    }
    return true;
}

// The first page of the newest PDF in a folder as a picture, rendered by pdftoppm.
bool fotografarRelatorio(const QString& pasta, const QString& arquivo)
{
    const QFileInfoList pdfs = QDir(pasta).entryInfoList({u"*.pdf"_qs}, QDir::Files, QDir::Time);
    if (pdfs.isEmpty())
        return false;
    QString base = arquivo;
    base.chop(4); // pdftoppm adds ".png"
    return QProcess::execute(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, u"110"_qs, u"-singlefile"_qs,
                                              pdfs.first().absoluteFilePath(), base}) == 0;
}

// Evaluates the expression until it holds (an error, such as a screen not there yet, counts as not
// yet), for at most three minutes.
bool chegou(QQmlExpression&& condicao)
{
    return esperarAte(
        [&] {
            const bool verdade = condicao.evaluate().toBool();
            if (!condicao.hasError())
                return verdade;
            condicao.clearError();
            return false;
        },
        180000);
}

// On Wayland the picture is the compositor's own (grim): what the phone's screen shows, at its scale.
bool capturarComGrim(QQuickWindow* janela, const QString& arquivo)
{
    janela->requestUpdate();
    if (!esperarAte([&] { return janela->isExposed(); }, 5000))
        return false;
    esperar(200); // the frame just requested reaches the compositor's output
    return QProcess::execute(u"grim"_qs, {arquivo}) == 0;
}

bool fotografar(const Cena& cena, QSize tamanho, const QString& arquivo)
{
    QuadroGerado quadroGerado; // outlive the engine that reaches them
    LeitorSimulado leitor;
    QQmlApplicationEngine motor;
    Aplicacao::configurarMotor(motor);
    motor.rootContext()->setContextProperty(u"pastaRelatorios"_qs, pastaRelatorios);
    motor.rootContext()->setContextProperty(u"portaTls"_qs, portaTls);
    motor.rootContext()->setContextProperty(u"pastaEtiquetas"_qs, pastaEtiquetas);
    motor.rootContext()->setContextProperty(u"quadroGerado"_qs, &quadroGerado);
    motor.rootContext()->setContextProperty(u"leitor"_qs, &leitor);
    // The refused posting, or once a scene's form replaced it (a form closed while its posting was on
    // its way keeps the corrected one in its place), the first kept one.
    const QList<LancamentoGuardado> primeiro = FilaLancamentos::instancia()->listar(1);
    motor.rootContext()->setContextProperty(u"ordemRecusada"_qs,
                                            primeiro.isEmpty() ? ordemRecusada : primeiro.constFirst().ordem);
    motor.setInitialProperties({{u"esperaInicialMs"_qs, cena.passarSplash ? 0 : 600000},
                                {u"width"_qs, tamanho.width()},
                                {u"height"_qs, tamanho.height()}});
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    if (motor.rootObjects().isEmpty())
        return false;
    auto* janela = qobject_cast<QQuickWindow*>(motor.rootObjects().constFirst());
    leitor.setJanela(janela);
    esperar(300);
    FilaLancamentos* fila = FilaLancamentos::instancia();
    if (!pastaFila.isEmpty() && cena.nome.startsWith(u"fila"_qs) && !fila->aberta() &&
        !fila->abrir(pastaFila, ConexaoServidor::daSessao()))
        return false;
    const auto executar = [&](QObject* escopo, const QString& script) {
        if (script.isEmpty())
            return true;
        QQmlExpression expressao(motor.rootContext(), escopo, script);
        expressao.evaluate();
        if (expressao.hasError())
            qWarning() << cena.nome << expressao.error().toString();
        return !expressao.hasError();
    };
    if (!executar(janela, cena.script))
        return false;
    esperar(cena.esperaMs);
    for (const Passo& passo : cena.passos) {
        QObject* escopo = passo.alvo.isEmpty() ? janela : janela->findChild<QObject*>(passo.alvo);
        if (!escopo) {
            qWarning() << cena.nome << "sem o objeto" << passo.alvo;
            return false;
        }
        if (!executar(escopo, passo.script))
            return false;
        if (!passo.ate.isEmpty() && !chegou(QQmlExpression(motor.rootContext(), escopo, passo.ate))) {
            qWarning() << cena.nome << "a tela não chegou a" << passo.ate;
            return false;
        }
        esperar(passo.esperaMs);
    }
    if (QGuiApplication::platformName().startsWith(u"wayland"_qs))
        return capturarComGrim(janela, arquivo);
    return janela->grabWindow().save(arquivo);
}

// The screens a phone user meets on the way through the day, pictured on Wayland.
bool cenaDoTelefone(const Cena& cena)
{
    static const QStringList nomes{u"login"_qs,    u"menu"_qs,    u"estoquelista"_qs, u"estoquepersiste"_qs,
                                   u"escanear"_qs, u"teclado"_qs, u"fila-recusado"_qs};
    return nomes.contains(cena.nome);
}
} // namespace

int main(int argc, char* argv[])
{
    Plataforma::escolherTeclado();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Preferences and the folders kept per user and server of this tour alone: on a shared machine
    // tours run side by side, and one would otherwise point another at its own server.
    QTemporaryDir pastaPropria;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastaPropria.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pastaPropria.path());
    PastaLocal::definirBaseParaTeste(pastaPropria.filePath(u"dados"_qs));
    Aplicacao::configurar(app);

    QCommandLineParser opcoes;
    opcoes.addOption({u"out"_qs, u"pasta das imagens"_qs, u"pasta"_qs});
    opcoes.addOption({u"porta"_qs, u"porta do servidor de referência"_qs, u"porta"_qs});
    opcoes.addOption({u"porta-tls"_qs, u"porta do servidor de referência com HTTPS"_qs, u"porta"_qs});
    opcoes.addOption({u"so"_qs, u"só as cenas com este nome"_qs, u"nome"_qs});
    opcoes.addOption({u"curto"_qs, u"só o percurso curto, no tamanho de telefone"_qs});
    opcoes.addOption({u"wayland"_qs, u"só as telas do telefone, com o nome wayland-<tela>.png"_qs});
    opcoes.addOption(
        {u"servidor-pid"_qs, u"processo do servidor, parado para as cenas sem servidor"_qs, u"pid"_qs});
    opcoes.process(app);
    const QString pasta = opcoes.value(u"out"_qs);
    QDir().mkpath(pasta);
    const QString porta = opcoes.value(u"porta"_qs);
    portaTls = opcoes.value(u"porta-tls"_qs);
    pastaRelatorios = QDir(pasta).filePath(u"relatorios"_qs);
    pastaEtiquetas = QDir(pasta).filePath(u"etiquetas"_qs);
    // No viewer opens during the tour: the report's page is rendered below instead.
    GeracaoRelatorio::definirAbertura([](const QUrl&) { return true; });
    bool parado = false;

    const bool curto = opcoes.isSet(u"curto"_qs);
    const bool wayland = opcoes.isSet(u"wayland"_qs);
    // On Wayland the compositor gives the window its output's size (a phone's 360 x 720).
    std::vector<std::pair<QString, QSize>> tamanhos;
    if (wayland)
        tamanhos = {{u"wayland-%1.png"_qs, {360, 720}}};
    else if (curto)
        tamanhos = {{u"%1-phone.png"_qs, {400, 800}}};
    else
        tamanhos = {{u"%1-phone.png"_qs, {400, 800}}, {u"%1-desktop.png"_qs, {1280, 800}}};
    int falhas = 0;
    for (const Cena& cena : curto ? roteiroCurto() : roteiro()) {
        if (opcoes.isSet(u"so"_qs) && !cena.nome.startsWith(opcoes.value(u"so"_qs)))
            continue;
        if (wayland ? !cenaDoTelefone(cena) : cena.nome == u"teclado"_qs)
            continue;
        for (const auto& [modelo, tamanho] : tamanhos) {
            const QString arquivo = QDir(pasta).filePath(modelo.arg(cena.nome));
            // One login serves every scene until one goes back to the login screen, which ends it.
            if (cena.logado && !ConexaoServidor::daSessao()->temSessao() && !fazerLogin(porta)) {
                qWarning().noquote() << "FALHA" << arquivo << ": sem login no servidor de referência";
                ++falhas;
                continue;
            }
            // Away from the server the outbox holds a posting it refused while it answered, and two
            // kept since.
            if (cena.semServidor && !parado && !prepararRecusa()) {
                qWarning().noquote() << "FALHA" << arquivo << ": a fila de lançamentos não ficou pronta";
                ++falhas;
                continue;
            }
            if (cena.semServidor && !parado &&
                !(parado = pararServidor(opcoes.value(u"servidor-pid"_qs).toLongLong(), porta) &&
                           guardarAguardando())) {
                qWarning().noquote() << "FALHA" << arquivo << ": o servidor de referência não parou";
                ++falhas;
                continue;
            }
            const QVariantMap preferencias = preferenciasGuardadas();
            const bool ok = fotografar(cena, tamanho, arquivo);
            restaurarPreferencias(preferencias);
            qInfo().noquote() << (ok ? "ok   " : "FALHA") << arquivo;
            falhas += ok ? 0 : 1;
        }
    }
    for (const auto& [nome, pastaPdf] :
         {std::pair{u"relatorio"_qs, pastaRelatorios}, {u"etiquetas"_qs, pastaEtiquetas}}) {
        if (curto || wayland || (opcoes.isSet(u"so"_qs) && !nome.startsWith(opcoes.value(u"so"_qs))))
            continue;
        const QString arquivo = u"%1/%2-pdf.png"_qs.arg(pasta, nome);
        const bool ok = fotografarRelatorio(pastaPdf, arquivo);
        qInfo().noquote() << (ok ? "ok   " : "FALHA") << arquivo;
        falhas += ok ? 0 : 1;
    }
    return falhas == 0 ? 0 : 1;
}
