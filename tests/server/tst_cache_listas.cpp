// The list cache on its own: bounded memory (oldest out first), answers dropped by a write, and
// an answer built before a write never stored as current.
#include "banco/cache_listas.h"

#include <QTest>

using norvak::servidor::CacheListas;

namespace {

CacheListas::Texto texto(std::size_t tamanho, char c)
{
    return std::make_shared<const std::string>(tamanho, c);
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
        QCOMPARE(*cache.buscar("/a", ""), std::string(40, 'x'));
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
};

QTEST_GUILESS_MAIN(TesteCacheListas)
#include "tst_cache_listas.moc"
