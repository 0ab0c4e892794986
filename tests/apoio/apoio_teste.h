#pragma once
#include <QString>
#include <QVariantMap>

class QApplication;
class QQmlApplicationEngine;
class QWindow;

namespace ApoioTeste {
// Deterministic start for every test program: settings in a test folder, pt_BR, the module's QML.
void prepararAplicacao(QApplication& app);
// Forgets what the client keeps on disk (the kept lists of every user and server), as on a new
// machine.
void limparDadosLocais();
// The program's root window as the program loads it, on `motor` set up as the program sets it up, with
// these initial properties; null when it did not load.
QWindow* carregarJanela(QQmlApplicationEngine& motor, const QVariantMap& iniciais = {});
} // namespace ApoioTeste

// A QTest main() with a QApplication (Qt Charts and the Material style need one) and the test set-up.
#define NORVAK_TEST_MAIN(Classe)                                                                             \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        ApoioTeste::prepararAplicacao(app);                                                                  \
        Classe teste;                                                                                        \
        return QTest::qExec(&teste, argc, argv);                                                             \
    }
