// A read code through the screens' one entry point, tratarLeitura, as the camera and the wedge call
// it: the three lists loaded from the loopback test server find the row whatever the sort and the
// search, page to it and mark it, open it when it is read again, and change nothing for an unknown
// or malformed code; the movement forms count their own material and refuse another; the dispatch
// form takes no codes. And the two sounds load from the resources.
#include "apoio/apoio_teste.h"
#include "apoio/servidor_http_teste.h"
#include "leitor/apoio_leitura.h"

#include "codigos/sinal_leitura.h"
#include "page/estoque/estoque_lista_page_logica.h"
#include "page/estoque/estoque_persiste_page_logica.h"
#include "page/expedicao/despachar_pedido_lista_page_logica.h"
#include "page/expedicao/despachar_pedido_persiste_page_logica.h"
#include "page/producao/producao_lista_page_logica.h"
#include "page/producao/producao_persiste_page_logica.h"
#include "view/calendario.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

QByteArray respostaProducao()
{
    return R"([{"MATERIAL":5,"SALDO_PROD":2.5,"COD_EXTRA":"X-5","STATUS":"S"},
               {"MATERIAL":77,"SALDO_PROD":1,"COD_EXTRA":"07891234567895","STATUS":"N"}])";
}

QByteArray respostaDespacho()
{
    return R"([{"PEDIDO":3,"VLR_TOTAL":1.0},{"PEDIDO":42,"VLR_TOTAL":2.0},{"PEDIDO":100,"VLR_TOTAL":3.0}])";
}

// The number of the row on display at a position (the first column's text).
QString numeroNaPosicao(const TabelaDataSource& fonte, int posicao)
{
    return posicao < 0 ? QString() : fonte.textoExibido(posicao, 0);
}
} // namespace

class TesteLeituraLogica : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpTeste> servidor;
    std::shared_ptr<ConexaoServidor> conexao;

    template <typename Logica> std::unique_ptr<Logica> carregar(const QByteArray& json)
    {
        servidor->responder(RespostaRoteirizada::json(json));
        auto tela = std::make_unique<Logica>();
        tela->setConexao(conexao.get());
        tela->refrescarTela();
        if (!QTest::qWaitFor([&] { return tela->fonteDados() && !tela->carregando(); }, 5000))
            return nullptr;
        return tela;
    }

private slots:
    void init()
    {
        servidor = std::make_unique<ServidorHttpTeste>();
        conexao = ApoioLista::apontarPara(servidor->portaTexto());
        Calendario::definirHojeParaTeste(QDate(2025, 6, 1));
    }

    // Which list, the code read, and the number of the row it marks (empty: not found).
    void achaALinha_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("marcada");
        QTest::newRow("estoque: material") << u"estoque"_qs << u"17"_qs << u"17"_qs;
        QTest::newRow("estoque: código extra") << u"estoque"_qs << u"REF-20"_qs << u"20"_qs;
        QTest::newRow("estoque: EAN-13 no extra") << u"estoque"_qs << u"7891234567895"_qs << u"12"_qs;
        QTest::newRow("estoque: GS1 pelo GTIN")
            << u"estoque"_qs << u"]d20107891234567895"_qs + QChar(0x1D) + u"10L1"_qs << u"12"_qs;
        QTest::newRow("estoque: impresso") << u"estoque"_qs << u"(01)07891234567895(37)2"_qs << u"12"_qs;
        QTest::newRow("estoque: caixa diferente não acha") << u"estoque"_qs << u"ref-20"_qs << QString();
        QTest::newRow("estoque: desconhecido") << u"estoque"_qs << u"999"_qs << QString();
        QTest::newRow("produção: material") << u"producao"_qs << u"5"_qs << u"5"_qs;
        QTest::newRow("produção: extra") << u"producao"_qs << u"X-5"_qs << u"5"_qs;
        QTest::newRow("produção: GTIN-13 lido, GTIN-14 no extra")
            << u"producao"_qs << u"]E07891234567895"_qs << u"77"_qs;
        QTest::newRow("despacho: pedido") << u"despacho"_qs << u"42"_qs << u"42"_qs;
        QTest::newRow("despacho: um GTIN não é pedido")
            << u"despacho"_qs << u"]C10107891234567895"_qs << QString();
    }
    void achaALinha()
    {
        QFETCH(QString, lista);
        QFETCH(QString, codigo);
        QFETCH(QString, marcada);
        // Owned as a QObject: a list's logic is deleted through its own class only.
        std::unique_ptr<QObject> dona;
        if (lista == u"estoque"_qs)
            dona = carregar<EstoqueListaPageLogica>(ApoioLista::respostaJson(ApoioLeitura::materiais()));
        else if (lista == u"producao"_qs)
            dona = carregar<ProducaoListaPageLogica>(respostaProducao());
        else
            dona = carregar<DespacharPedidoListaPageLogica>(respostaDespacho());
        auto* tela = qobject_cast<ListaPageLogica*>(dona.get());
        QVERIFY(tela);
        QSignalSpy concluida(tela, &ListaPageLogica::leituraConcluida);
        tela->tratarLeitura(codigo);
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida[0][0].toBool(), !marcada.isEmpty());
        QCOMPARE(numeroNaPosicao(*tela->fonteDados(), tela->fonteDados()->posicaoLida()), marcada);
        if (marcada.isEmpty())
            QVERIFY(concluida[0][1].toString().startsWith(u"Código não encontrado: "_qs));
    }

    // Sorted and searched so that the row is neither on the page nor among the rows shown: the search
    // goes, the page that holds the row shows, and only that row is marked.
    void achaApesarDaOrdemEDaBusca()
    {
        auto tela = carregar<EstoqueListaPageLogica>(ApoioLista::respostaJson(ApoioLeitura::materiais()));
        QVERIFY(tela);
        TabelaDataSource& fonte = *tela->fonteDados();
        QAbstractItemModelTester testador(&fonte, QAbstractItemModelTester::FailureReportingMode::QtTest);
        tela->ordenar(0, false); // 30, 29, … 1
        tela->buscar(u"material 2"_qs);
        QTRY_VERIFY(!fonte.preparandoBusca());
        QCOMPARE(fonte.total(), 11);
        QSignalSpy concluida(tela.get(), &ListaPageLogica::leituraConcluida);
        QSignalSpy abrir(tela.get(), &ListaPageLogica::abrirPersiste);

        tela->tratarLeitura(u"REF-5"_qs);
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida[0][0].toBool(), true);
        QCOMPARE(concluida[0][1].toString(),
                 u"Código lido: REF-5. Leia de novo ou tecle Enter para abrir."_qs);
        QCOMPARE(tela->textoBusca(), QString());
        QCOMPARE(fonte.total(), 30);
        QCOMPARE(fonte.posicaoLida(), 25);
        QCOMPARE(fonte.textoIntervalo(), u"21–30 de 30"_qs);
        int marcadas = 0;
        for (int linha = 0; linha < fonte.rowCount(); ++linha)
            if (fonte.data(fonte.index(linha, 0), TabelaDataSource::PapelLida).toBool()) {
                ++marcadas;
                QCOMPARE(fonte.data(fonte.index(linha, 0)).toString(), u"5"_qs);
            }
        QCOMPARE(marcadas, 1);
        QCOMPARE(abrir.size(), 0);

        // The mark goes with its row through a sort; the same row read again opens it.
        tela->ordenar(0, true);
        QCOMPARE(numeroNaPosicao(fonte, fonte.posicaoLida()), u"5"_qs);
        tela->tratarLeitura(u"5"_qs);
        QCOMPARE(abrir.size(), 1);
        QCOMPARE(abrir[0][0].value<EstoqueModel>().material, std::optional<qint64>(5));
        QCOMPARE(concluida.last()[0].toBool(), true);
    }

    // An unknown or malformed code: a miss with its reason, and the page, the mark and the search
    // stay as they were.
    void erroNaoMudaNada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("desconhecido") << u"99999"_qs << u"Código não encontrado: 99999"_qs;
        QTest::newRow("GS1 sem esse GTIN")
            << u"]C10109501101530003"_qs << u"Código não encontrado: (01)09501101530003"_qs;
        QTest::newRow("GS1 malformado") << u"]C10109501101530004"_qs
                                        << u"Código GS1 inválido: o dígito verificador do GTIN (01) não "
                                           "confere: 09501101530004"_qs;
    }
    void erroNaoMudaNada()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        auto tela = carregar<EstoqueListaPageLogica>(ApoioLista::respostaJson(ApoioLeitura::materiais()));
        QVERIFY(tela);
        TabelaDataSource& fonte = *tela->fonteDados();
        tela->tratarLeitura(u"15"_qs);
        tela->buscar(u"material 1"_qs);
        QTRY_VERIFY(!fonte.preparandoBusca());
        const int primeira = fonte.primeiraLinha();
        const int posicao = fonte.posicaoLida();
        QSignalSpy concluida(tela.get(), &ListaPageLogica::leituraConcluida);
        QSignalSpy pagina(&fonte, &TabelaDataSource::paginaChanged);

        tela->tratarLeitura(codigo);
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida[0][0].toBool(), false);
        QCOMPARE(concluida[0][1].toString(), mensagem);
        QCOMPARE(pagina.size(), 0);
        QCOMPARE(fonte.primeiraLinha(), primeira);
        QCOMPARE(fonte.posicaoLida(), posicao);
        QCOMPARE(tela->textoBusca(), u"material 1"_qs);
    }

    void semLinhasNadaEAchado()
    {
        EstoqueListaPageLogica tela; // nothing loaded yet
        QSignalSpy concluida(&tela, &ListaPageLogica::leituraConcluida);
        tela.tratarLeitura(u"1"_qs);
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida[0][1].toString(), u"Código não encontrado: 1"_qs);
        tela.tratarLeitura(u"  "_qs); // nothing read: nothing said
        QCOMPARE(concluida.size(), 1);
    }

    // Counting by scanning in the two movement forms: the form's material (its number, its extra
    // code, its GTIN) adds what the code counts; another material changes nothing.
    void contagemNosFormularios_data()
    {
        QTest::addColumn<QString>("formulario");
        QTest::newRow("estoque") << u"estoque"_qs;
        QTest::newRow("producao") << u"producao"_qs;
    }
    void contagemNosFormularios()
    {
        QFETCH(QString, formulario);
        std::unique_ptr<MovimentoPersisteLogica> tela;
        if (formulario == u"estoque"_qs) {
            auto estoque = std::make_unique<EstoquePersistePageLogica>();
            estoque->setRegistro(
                std::optional(ApoioLista::material(12, 4, 0, u"PARAFUSO"_qs, u"UN"_qs, u"7891234567895"_qs)));
            tela = std::move(estoque);
        } else {
            ProducaoModel registro;
            registro.material = 12;
            registro.producao = 50;
            definirTexto(registro, &ProducaoModel::codextra, std::optional(u"7891234567895"_qs));
            auto producao = std::make_unique<ProducaoPersistePageLogica>();
            producao->setRegistro(QVariant::fromValue(registro));
            tela = std::move(producao);
        }
        QSignalSpy lida(tela.get(), &MovimentoPersisteLogica::quantidadeLida);
        QSignalSpy concluida(tela.get(), &PersistePageLogica::leituraConcluida);
        const QList<std::tuple<QString, double, bool>> passos{
            {u"12"_qs, 1, true},
            {u"7891234567895"_qs, 2, true},
            {u"]C10107891234567895"_qs + u"37"_qs + u"10"_qs, 12, true},
            {u"]C101078912345678953103002755"_qs, 14.76, true}, // 2,755 kg as the field's cents
            {u"13"_qs, 14.76, false},
            {u"]C10109501101530003"_qs, 14.76, false},
            {u"]C10107891234567896"_qs, 14.76, false},
        };
        for (const auto& [codigo, quantidade, acerto] : passos) {
            tela->tratarLeitura(codigo);
            QCOMPARE(tela->quantidade(), quantidade);
            QCOMPARE(concluida.last()[0].toBool(), acerto);
        }
        QCOMPARE(lida.size(), 4);
        QCOMPARE(lida.last()[0].toDouble(), 14.76);
        QVERIFY(tela->formAlterado());
        QCOMPARE(concluida[0][1].toString(), u"Qtde Lançamento: 1,00 (+1,00)"_qs);
        QCOMPARE(concluida[4][1].toString(), u"Código de outro material: 13. A quantidade não mudou."_qs);
        QCOMPARE(concluida[6][1].toString(),
                 u"Código GS1 inválido: o dígito verificador do GTIN (01) não confere: 07891234567896"_qs);
    }

    void despachoNaoUsaCodigos()
    {
        DespacharPedidoPersistePageLogica tela;
        QSignalSpy concluida(&tela, &PersistePageLogica::leituraConcluida);
        tela.tratarLeitura(u"42"_qs);
        QCOMPARE(concluida.size(), 1);
        QCOMPARE(concluida[0][0].toBool(), false);
        QCOMPARE(concluida[0][1].toString(), u"Este formulário não usa códigos lidos: 42"_qs);
    }

    // The two WAVs are in the resources and QSoundEffect reads them.
    void sonsCarregam()
    {
        for (bool acerto : {true, false}) {
            QSoundEffect& som = SinalLeitura::instancia()->efeito(acerto);
            QTRY_COMPARE(som.status(), QSoundEffect::Ready);
        }
    }
};

NORVAK_TEST_MAIN(TesteLeituraLogica)
#include "tst_leitura_logica.moc"
