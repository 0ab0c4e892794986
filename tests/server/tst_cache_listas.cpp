// The list cache on its own: bounded memory (oldest out first), answers dropped by a write, an
// answer built before a write never stored as current, and rows changed in place exactly as a new
// build would write them.
#include "banco/banco_postgres.h"
#include "banco/cache_listas.h"

#include <QTest>

#include <map>
#include <random>

using norvak::servidor::CacheListas;
using norvak::servidor::ListaEmBlocos;

namespace {

// A one-row list of that many bytes, brackets included.
CacheListas::Texto texto(std::size_t tamanho, char c)
{
    ListaEmBlocos::Construtor construtor;
    construtor.novaLinha(1).append(tamanho - 2, c);
    return construtor.terminar();
}

CacheListas::Texto montar(const std::map<std::int64_t, std::string>& linhas)
{
    ListaEmBlocos::Construtor construtor;
    for (const auto& [chave, linha] : linhas)
        construtor.novaLinha(chave) += linha;
    return construtor.terminar();
}

} // namespace

class TesteCacheListas : public QObject {
    Q_OBJECT

private slots:
    void limiteDeMemoria()
    {
        CacheListas cache(100);
        cache.guardar("/a", "", cache.versao("/a"), texto(40, 'x'));
        cache.guardar("/a", "f", cache.versao("/a"), texto(40, 'y'));
        QVERIFY(cache.buscar("/a", "") != nullptr); // now the most recently used
        cache.guardar("/b", "", cache.versao("/b"), texto(40, 'z'));
        QCOMPARE(cache.bytes(), std::size_t(80));
        QVERIFY(cache.buscar("/a", "f") == nullptr);
        QCOMPARE(cache.buscar("/a", "")->texto(), "[" + std::string(38, 'x') + "]");
        cache.guardar("/c", "", cache.versao("/c"), texto(101, 'w')); // larger than the bound: not kept
        QVERIFY(cache.buscar("/c", "") == nullptr);
        QVERIFY(cache.bytes() <= 100);
    }

    void escritaDescartaSoASuaLista()
    {
        CacheListas cache(1000);
        const auto versaoAntesDaEscrita = cache.versao("/a");
        cache.guardar("/a", "", versaoAntesDaEscrita, texto(10, 'x'));
        cache.guardar("/b", "", cache.versao("/b"), texto(10, 'y'));
        cache.mudou("/a");
        QVERIFY(cache.buscar("/a", "") == nullptr);
        QVERIFY(cache.buscar("/b", "") != nullptr);
        QCOMPARE(cache.bytes(), std::size_t(10));
        // Built from a reading begun before the write: refused.
        cache.guardar("/a", "", versaoAntesDaEscrita, texto(10, 'x'));
        QVERIFY(cache.buscar("/a", "") == nullptr);
    }

    // Off (other processes' writes could go unheard): nothing kept; back on, what was built
    // before is refused.
    void desligadaNaoGuarda()
    {
        CacheListas cache(1000);
        cache.guardar("/a", "", cache.versao("/a"), texto(10, 'x'));
        cache.ativar(false);
        QCOMPARE(cache.bytes(), std::size_t(0));
        const auto versaoDesligada = cache.versao("/a");
        cache.guardar("/a", "", versaoDesligada, texto(10, 'x'));
        QVERIFY(cache.buscar("/a", "") == nullptr);
        cache.ativar(true);
        cache.guardar("/a", "", versaoDesligada, texto(10, 'x'));
        QVERIFY(cache.buscar("/a", "") == nullptr);
        cache.guardar("/a", "", cache.versao("/a"), texto(10, 'x'));
        QVERIFY(cache.buscar("/a", "") != nullptr);
    }

    // Rows replaced, taken in and left out, over many blocks and down to none: the pieces joined are
    // always what a build from the same rows writes.
    void alteracoesIguaisAUmaMontagemNova()
    {
        std::mt19937 sorteio(30);
        std::map<std::int64_t, std::string> linhas;
        for (std::int64_t chave = 0; chave < 2000; chave += 2)
            linhas[chave] = "{\"M\":" + std::to_string(chave) + "}";
        auto lista = montar(linhas);
        for (int rodada = 0; rodada < 300; ++rodada) {
            std::vector<ListaEmBlocos::Mudanca> mudancas;
            for (int i = 0; i < 1 + rodada % 5; ++i) {
                const std::int64_t chave = std::uniform_int_distribution<std::int64_t>(-5, 2005)(sorteio);
                // Late rounds mostly take rows out, down to an empty list and back.
                if (sorteio() % 100 < (rodada < 200 ? 30 : 97)) {
                    linhas.erase(chave);
                    mudancas.push_back({chave, std::nullopt});
                } else {
                    linhas[chave] =
                        "{\"M\":" + std::to_string(chave) + ",\"R\":" + std::to_string(rodada) + "}";
                    mudancas.push_back({chave, linhas[chave]});
                }
            }
            if (rodada == 250)
                for (const auto& [chave, linha] : std::exchange(linhas, {}))
                    mudancas.push_back({chave, std::nullopt});
            lista = ListaEmBlocos::alterar(lista, mudancas);
            QCOMPARE(lista->texto(), montar(linhas)->texto());
            QCOMPARE(lista->bytes(), lista->texto().size());
        }
    }

    // Changed rows are read again for every kept answer of the list, each under its own filter;
    // a list with no way to read its rows is dropped instead.
    void alteracaoLeCadaFiltro()
    {
        CacheListas cache(10000);
        std::map<std::int64_t, std::string> banco{{1, "{1}"}, {2, "{2}"}, {3, "{3}"}};
        cache.registrarLeitor("/a", [&](const std::string& filtro, const std::vector<std::int64_t>& chaves) {
            std::vector<ListaEmBlocos::Linha> lidas;
            for (const auto chave : chaves)
                if (banco.count(chave) && (filtro.empty() || banco[chave].find(filtro) != std::string::npos))
                    lidas.push_back({chave, banco[chave]});
            return lidas;
        });
        cache.guardar("/a", "", cache.versao("/a"), montar(banco));
        cache.guardar("/a", "x", cache.versao("/a"), montar({}));
        cache.guardar("/b", "", cache.versao("/b"), montar(banco));
        const auto versaoAntes = cache.versao("/a");
        banco[2] = "{2x}";
        cache.alterou("/a", {2});
        QCOMPARE(cache.buscar("/a", "")->texto(), std::string("[{1},{2x},{3}]"));
        QCOMPARE(cache.buscar("/a", "x")->texto(), std::string("[{2x}]"));
        QCOMPARE(cache.bytes(), std::size_t(14 + 6 + 13));
        cache.guardar("/a", "y", versaoAntes, montar(banco)); // read before the change: refused
        QVERIFY(cache.buscar("/a", "y") == nullptr);
        banco[2] = "{2}";
        cache.alterou("/a", {2});
        QCOMPARE(cache.buscar("/a", "x")->texto(), std::string("[]"));
        cache.alterou("/b", {2});
        QVERIFY(cache.buscar("/b", "") == nullptr);
    }

    // What other processes hear: the keys when they fit in a notice, otherwise (or when the text is
    // not understood) the whole list.
    void avisosEntreProcessos()
    {
        using norvak::servidor::escreverAvisoLista;
        using norvak::servidor::lerAvisoLista;
        QCOMPARE(escreverAvisoLista("/se1/estoque", {1001, -2}), std::string("/se1/estoque?1001,-2"));
        QCOMPARE(escreverAvisoLista("/se1/estoque", {}), std::string("/se1/estoque"));
        QCOMPARE(escreverAvisoLista("/se1/estoque", std::vector<std::int64_t>(2000, 123456)),
                 std::string("/se1/estoque"));
        const auto aviso = lerAvisoLista("/se1/estoque?1001,-2");
        QCOMPARE(aviso.lista, std::string("/se1/estoque"));
        QCOMPARE(aviso.chaves, (std::vector<std::int64_t>{1001, -2}));
        for (const char* inteira :
             {"/se1/estoque", "/se1/estoque?", "/se1/estoque?1,x", "/se1/estoque?1,,2"}) {
            const auto lido = lerAvisoLista(inteira);
            QCOMPARE(lido.lista, std::string("/se1/estoque"));
            QVERIFY(lido.chaves.empty());
        }
    }
};

QTEST_GUILESS_MAIN(TesteCacheListas)
#include "tst_cache_listas.moc"
