// What a screen reader hears: the real screens (login, a list, a form, the camera view) at a phone's
// size, read back through AT-SPI by a Python script of pyatspi on the session's accessibility bus
// (started by the test's wrapper): every control has a name and a role it can say; a field is named by
// its label, an icon-only button by its action, a table row by its material and balance.
#include "apoio/apoio_teste.h"
#include "page/apoio_telas.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
struct Objeto {
    QString papel;
    QString nome;
    QString descricao;
};

// The roles of what a user acts on or reads as a thing of its own: each must have a name to be said.
// A scroll bar is not among them: AT-SPI gives it its orientation and value, which is what a reader
// says, and it belongs to the view it scrolls.
bool precisaDeNome(const QString& papel)
{
    static const QStringList papeis{
        u"push button"_qs, u"toggle button"_qs, u"check box"_qs,      u"radio button"_qs, u"combo box"_qs,
        u"text"_qs,        u"entry"_qs,         u"password text"_qs,  u"spin button"_qs,  u"slider"_qs,
        u"menu item"_qs,   u"list item"_qs,     u"table cell"_qs,     u"link"_qs,         u"image"_qs,
        u"page tab"_qs,    u"switch"_qs,        u"check menu item"_qs};
    return papeis.contains(papel);
}
} // namespace

class TesteAcessibilidade : public QObject, ApoioTelas {
    Q_OBJECT

    // The tree as the script reads it, the event loop answering its questions meanwhile.
    QList<Objeto> arvore() const
    {
        QProcess script;
        script.start(
            QStringLiteral(NORVAK_PYTHON_SISTEMA),
            {QStringLiteral(NORVAK_ARVORE_ATSPI), QString::number(QCoreApplication::applicationPid())});
        if (!QTest::qWaitFor([&] { return script.state() == QProcess::NotRunning; }, 60000)) {
            script.kill();
            script.waitForFinished();
        }
        const QByteArray saida = script.readAllStandardOutput();
        if (script.exitCode() != 0)
            qWarning().noquote() << "árvore AT-SPI:" << script.readAllStandardError();
        QList<Objeto> objetos;
        for (const QJsonValue& valor : QJsonDocument::fromJson(saida).array()) {
            const QJsonObject o = valor.toObject();
            objetos.append(
                {o[u"papel"_qs].toString(), o[u"nome"_qs].toString(), o[u"descricao"_qs].toString()});
        }
        return objetos;
    }
    static QStringList semNome(const QList<Objeto>& objetos)
    {
        QStringList achados;
        for (const Objeto& o : objetos)
            // Qt 6.4 gives a password field no accessible name, whatever is set: a reader says its role
            // ("senha") and its description, the hint.
            if (precisaDeNome(o.papel) && o.nome.trimmed().isEmpty() &&
                !(o.papel == u"password text"_qs && !o.descricao.isEmpty()))
                achados << o.papel + u" («"_qs + o.descricao + u"»)"_qs;
        return achados;
    }
    static bool tem(const QList<Objeto>& objetos, const QString& papel, const QString& nome,
                    const QString& descricao = QString())
    {
        return std::any_of(objetos.begin(), objetos.end(), [&](const Objeto& o) {
            return o.papel == papel && o.nome == nome && (descricao.isEmpty() || o.descricao == descricao);
        });
    }
    static QString listar(const QList<Objeto>& objetos)
    {
        QStringList linhas;
        for (const Objeto& o : objetos)
            linhas << o.papel + u": "_qs + o.nome;
        return linhas.join(u"; "_qs);
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        servidor->definirPadrao(
            RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(12))));
        servidor->responderPara(
            "/se1/despacharpedido?pLista=",
            RespostaRoteirizada::json(
                R"([{"PEDIDO":100,"DT_PEDIDO":"2024-03-05","CLIENTE":9,"VLR_TOTAL":12.5}])"));
    }
    void cleanup() { tela.reset(); }

    void telasTemNomeEPapel_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("nomeTela");
        QTest::addColumn<QString>("preparo");
        // What each screen must say, among the rest: role and name.
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("login") << u"/"_qs << u"LoginPage"_qs << QString()
                               << QStringList{u"text|Usuário"_qs, u"password text||Informe sua senha"_qs,
                                              u"push button|Configurar servidor"_qs, u"push button|LOGIN"_qs,
                                              u"image|NORVAK"_qs};
        QTest::newRow("lista") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << QString()
                               << QStringList{u"table cell|Material 1, Estoque 1,500"_qs,
                                              u"push button|Aplicar Filtro"_qs,
                                              u"push button|Relatório PDF"_qs,
                                              u"push button|Escanear"_qs,
                                              u"text|Buscar na lista"_qs,
                                              u"push button|Voltar"_qs,
                                              u"page tab|Produto Acabado"_qs};
        QTest::newRow("formulario") << u"/estoquelista"_qs << u"EstoquePersistePage"_qs << u"formulario"_qs
                                    << QStringList{u"push button|Salvar"_qs, u"combo box|* Movimento"_qs,
                                                   u"text|* Qtde Lançamento"_qs, u"text|Observação"_qs,
                                                   u"label|Material"_qs};
        QTest::newRow("menu") << u"/menu"_qs << u"MenuPage"_qs << QString()
                              << QStringList{u"list item|Estoque"_qs, u"list item|Sair"_qs,
                                             u"page tab|Menu Principal"_qs};
        QTest::newRow("menu do estoque")
            << u"/estoque/menu_estoque"_qs << u"MenuCadastroEstoque"_qs << QString()
            << QStringList{u"list item|Prod.Acabado"_qs, u"list item|Almoxarifado"_qs};
        QTest::newRow("servidor") << u"/config_ip"_qs << u"PageConfigIP"_qs << QString()
                                  << QStringList{u"image|NORVAK"_qs};
        QTest::newRow("fila") << u"/fila_lancamentos"_qs << u"FilaLancamentosPage"_qs << QString()
                              << QStringList{u"page tab|Lançamentos guardados"_qs};
        QTest::newRow("despacho") << u"/despacharpedidolista"_qs << u"DespacharPedidoPersistePage"_qs
                                  << u"formulario"_qs << QStringList{u"push button|Salvar"_qs};
        QTest::newRow("filtro") << u"/estoquelista"_qs << u"FiltroPage"_qs << u"filtro"_qs
                                << QStringList{u"page tab|Materiais - Filtro"_qs};
        QTest::newRow("escanear") << u"/estoquelista"_qs << u"EstoqueListaPage"_qs << u"escanear"_qs
                                  << QStringList{u"push button|Fechar câmera"_qs};
    }
    void telasTemNomeEPapel()
    {
        QFETCH(QString, rota);
        QFETCH(QString, nomeTela);
        QFETCH(QString, preparo);
        QFETCH(QStringList, esperados);
        const QString telaDaRota = preparo.isEmpty() || preparo == u"escanear"_qs ? nomeTela
                                   : rota == u"/despacharpedidolista"_qs ? u"DespacharPedidoListaPage"_qs
                                                                         : u"EstoqueListaPage"_qs;
        QVERIFY(abrir(rota, telaDaRota, u"111"_qs, {{u"width"_qs, 360}, {u"height"_qs, 720}}));
        if (telaDaRota.endsWith(u"ListaPage"_qs))
            QVERIFY(esperarLinhas());
        if (preparo == u"formulario"_qs)
            QVERIFY(abrirPersiste(0, nomeTela, 0));
        if (preparo == u"filtro"_qs) {
            QMetaObject::invokeMethod(logica(), "chamarFiltro");
            QVERIFY(tela->esperarTela(nomeTela));
        }
        if (preparo == u"escanear"_qs)
            tela->telaAtual()->setProperty("escaneando", true);
        QTRY_VERIFY(!tela->pilha()->property("busy").toBool());

        const QList<Objeto> objetos = arvore();
        QVERIFY2(objetos.size() > 5, qPrintable(listar(objetos)));
        const QStringList faltando = semNome(objetos);
        QVERIFY2(faltando.isEmpty(), qPrintable(faltando.join(u", "_qs)));
        for (const QString& esperado : esperados)
            QVERIFY2(tem(objetos, esperado.section(u'|', 0, 0), esperado.section(u'|', 1, 1),
                         esperado.section(u'|', 2, 2)),
                     qPrintable(esperado + u" em: "_qs + listar(objetos)));
    }
};

NORVAK_TEST_MAIN(TesteAcessibilidade)
#include "tst_acessibilidade.moc"
