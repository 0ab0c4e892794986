#pragma once
#include <QString>

class QApplication;

namespace ApoioTeste {
// Deterministic start for every test program: settings in a test folder, pt_BR, the module's QML.
void prepararAplicacao(QApplication& app);
// Forgets what the client keeps on disk (the kept lists of every user and server), as on a new
// machine.
void limparDadosLocais();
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
