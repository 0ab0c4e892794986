#pragma once
#include <QString>

// The folder of the client's modules, the parts it loads only when first needed (lib/<multiarch>/norvak
// beside the folder `pastaPrograma` of the program: /usr/lib/… when installed, the build's lib/ when
// built), and the folder of their QML modules in it.
namespace PastaModulos {
QString doPrograma(const QString& pastaPrograma);
QString importacoesQml(const QString& pastaPrograma);
} // namespace PastaModulos
