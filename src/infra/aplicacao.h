#pragma once

class QApplication;
class QQmlEngine;

// What the program, the tests and the picture tour set up the same way.
namespace Aplicacao {
// Before anything else in main, ahead of the threads: how the C library hands memory back (see the
// definition).
void configurarMemoria();
// Style, pt_BR locale, Qt's own texts in Portuguese, the icon and text fonts.
void configurar(QApplication& app);
// Lets QML files of the module import it by name, and find the modules loaded on first use.
void configurarMotor(QQmlEngine& motor);
inline constexpr auto urlRaiz = "qrc:/Norvak/MyApp.qml";
// The version of the build, from the project's one version number (CMakeLists.txt).
inline constexpr auto versao = NORVAK_VERSAO;
} // namespace Aplicacao
