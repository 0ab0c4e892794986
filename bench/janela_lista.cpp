// The client's stock list screen at a phone's size (400 × 800), for bench_lista_arm64, which starts
// this program of this machine's build and of the arm64 build (under qemu) against one reference
// server: logged in as gerente on 127.0.0.1 at the port given, it opens the list through the menu's
// route and prints on standard output "<first page drawn, ms> <search keystroke drawn, ms>": the
// median time from opening the list to its first page drawn (after one opening that loads what every
// list screen needs once), and the median time from a key reaching the search field to the page it
// leaves drawn, over the keys of typing "conexao aco" and clearing it with Esc, twice.
//
// A person's key on a list screen waits first in the scanner's filter (LeitorTeclado: its interval
// and a margin, a timer that is the same on any machine); the keys here go to the field as the
// window hands them on once the filter lets them go, so that the time is the build's own work.
#include "entrada_automatica.h"
#include "janela_aplicacao.h"

#include "infra/aplicacao.h"
#include "infra/pasta_local.h"
#include "page/lista/lista_page_logica.h"
#include "page/lista/tabela_data_source.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(NorvakPlugin)

namespace {
constexpr int aberturas = 5;
constexpr int digitacoes = 2;
const QString termo = u"conexao aco"_qs;

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Acao> double ms(Acao acao)
{
    QElapsedTimer tempo;
    tempo.start();
    acao();
    return double(tempo.nsecsElapsed()) / 1e6;
}

void teclar(QObject& campo, int tecla, const QString& texto)
{
    QKeyEvent pressionada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(&campo, &pressionada);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(&campo, &solta);
}

// The search index is built the first time a term is typed, over turns of the event loop; the keys
// timed are those typed once it is there.
void prepararBusca(ListaPageLogica& logica)
{
    logica.buscar(u"x"_qs);
    while (logica.fonteDados()->preparandoBusca())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    logica.buscar(QString());
}

std::vector<double> teclasDaBusca(JanelaAplicacao& janela, ListaPageLogica& logica)
{
    prepararBusca(logica);
    janela.avaliar(u"pilha.currentItem.focarBusca()"_qs);
    auto* campo = janela.avaliar(u"pilha.currentItem.tabela.campoBusca"_qs).value<QObject*>();
    if (!campo)
        qFatal("a lista não tem o campo de busca");
    const auto conferir = [&logica](const QString& esperado) {
        if (logica.textoBusca() != esperado)
            qFatal("a busca ficou em \"%s\", não em \"%s\"", qPrintable(logica.textoBusca()),
                   qPrintable(esperado));
    };
    std::vector<double> tempos;
    for (int vez = 0; vez < digitacoes; ++vez) {
        for (qsizetype n = 1; n <= termo.size(); ++n) {
            const QChar c = termo.at(n - 1);
            tempos.push_back(ms([&] {
                teclar(*campo, c.toUpper().unicode(), QString(c));
                janela.desenhar();
            }));
            conferir(termo.left(n));
        }
        tempos.push_back(ms([&] {
            teclar(*campo, Qt::Key_Escape, QString());
            janela.desenhar();
        }));
        conferir(QString());
    }
    return tempos;
}
} // namespace

int main(int argc, char** argv)
{
    Aplicacao::configurarMemoria();
    QApplication app(argc, argv); // Qt Charts needs it, as in the client's main
    QStandardPaths::setTestModeEnabled(true);
    // Preferences and the folders kept per user and server of this process alone: the other build's
    // runs beside it.
    QTemporaryDir pastaPropria;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pastaPropria.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pastaPropria.path());
    PastaLocal::definirBaseParaTeste(pastaPropria.filePath(u"dados"_qs));
    Aplicacao::configurar(app);
    if (argc != 2)
        qFatal("uso: janela_lista PORTA");
    if (const QString falha = EntradaAutomatica::entrar(u"127.0.0.1"_qs, QString::fromLocal8Bit(argv[1]),
                                                        u"gerente"_qs, u"gerente"_qs);
        !falha.isEmpty())
        qFatal("sem login no servidor de referência: %s", qPrintable(falha));

    JanelaAplicacao janela({400, 800});
    janela.abrirLista();
    janela.fecharLista();
    std::vector<double> paginas;
    for (int i = 0; i < aberturas; ++i) {
        paginas.push_back(ms([&] { janela.abrirLista(); }));
        janela.fecharLista();
    }
    const std::vector<double> teclas = teclasDaBusca(janela, janela.abrirLista());
    std::printf("%.3f %.3f\n", mediana(paginas), mediana(teclas));
    return 0;
}
