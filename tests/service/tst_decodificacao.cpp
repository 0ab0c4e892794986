// Where and how an answer is decoded: on a worker thread, never the interface thread, and given up
// part-way when its screen abandons it.
#include "apoio/apoio_teste.h"
#include "apoio/esperar.h"

#include "service/service_base.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {
// A record that notes the thread that reads it and, at a chosen record, abandons its own load, as a
// screen does from the interface thread while the decoding runs.
struct RegistroEspiao : RegistroDaLista {
    static inline std::atomic<QThread*> threadDaDecodificacao = nullptr;
    static inline std::atomic<int> lidos = 0;
    static inline AbandonoCarga* abandonarNoDecimo = nullptr;

    Opcional<qint64> n;
    static constexpr auto camposServidor()
    {
        return std::tuple{Campo::inteiroOuAusente("N", &RegistroEspiao::n)};
    }

    // The decoder makes each record it reads with this constructor.
    RegistroEspiao()
    {
        threadDaDecodificacao = QThread::currentThread();
        if (++lidos == 10 && abandonarNoDecimo)
            abandonarNoDecimo->abandonarSeDecodificando();
    }
};

ResultadoServico<RespostaHttp> resposta(int elementos)
{
    RespostaHttp http{200, QByteArray("application/json"), "["};
    for (int i = 0; i < elementos; ++i)
        http.corpo += QByteArray(i ? "," : "") + "{\"N\":" + QByteArray::number(i) + "}";
    http.corpo += "]";
    return ResultadoServico<RespostaHttp>::comValor(http);
}
} // namespace

class TesteDecodificacao : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        RegistroEspiao::threadDaDecodificacao = nullptr;
        RegistroEspiao::lidos = 0;
        RegistroEspiao::abandonarNoDecimo = nullptr;
    }

    void decodificaForaDaThreadDaInterface()
    {
        const auto lista =
            ApoioTeste::esperar(ServiceBase::decodificarResposta<RegistroEspiao>(resposta(3), {}));
        QCOMPARE(lista.valor().size(), 3);
        QCOMPARE(lista.valor().last().n, std::optional<qint64>(2));
        QVERIFY(RegistroEspiao::threadDaDecodificacao.load() != nullptr);
        QVERIFY(RegistroEspiao::threadDaDecodificacao.load() != QThread::currentThread());
    }

    void abandonoDuranteADecodificacaoPara()
    {
        const auto abandono = std::make_shared<AbandonoCarga>();
        RegistroEspiao::abandonarNoDecimo = abandono.get();
        const int elementos = 3 * DecodificacaoJson::registrosEntreConsultas;
        const auto lista = ApoioTeste::esperar(
            ServiceBase::decodificarResposta<RegistroEspiao>(resposta(elementos), abandono));
        QCOMPARE(lista.falha().motivo, MotivoFalha::Abandonada);
        // Stopped at the next look, long before the end.
        QCOMPARE(RegistroEspiao::lidos.load(), DecodificacaoJson::registrosEntreConsultas);
    }

    void abandonadaAntesDaRespostaNemComeca()
    {
        const auto abandono = std::make_shared<AbandonoCarga>();
        abandono->abandonar();
        const auto lista =
            ApoioTeste::esperar(ServiceBase::decodificarResposta<RegistroEspiao>(resposta(5), abandono));
        QCOMPARE(lista.falha().motivo, MotivoFalha::Abandonada);
        QCOMPARE(RegistroEspiao::lidos.load(), 0);
    }
};

NORVAK_TEST_MAIN(TesteDecodificacao)
#include "tst_decodificacao.moc"
