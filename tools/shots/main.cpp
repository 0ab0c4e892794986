// Renders the screens of the tour at phone (400 x 800) and desktop (1280 x 800) size.
#include "quadro_gerado.h"
#include "roteiro.h"

#include "infra/aplicacao.h"
#include "infra/preferencias.h"
#include "page/login/login_page_logica.h"
#include "page/relatorio/geracao_relatorio.h"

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
#include <QStandardPaths>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// Logs in to the reference server through the login screen's own logic, as a user would.
bool fazerLogin(const QString& porta)
{
    Preferencias::gravar(Preferencias::chaveIpServidor, u"127.0.0.1"_qs);
    Preferencias::gravar(Preferencias::chavePortaServidor, porta);
    LoginPageLogica login;
    login.getCredential();
    login.getPegaNumeroIP();
    login.setProperty("usuario", u"gerente"_qs);
    login.setProperty("senha", u"gerente"_qs);
    QEventLoop laco;
    bool entrou = false;
    QObject::connect(&login, &LoginPageLogica::entrou, &laco, [&] {
        entrou = true;
        laco.quit();
    });
    QObject::connect(&login, &LoginPageLogica::avisarErro, &laco, [&](const QString& erro) {
        qWarning().noquote() << "login das imagens falhou:" << erro;
        laco.quit();
    });
    QObject::connect(&login, &LoginPageLogica::informar, &laco, &QEventLoop::quit);
    login.pressionarLogin();
    if (login.carregando())
        laco.exec();
    return entrou;
}

// Where the tour's reports and labels go (scripts read them as pastaRelatorios and pastaEtiquetas).
QString pastaRelatorios;
QString pastaEtiquetas;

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

bool fotografar(const Cena& cena, QSize tamanho, const QString& arquivo)
{
    QuadroGerado quadroGerado; // outlives the engine that reaches it
    QQmlApplicationEngine motor;
    Aplicacao::configurarMotor(motor);
    motor.rootContext()->setContextProperty(u"pastaRelatorios"_qs, pastaRelatorios);
    motor.rootContext()->setContextProperty(u"pastaEtiquetas"_qs, pastaEtiquetas);
    motor.rootContext()->setContextProperty(u"quadroGerado"_qs, &quadroGerado);
    motor.setInitialProperties({{u"esperaInicialMs"_qs, cena.passarSplash ? 0 : 600000},
                                {u"width"_qs, tamanho.width()},
                                {u"height"_qs, tamanho.height()}});
    motor.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    if (motor.rootObjects().isEmpty())
        return false;
    auto* janela = qobject_cast<QQuickWindow*>(motor.rootObjects().constFirst());
    esperar(300);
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
        esperar(passo.esperaMs);
    }
    return janela->grabWindow().save(arquivo);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Aplicacao::configurar(app);

    QCommandLineParser opcoes;
    opcoes.addOption({u"out"_qs, u"pasta das imagens"_qs, u"pasta"_qs});
    opcoes.addOption({u"porta"_qs, u"porta do servidor de referência"_qs, u"porta"_qs});
    opcoes.addOption({u"so"_qs, u"só as cenas com este nome"_qs, u"nome"_qs});
    opcoes.process(app);
    const QString pasta = opcoes.value(u"out"_qs);
    QDir().mkpath(pasta);
    const QString porta = opcoes.value(u"porta"_qs);
    pastaRelatorios = QDir(pasta).filePath(u"relatorios"_qs);
    pastaEtiquetas = QDir(pasta).filePath(u"etiquetas"_qs);
    // No viewer opens during the tour: the report's page is rendered below instead.
    GeracaoRelatorio::definirAbertura([](const QUrl&) { return true; });
    bool logado = false;

    const std::pair<const char*, QSize> tamanhos[] = {{"phone", {400, 800}}, {"desktop", {1280, 800}}};
    int falhas = 0;
    for (const Cena& cena : roteiro()) {
        if (opcoes.isSet(u"so"_qs) && !cena.nome.startsWith(opcoes.value(u"so"_qs)))
            continue;
        if (cena.logado && !logado && !(logado = fazerLogin(porta))) {
            qWarning().noquote() << "FALHA" << cena.nome << ": sem login no servidor de referência";
            ++falhas;
            continue;
        }
        for (const auto& [sufixo, tamanho] : tamanhos) {
            const QString arquivo = u"%1/%2-%3.png"_qs.arg(pasta, cena.nome, QLatin1String(sufixo));
            const bool ok = fotografar(cena, tamanho, arquivo);
            qInfo().noquote() << (ok ? "ok   " : "FALHA") << arquivo;
            falhas += ok ? 0 : 1;
        }
    }
    for (const auto& [nome, pastaPdf] :
         {std::pair{u"relatorio"_qs, pastaRelatorios}, {u"etiquetas"_qs, pastaEtiquetas}}) {
        if (opcoes.isSet(u"so"_qs) && !nome.startsWith(opcoes.value(u"so"_qs)))
            continue;
        const QString arquivo = u"%1/%2-pdf.png"_qs.arg(pasta, nome);
        const bool ok = fotografarRelatorio(pastaPdf, arquivo);
        qInfo().noquote() << (ok ? "ok   " : "FALHA") << arquivo;
        falhas += ok ? 0 : 1;
    }
    return falhas == 0 ? 0 : 1;
}
