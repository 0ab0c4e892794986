#include "apoio/apoio_teste.h"

#include "infra/aplicacao.h"

#include <QApplication>
#include <QStandardPaths>

namespace ApoioTeste {
void prepararAplicacao(QApplication& app)
{
    // Must come before the first QSettings, or the user's own preferences would be read.
    QStandardPaths::setTestModeEnabled(true);
    Aplicacao::configurar(app);
}
} // namespace ApoioTeste
