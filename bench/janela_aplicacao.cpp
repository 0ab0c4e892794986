#include "janela_aplicacao.h"

#include "infra/aplicacao.h"
#include "page/lista/lista_page_logica.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTimer>

namespace {
// A load that takes longer has failed, even under an emulator.
constexpr int limiteCargaMs = 600000;
} // namespace

void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

JanelaAplicacao::JanelaAplicacao(QSize tamanho)
{
    Aplicacao::configurarMotor(motor_);
    motor_.setInitialProperties(
        {{u"esperaInicialMs"_qs, 0}, {u"width"_qs, tamanho.width()}, {u"height"_qs, tamanho.height()}});
    motor_.load(QUrl(QString::fromLatin1(Aplicacao::urlRaiz)));
    if (motor_.rootObjects().isEmpty())
        qFatal("a janela não abriu");
    janela_ = qobject_cast<QQuickWindow*>(motor_.rootObjects().constFirst());
    esperar(300);
    avaliar(u"navegar('/menu')"_qs);
    esperar(300);
}

QVariant JanelaAplicacao::avaliar(const QString& script)
{
    QQmlExpression expressao(motor_.rootContext(), janela_, script);
    const QVariant valor = expressao.evaluate();
    if (expressao.hasError())
        qFatal("%s", qPrintable(expressao.error().toString()));
    return valor;
}

ListaPageLogica& JanelaAplicacao::abrirLista()
{
    auto* pagina = avaliar(u"navegar('/estoquelista')"_qs).value<QObject*>();
    auto* logica =
        pagina ? qobject_cast<ListaPageLogica*>(pagina->property("logica").value<QObject*>()) : nullptr;
    if (!logica)
        qFatal("a lista de estoque não abriu");
    // The page starts its load once it is up: done when its rows are in, or it failed.
    const auto concluida = [logica] {
        return !logica->carregando() && (logica->fonteDados() || !logica->falhaCarga().isEmpty());
    };
    QEventLoop laco;
    const auto conferir = [&] {
        if (concluida())
            laco.quit();
    };
    QObject::connect(logica, &ListaPageLogica::cargaChanged, &laco, conferir);
    QObject::connect(logica, &ListaPageLogica::fonteDadosChanged, &laco, conferir);
    QTimer::singleShot(limiteCargaMs, &laco, &QEventLoop::quit);
    if (!concluida())
        laco.exec();
    if (!logica->fonteDados())
        qFatal("a lista de estoque não carregou: %s", qPrintable(logica->falhaCarga()));
    desenhar();
    return *logica;
}

void JanelaAplicacao::fecharLista()
{
    avaliar(u"voltar()"_qs);
    // The page's exit transition, then its deferred deletion.
    esperar(800);
    // Objects deleted let go of script values, whose collection lets go of more objects.
    for (int vez = 0; vez < 2; ++vez) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        motor_.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        esperar(100);
    }
}

void JanelaAplicacao::desenhar()
{
    janela_->grabWindow();
}
