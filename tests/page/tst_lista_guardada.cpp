// Lists while away from the server: each list keeps the last answer of its whole list on disk, per
// user and server, and shows it, marked and with the time it was sent, when the server cannot be
// reached. Against the reference server (stopped and started again on its port), and against the
// scriptable loopback server for answers the reference server never gives.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "apoio_lista.h"
#include "servidor_em_teste.h"

#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/expedicao/despachar_pedido_lista_page_logica.h"
#include "page/mensagem_falha.h"
#include "page/producao/producao_lista_page_logica.h"
#include "service/estoque_service.h"
#include "service/gravacao_lista.h"
#include "service/lista_guardada.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <nlohmann/json.hpp>

namespace {
using norvak::teste::ServidorEmTeste;

// A list screen's logic is deleted as the QObject it is (its own destructor is its subclasses').
struct ApagarLista {
    void operator()(ListaPageLogica* lista) const { delete static_cast<QObject*>(lista); }
};
using Lista = std::unique_ptr<ListaPageLogica, ApagarLista>;

Lista novaLista(const QString& qual, ConexaoServidor& conexao)
{
    Lista lista;
    if (qual == u"producao") {
        lista.reset(new ProducaoListaPageLogica);
    } else if (qual == u"despacho") {
        lista.reset(new DespacharPedidoListaPageLogica);
    } else {
        auto* estoque = new EstoqueListaPageLogica;
        estoque->setAlmoxarifado(qual == u"almoxarifado");
        lista.reset(estoque);
    }
    lista->setConexao(&conexao);
    return lista;
}

// Loads the list and waits until no load is pending.
bool carregar(ListaPageLogica& lista)
{
    lista.refrescarTela();
    return QTest::qWaitFor([&] { return !lista.carregando(); }, 20000);
}

// Every cell of every row, one text a row.
QStringList linhas(const ListaPageLogica& lista)
{
    QStringList todas;
    const TabelaDataSource* fonte = lista.fonteDados();
    for (int posicao = 0; fonte && posicao < fonte->total(); ++posicao)
        todas.append(ApoioLista::celulas(*fonte, posicao).join(u'|'));
    return todas;
}

QString marca(const QDateTime& hora)
{
    return u"Dados de "_qs + hora.toString(u"dd/MM/yyyy HH:mm"_qs) + u": sem conexão com o servidor"_qs;
}

// The kept file of the stock list for the session's user on the connection's server.
QString arquivoEstoque(const ConexaoServidor& conexao)
{
    return ListaGuardada::destino(EstoqueService::caminhoLista(), conexao)->arquivo;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

bool gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && arquivo.write(bytes) == bytes.size();
}

// The file with one key of its first line changed.
QByteArray comCabecalho(const QByteArray& arquivo, const char* chave, const std::string& valor)
{
    const qsizetype fim = arquivo.indexOf('\n');
    auto cabecalho = nlohmann::json::parse(arquivo.left(fim).toStdString());
    cabecalho[chave] = valor;
    return QByteArray::fromStdString(cabecalho.dump()) + arquivo.mid(fim);
}
} // namespace

class TesteListaGuardada : public QObject {
    Q_OBJECT

private slots:
    void init() { GravacaoLista::threads().waitForDone(); }

    void semServidorMostraAListaGuardada_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("produto acabado") << u"estoque"_qs;
        QTest::newRow("almoxarifado") << u"almoxarifado"_qs;
        QTest::newRow("produção") << u"producao"_qs;
        QTest::newRow("expedição") << u"despacho"_qs;
    }
    void semServidorMostraAListaGuardada()
    {
        QFETCH(QString, qual);
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(u"erp.db"_qs);
        auto servidor =
            std::make_unique<ServidorEmTeste>(banco, QStringList{u"--demo"_qs, u"--sem-sessao"_qs});
        QVERIFY(servidor->ok());
        const QString porta = QString::number(servidor->porta());
        const auto conexao = ApoioLista::apontarPara(porta);

        const QDateTime antes = QDateTime::currentDateTime();
        auto lista = novaLista(qual, *conexao);
        QVERIFY(carregar(*lista));
        const QDateTime depois = QDateTime::currentDateTime();
        const QStringList vivas = linhas(*lista);
        QVERIFY(!vivas.isEmpty());
        QVERIFY(!lista->semConexao());
        QCOMPARE(lista->textoSemConexao(), QString());
        GravacaoLista::threads().waitForDone();
        servidor->encerrar();

        // The same screen: its rows stay, now marked with the time the server sent them.
        QSignalSpy aviso(lista.get(), &ListaPageLogica::avisarFalha);
        const TabelaDataSource* mostradas = lista->fonteDados();
        QVERIFY(carregar(*lista));
        QCOMPARE(lista->fonteDados(), mostradas);
        QCOMPARE(aviso.size(), 1);
        QVERIFY(lista->semConexao());
        QVERIFY2(lista->textoSemConexao() == marca(antes) || lista->textoSemConexao() == marca(depois),
                 qPrintable(lista->textoSemConexao()));

        // A new screen, as after the client was closed and opened again: the rows come from disk, and
        // a row opened as soon as they are in already finds them marked.
        auto reaberta = novaLista(qual, *conexao);
        bool marcadaAoEntrar = false;
        QObject::connect(reaberta.get(), &ListaPageLogica::fonteDadosChanged, reaberta.get(),
                         [&] { marcadaAoEntrar = reaberta->semConexao(); });
        QVERIFY(carregar(*reaberta));
        QVERIFY(marcadaAoEntrar);
        QCOMPARE(linhas(*reaberta), vivas);
        QVERIFY(reaberta->falhaCarga().isEmpty());
        QVERIFY(reaberta->semConexao());
        QVERIFY2(reaberta->textoSemConexao() == marca(antes) || reaberta->textoSemConexao() == marca(depois),
                 qPrintable(reaberta->textoSemConexao()));
        // A report of them says so too.
        QVERIFY(reaberta->textoFiltroRelatorio().startsWith(reaberta->textoSemConexao()));

        // The server back on its port: a reload shows live rows, and the mark goes.
        servidor =
            std::make_unique<ServidorEmTeste>(banco, QStringList{u"--port"_qs, porta, u"--sem-sessao"_qs});
        QVERIFY(servidor->ok());
        QVERIFY(carregar(*reaberta));
        QVERIFY(!marcadaAoEntrar);
        QVERIFY(!reaberta->semConexao());
        QCOMPARE(reaberta->textoSemConexao(), QString());
        QCOMPARE(linhas(*reaberta), vivas);
    }

    // The kept answer is the server's body, byte for byte, after a line saying what it answers.
    void guardaOCorpoComoVeio()
    {
        QTemporaryDir pasta;
        ServidorEmTeste servidor(pasta.filePath(u"erp.db"_qs), {u"--demo"_qs, u"--sem-sessao"_qs});
        QVERIFY(servidor.ok());
        const auto conexao = ApoioLista::apontarPara(QString::number(servidor.porta()));
        auto lista = novaLista(u"estoque"_qs, *conexao);
        QVERIFY(carregar(*lista));
        GravacaoLista::threads().waitForDone();
        const QByteArray guardado = lerArquivo(arquivoEstoque(*conexao));
        const qsizetype fimCabecalho = guardado.indexOf('\n');
        QVERIFY(fimCabecalho > 0);
        const auto cabecalho = nlohmann::json::parse(guardado.left(fimCabecalho).toStdString());
        QCOMPARE(cabecalho["url"].get<std::string>(),
                 "http://127.0.0.1:" + std::to_string(servidor.porta()) + "/se1/estoque?pLista=");
        QCOMPARE(cabecalho["usuario"].get<std::string>(), std::string("7"));
        const auto corpo = servidor.get("/se1/estoque?pLista=").corpo;
        QCOMPARE(guardado.mid(fimCabecalho + 1), QByteArray::fromStdString(corpo));
        QCOMPARE(cabecalho["bytes"].get<std::size_t>(), corpo.size());
    }

    // What the server can still reach stays as kept: a filtered answer, an answer that does not read,
    // a refusal never replace the whole list.
    void soAListaInteiraLidaSubstituiAGuardada_data()
    {
        QTest::addColumn<QVariant>("filtro");
        QTest::addColumn<RespostaRoteirizada>("segunda");
        const QByteArray um = ApoioLista::respostaJson(ApoioLista::materiais(1));
        QTest::newRow("filtrada") << QVariant(
                                         QVariantMap{{"campo", "2"}, {"valor", "M"}, {"operador", "cont"}})
                                  << RespostaRoteirizada::json(um);
        QTest::newRow("ilegível") << QVariant() << RespostaRoteirizada::json(um.chopped(1));
        QTest::newRow("recusada") << QVariant() << RespostaRoteirizada::http(500, "text/plain", "erro");
        QTest::newRow("página HTML") << QVariant() << RespostaRoteirizada::http(200, "text/html", um);
    }
    void soAListaInteiraLidaSubstituiAGuardada()
    {
        QFETCH(QVariant, filtro);
        QFETCH(RespostaRoteirizada, segunda);
        ServidorHttpTeste servidor;
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        const QByteArray tres = ApoioLista::respostaJson(ApoioLista::materiais(3));
        servidor.responder(RespostaRoteirizada::json(tres));
        servidor.responder(segunda);
        auto lista = novaLista(u"estoque"_qs, *conexao);
        QVERIFY(carregar(*lista));
        if (segunda.bytes.startsWith("HTTP/1.1 500") || segunda.bytes.contains("text/html"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Erro: .* - Mensagem: "));
        if (filtro.isValid())
            lista->receberFiltro(filtro);
        else
            lista->refrescarTela();
        QVERIFY(QTest::qWaitFor([&] { return !lista->carregando(); }));
        GravacaoLista::threads().waitForDone();
        QCOMPARE(lerArquivo(arquivoEstoque(*conexao)).split('\n').value(1), tres);
    }

    // A file damaged, cut short, or not answering this server and user is not shown: the list says
    // what it says without a kept answer, and the log says why.
    void arquivoQueNaoServeNaoEMostrado_data()
    {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("registro");
        const QString naoUsada = u"^lista guardada .* não foi usada: "_qs;
        QTest::newRow("cortado") << u"cortado"_qs << naoUsada + u"tamanho diferente"_qs;
        QTest::newRow("corpo danificado") << u"corpo"_qs << u"^lista guardada ilegível: "_qs;
        QTest::newRow("cabeçalho danificado") << u"cabecalho"_qs << naoUsada + u"cabeçalho danificado"_qs;
        QTest::newRow("vazio") << u"vazio"_qs << naoUsada + u"cabeçalho danificado"_qs;
        QTest::newRow("de outro servidor") << u"url"_qs << naoUsada + u"responde a outro servidor"_qs;
        QTest::newRow("de outro usuário") << u"usuario"_qs << naoUsada + u"responde a outro servidor"_qs;
    }
    void arquivoQueNaoServeNaoEMostrado()
    {
        QFETCH(QString, dano);
        QFETCH(QString, registro);
        ServidorHttpTeste servidor;
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        servidor.responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(40))));
        servidor.definirPadrao(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        QVERIFY(carregar(*novaLista(u"estoque"_qs, *conexao)));
        GravacaoLista::threads().waitForDone();
        const QString caminho = arquivoEstoque(*conexao);
        QByteArray bytes = lerArquivo(caminho);
        QVERIFY(!bytes.isEmpty());
        if (dano == u"cortado")
            bytes.chop(100);
        else if (dano == u"corpo")
            bytes.replace(bytes.size() / 2, 8, "\"}}]x!{[");
        else if (dano == u"cabecalho")
            bytes[0] = 'x';
        else if (dano == u"vazio")
            bytes.clear();
        else if (dano == u"url")
            bytes = comCabecalho(bytes, "url", "http://10.0.0.9:8080/se1/estoque?pLista=");
        else
            bytes = comCabecalho(bytes, "usuario", "8");
        QVERIFY(gravarArquivo(caminho, bytes));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(registro));
        auto reaberta = novaLista(u"estoque"_qs, *conexao);
        QVERIFY(carregar(*reaberta));
        QVERIFY(!reaberta->fonteDados());
        QCOMPARE(reaberta->falhaCarga(), MensagemFalha::consulta({MotivoFalha::SemConexao, {}}));
        QVERIFY(!reaberta->semConexao());
    }

    // The folder is the user's on that server: another user, or the same user on another server,
    // never sees the list kept here.
    void outroUsuarioOuServidorNaoVeAGuardada_data()
    {
        QTest::addColumn<bool>("outroUsuario");
        QTest::newRow("outro usuário") << true;
        QTest::newRow("outro servidor") << false;
    }
    void outroUsuarioOuServidorNaoVeAGuardada()
    {
        QFETCH(bool, outroUsuario);
        auto servidor = std::make_unique<ServidorHttpTeste>();
        const auto conexao = ApoioLista::apontarPara(servidor->portaTexto());
        servidor->responder(RespostaRoteirizada::json(ApoioLista::respostaJson(ApoioLista::materiais(3))));
        QVERIFY(carregar(*novaLista(u"estoque"_qs, *conexao)));
        GravacaoLista::threads().waitForDone();
        QVERIFY(QFile::exists(arquivoEstoque(*conexao)));
        auto outro = std::make_unique<ServidorHttpTeste>(); // listening, so that its port is not this one
        const QString porta = outro->portaTexto();
        outro.reset();
        // Another login: another user on this server, or this user on a server that does not answer.
        const auto outra =
            ConexaoServidor::criar(false, u"127.0.0.1"_qs, outroUsuario ? servidor->portaTexto() : porta);
        outra->setUsuario(outroUsuario ? u"8"_qs : u"7"_qs);
        servidor->definirPadrao(RespostaRoteirizada::truncada(200, "application/json", "[{"));
        auto lista = novaLista(u"estoque"_qs, *outra);
        QVERIFY(carregar(*lista));
        QVERIFY(!lista->fonteDados());
        QCOMPARE(lista->falhaCarga(), MensagemFalha::consulta({MotivoFalha::SemConexao, {}}));
    }

    // The decoder gives a big answer's pages back only once they are written: with the writers held
    // up, the list still comes (it never waits for the disk), and the kept file is the whole answer,
    // not the zeros of pages given back too soon.
    void decodificacaoNaoEsperaAGravacaoNemLheTiraAsPaginas()
    {
        ServidorHttpTeste servidor;
        const auto conexao = ApoioLista::apontarPara(servidor.portaTexto());
        const QByteArray grande = ApoioLista::respostaJson(ApoioLista::materiais(60000));
        QVERIFY(grande.size() > 6 * 1024 * 1024);
        servidor.responder(RespostaRoteirizada::json(grande));
        QSemaphore liberar;
        for (int i = 0; i < GravacaoLista::threads().maxThreadCount(); ++i)
            GravacaoLista::threads().start([&liberar] { liberar.acquire(); });
        auto lista = novaLista(u"estoque"_qs, *conexao);
        QVERIFY(carregar(*lista));
        QCOMPARE(lista->fonteDados()->total(), 60000);
        QVERIFY(!QFile::exists(arquivoEstoque(*conexao)));
        liberar.release(GravacaoLista::threads().maxThreadCount());
        GravacaoLista::threads().waitForDone();
        QCOMPARE(lerArquivo(arquivoEstoque(*conexao)).split('\n').value(1), grande);
    }

    // A form opened from a row shown away from the server estimates the balance after the movement.
    void formularioDeLinhaGuardadaEstimaOSaldo()
    {
        EstoquePersistePageLogica formulario;
        formulario.setRegistro(std::optional<EstoqueModel>(ApoioLista::material(5, 10.25, 0, u"X"_qs)));
        QSignalSpy saldo(&formulario, &MovimentoPersisteLogica::saldoAposChanged);
        QCOMPARE(formulario.textoSaldoApos(), u"Saldo após o lançamento: 10,250"_qs);
        formulario.setRegistroSemConexao(true);
        QCOMPARE(saldo.size(), 1);
        QCOMPARE(formulario.textoSaldoApos(), u"Saldo estimado após o lançamento: 10,250"_qs);
    }
};

NORVAK_TEST_MAIN(TesteListaGuardada)
#include "tst_lista_guardada.moc"
