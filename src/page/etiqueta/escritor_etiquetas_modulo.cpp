#include "page/etiqueta/escritor_etiquetas_modulo.h"

#include "infra/categorias_log.h"
#include "infra/pasta_modulos.h"

#include <QCoreApplication>
#include <QLibrary>

namespace EscritorEtiquetasModulo {
namespace {
Criar funcaoDoModulo()
{
    // A library loaded through QLibrary stays loaded when the QLibrary object goes; the QML engine's
    // loading of the same file, before or after, shares it.
    static const Criar funcao = [] {
        QLibrary modulo(PastaModulos::doPrograma(QCoreApplication::applicationDirPath()) + u'/' +
                        QLatin1String(arquivo));
        const auto criar = reinterpret_cast<Criar>(modulo.resolve(nomeFuncao));
        if (!criar)
            qCCritical(logEtiqueta) << "módulo das etiquetas não carregado:" << modulo.errorString();
        return criar;
    }();
    return funcao;
}
} // namespace

bool disponivel()
{
    return funcaoDoModulo() != nullptr;
}

std::unique_ptr<EscritorRelatorio> criar(QIODevice& destino, const QString& titulo,
                                         const ModeloEtiqueta& modelo, const CamposEtiqueta& campos)
{
    const Criar criarNoModulo = funcaoDoModulo();
    if (!criarNoModulo)
        return nullptr;
    return std::unique_ptr<EscritorRelatorio>(criarNoModulo(destino, titulo, modelo, campos));
}
} // namespace EscritorEtiquetasModulo
