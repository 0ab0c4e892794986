// The 100 000-material stock list as the client itself loads it, over HTTPS against plain HTTP: the
// session's connection (Qt over OpenSSL, the server's key pinned as after the trust question) and the
// stock service, answer read into records, which is what a user waits for. Two reference servers on
// copies of one database, each logged into and read on its own kept-alive connection, in turns.
#include "apoio/esperar.h"
#include "entrada_automatica.h"
#include "servidor_referencia.h"

#include "infra/preferencias.h"
#include "service/conexao_servidor.h"
#include "service/estoque_service.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
constexpr int materiais = 100000;

// The list through the client's own service on this connection; its number of records, 0 on failure.
qsizetype carregar(ConexaoServidor& conexao)
{
    auto lista = ApoioTeste::esperar(EstoqueService(conexao).consultarLista());
    return lista.temValor() ? lista.valor().size() : 0;
}

void BM_ListaHttpsContraHttpNoCliente(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(u"grande.db"_qs);
    const QString copia = pasta.filePath(u"grande-tls.db"_qs);
    ServidorReferencia http(
        {u"--db"_qs, banco, u"--demo"_qs, u"--demo-grande"_qs, QString::number(materiais)});
    {
        sqlite3* db = nullptr;
        sqlite3_open(banco.toUtf8().constData(), &db);
        sqlite3_exec(db, ("VACUUM INTO '" + copia.toStdString() + "'").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QString certificado = pasta.filePath(u"certificado.pem"_qs);
    const QString chave = pasta.filePath(u"chave.pem"_qs);
    if (QProcess::execute(u"openssl"_qs,
                          {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"ec"_qs, u"-pkeyopt"_qs,
                           u"ec_paramgen_curve:P-256"_qs, u"-nodes"_qs, u"-days"_qs, u"1"_qs, u"-subj"_qs,
                           u"/CN=127.0.0.1"_qs, u"-addext"_qs, u"subjectAltName=IP:127.0.0.1"_qs,
                           u"-keyout"_qs, chave, u"-out"_qs, certificado}) != 0)
        return estado.SkipWithError("openssl não criou o certificado");
    ServidorReferencia https({u"--db"_qs, copia, u"--tls-cert"_qs, certificado, u"--tls-key"_qs, chave});

    // Each server's session, as after LOGIN; the HTTPS one with its key trusted before.
    const auto entrar = [](const ServidorReferencia& servidor,
                           bool segura) -> std::shared_ptr<ConexaoServidor> {
        if (segura)
            Preferencias::gravar(Preferencias::chaveFixadaDe(u"127.0.0.1"_qs, servidor.porta()),
                                 servidor.chave());
        const QString falha = EntradaAutomatica::entrar(u"127.0.0.1"_qs, servidor.porta(), u"gerente"_qs,
                                                        u"gerente"_qs, segura);
        if (!falha.isEmpty())
            qFatal("sem login no servidor de referência: %s", qPrintable(falha));
        return ConexaoServidor::daSessao();
    };
    const auto conexaoHttp = entrar(http, false);
    const auto conexaoHttps = entrar(https, true);
    // The first loads build the kept lists and open the connections (and the TLS session).
    if (carregar(*conexaoHttps) < materiais || carregar(*conexaoHttp) < materiais)
        return estado.SkipWithError("lista não carregada");

    std::vector<double> httpsMs, httpMs;
    const auto medir = [](ConexaoServidor& conexao, std::vector<double>& tempos) {
        QElapsedTimer tempo;
        tempo.start();
        const qsizetype registros = carregar(conexao);
        tempos.push_back(double(tempo.nsecsElapsed()) / 1e6);
        return registros;
    };
    int rodada = 0;
    for (auto _ : estado) {
        // The two take turns at going first: neither always meets what the other left behind.
        qsizetype porHttps = 0, porHttp = 0;
        if (rodada++ % 2 == 0) {
            porHttps = medir(*conexaoHttps, httpsMs);
            porHttp = medir(*conexaoHttp, httpMs);
        } else {
            porHttp = medir(*conexaoHttp, httpMs);
            porHttps = medir(*conexaoHttps, httpsMs);
        }
        if (porHttps < materiais || porHttps != porHttp) {
            estado.SkipWithError("listas diferentes");
            break;
        }
    }
    if (httpsMs.empty() || httpMs.size() != httpsMs.size())
        return;
    // The means, and the medians, which a load the machine's other work adds to a few rounds does not
    // move.
    const auto soma = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto n = static_cast<double>(httpsMs.size());
    estado.counters["https_ms"] = soma(httpsMs) / n;
    estado.counters["http_ms"] = soma(httpMs) / n;
    estado.counters["razao"] = soma(httpsMs) / soma(httpMs);
    estado.counters["https_mediana_ms"] = mediana(httpsMs);
    estado.counters["http_mediana_ms"] = mediana(httpMs);
    estado.counters["razao_medianas"] = mediana(httpsMs) / mediana(httpMs);
}
} // namespace

BENCHMARK(BM_ListaHttpsContraHttpNoCliente)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
