#pragma once
// Shared by the tests of the list and form screens in the real application window, fed by the
// scriptable loopback server: opening a route past the login, the table's cells, the dialog boxes,
// keys and the movement-type drop-down.
#include "apoio/servidor_http_teste.h"
#include "apoio/tela_teste.h"
#include "apoio_lista.h"
#include "apoio_teclado.h"

#include <QPoint>
#include <QQuickItem>
#include <QTest>
#include <memory>

class ApoioTelas {
protected:
    std::unique_ptr<ServidorHttpTeste> servidor;
    std::unique_ptr<TelaTeste> tela;

    // The application past the login screen, pointed at the test server, with a route on top.
    bool abrir(const QString& rota, const QString& nomeTela, const QString& moduloEstoque = u"111"_qs,
               const QVariantMap& propriedades = {})
    {
        tela = std::make_unique<TelaTeste>(propriedades);
        if (!tela->carregou() || !tela->esperarTela(u"LoginPage"_qs))
            return false;
        ApoioLista::apontarPara(servidor->portaTexto(), moduloEstoque);
        QMetaObject::invokeMethod(tela->window(), "navegar", Q_ARG(QVariant, rota));
        return tela->esperarTela(nomeTela);
    }
    QObject* logica() const { return tela->telaAtual()->property("logica").value<QObject*>(); }
    QString tituloDaTela() const
    {
        return tela->telaAtual()->property("header").value<QObject*>()->property("titulo").toString();
    }
    bool esperarLinhas() const
    {
        return QTest::qWaitFor([&] {
            return tela->telaAtual()->property("fonte").value<QObject*>() &&
                   !logica()->property("carregando").toBool();
        });
    }
    QString texto(const QString& nome) const
    {
        QQuickItem* item = tela->item(nome);
        return item ? item->property("text").toString() : u"<sem %1>"_qs.arg(nome);
    }
    QQuickItem* celula(int linha, int coluna) const
    {
        QQuickItem* tabela = tela->item(u"linhasTabela"_qs);
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(tabela, "itemAtCell", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(QPoint, QPoint(coluna, linha)));
        return item;
    }
    QString textoCelula(int linha, int coluna) const
    {
        QQuickItem* item = celula(linha, coluna);
        return item ? item->property("display").toString() : QString();
    }
    QObject* caixa() const
    {
        return tela->window()->property("caixas").value<QObject*>()->property("caixaAtual").value<QObject*>();
    }
    bool responderCaixa(const QString& botao) const
    {
        if (!QTest::qWaitFor([&] { return caixa() && caixa()->property("opened").toBool(); }))
            return false;
        auto* conteudo = caixa()->property("contentItem").value<QQuickItem*>();
        return TelaTeste::clicarItem(tela->item(u"botao"_qs + botao, conteudo));
    }
    void tecla(Qt::Key chave) const { ApoioTeclado::tecla(tela->window(), chave); }
    // Waits until the entry of the named field holds the cursor, with the window active.
    bool esperarCursorEm(const QString& campo) const
    {
        ApoioTeclado::ativar(tela->window());
        return QTest::qWaitFor(
            [&] { return tela->item(u"entrada"_qs, tela->item(campo))->hasActiveFocus(); });
    }
    // Opens the form of a row of the page on display (tapping the cell of the given column) and waits for it.
    bool abrirPersiste(int linha, const QString& nomeTela, int coluna = 4) const
    {
        return TelaTeste::clicarItem(celula(linha, coluna)) && tela->esperarTela(nomeTela);
    }
    bool escolherMovimento(const QString& tipo) const
    {
        QQuickItem* combo = tela->item(u"caixaSelecao"_qs, tela->item(u"campoMovimento"_qs));
        if (!TelaTeste::clicarItem(combo))
            return false;
        auto* popup = combo->property("popup").value<QObject*>();
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }))
            return false;
        return TelaTeste::clicarItem(
                   tela->item(u"opcao:"_qs + tipo, popup->property("contentItem").value<QQuickItem*>())) &&
               QTest::qWaitFor([&] { return !popup->property("visible").toBool(); });
    }
};
