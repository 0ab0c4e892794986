#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class ConexaoServidor;
Q_MOC_INCLUDE("service/conexao_servidor.h")

// The logic of a screen that talks to the server (lists, forms, the dashboard): it sends through the
// connection it is handed when it is made. QML hands the session's one (`conexao: ConexaoDaSessao.atual`),
// which follows a new login over the screen; tests hand their own. Every request keeps its connection
// alive until it completes, whatever the screen is handed meanwhile.
class LogicaConectada : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ConexaoServidor* conexao READ conexao WRITE setConexao NOTIFY conexaoChanged)

public:
    ConexaoServidor* conexao() const { return m_conexao.get(); }
    void setConexao(ConexaoServidor* conexao);

signals:
    void conexaoChanged();

protected:
    explicit LogicaConectada(QObject* pai) : QObject(pai) {}
    ~LogicaConectada() override;

    // The connection handed in; without one (a screen made without it), one without an address, on
    // which every request fails as for a server not configured, and the log says why.
    std::shared_ptr<ConexaoServidor> conexaoDaTela() const;

private:
    std::shared_ptr<ConexaoServidor> m_conexao;
};
