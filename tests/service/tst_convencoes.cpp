// The request conventions that need no server: the filter grammar, the text of a refused request,
// decoding by charset, the dashboard's day counts and figure, the login's answer.
#include "apoio/apoio_teste.h"

#include "infra/sessao.h"
#include "page/login/resposta_login.h"
#include "service/codificacao_url.h"
#include "service/dashboard_service.h"
#include "service/figura_dashboard.h"
#include "service/service_base.h"
#include "service/texto_resposta.h"

#include <QApplication>
#include <QTest>

// QTest finds a column's type through its metatype in addColumn and QFETCH, so the optional types
// are declared here, at global scope as the macro requires.
Q_DECLARE_METATYPE(std::optional<Filtro>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// Takes the operator first, unlike Filtro, whose operator is last. An empty optional means the
// field is absent, while QString() is a field that is present and empty; the rows below depend on
// that difference.
Filtro filtro(std::optional<QString> operador, std::optional<QString> campo, std::optional<QString> valor,
              std::optional<QString> inicio = {}, std::optional<QString> fim = {})
{
    // The values are bound by position. All five have the same type, so two of them swapped here
    // would still compile.
    return Filtro{std::move(campo), std::move(valor), std::move(inicio), std::move(fim), std::move(operador)};
}

// Folds the three outcomes of a result into one text, so a single expected column covers values
// and failures alike. Failure and refusal are ruled out before valor() is read.
template <typename T> QString descrever(const ResultadoServico<T>& r)
{
    if (r.falhou())
        return u"falha: "_qs + r.falha().mensagem;
    if (r.foiRecusado())
        return u"recusado"_qs;
    // The choice is made at compile time because a double does not convert to QString, so the
    // other branch must not be instantiated for it. The shortest form gives the fewest digits that
    // read back as the same double, so 0.95 prints as "0.95".
    if constexpr (std::is_same_v<T, double>)
        return QString::number(r.valor(), 'g', QLocale::FloatingPointShortest);
    else
        return r.valor();
}
} // namespace

// Most tests feed literals to functions and compare the result, with the cases in the matching
// _data slot. tratarFiltroFixaOEndereco is the one that changes the session and ServiceBase's
// static state, so it resets them itself.
class TesteConvencoes : public QObject {
    Q_OBJECT
private slots:
    // The rows fall into three groups: no usable operator gives an empty suffix and no failure, a
    // known operator with its fields gives the suffix, and a known operator lacking a field it
    // needs fails naming that field.
    void sufixoDoFiltro_data()
    {
        QTest::addColumn<std::optional<Filtro>>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem filtro") << std::optional<Filtro>() << QString();
        QTest::newRow("sem operador") << std::optional(filtro({}, u"DESC_COMPLETA"_qs, u"X"_qs)) << QString();
        QTest::newRow("operador desconhecido")
            << std::optional(filtro(u"like"_qs, u"A"_qs, u"X"_qs)) << QString();
        // Operators are matched by exact case: "CONT" is treated like the unknown "like", not like
        // "cont".
        QTest::newRow("operador em maiusculas")
            << std::optional(filtro(u"CONT"_qs, u"A"_qs, u"X"_qs)) << QString();
        QTest::newRow("cont") << std::optional(filtro(u"cont"_qs, u"DESC_COMPLETA"_qs, u"PARAFUSO"_qs))
                              << u"?filter=DESC_COMPLETA||$cont||PARAFUSO"_qs;
        // An empty value is still a value: the suffix just ends after the last "||". The absent
        // value in "cont sem valor" fails instead.
        QTest::newRow("cont vazio") << std::optional(filtro(u"cont"_qs, u"COD_EXTRA"_qs, QString()))
                                    << u"?filter=COD_EXTRA||$cont||"_qs;
        QTest::newRow("eq") << std::optional(filtro(u"eq"_qs, u"MATERIAL"_qs, u"12"_qs))
                            << u"?filter=MATERIAL||$eq||12"_qs;
        // Only the characters that would change how the query is read are escaped: & becomes %26,
        // # %23, + %2B and % %25. The space, the | and the ç pass through as they are.
        QTest::newRow("valor com & # + %") << std::optional(filtro(u"cont"_qs, u"D"_qs, u"a&b#c+d%e f|ç"_qs))
                                           << u"?filter=D||$cont||a%26b%23c%2Bd%25e f|ç"_qs;
        // between leaves the value absent and joins the two dates with a comma.
        QTest::newRow("between") << std::optional(filtro(u"between"_qs, u"DT_PEDIDO"_qs, {}, u"2023-01-01"_qs,
                                                         u"2023-12-31"_qs))
                                 << u"?filter=DT_PEDIDO||$between||2023-01-01,2023-12-31"_qs;
        QTest::newRow("cont sem valor")
            << std::optional(filtro(u"cont"_qs, u"D"_qs, {})) << u"falha: filtro sem valor"_qs;
        QTest::newRow("eq sem campo")
            << std::optional(filtro(u"eq"_qs, {}, u"1"_qs)) << u"falha: filtro sem campo"_qs;
        QTest::newRow("between sem fim")
            << std::optional(filtro(u"between"_qs, u"D"_qs, {}, u"2023-01-01"_qs))
            << u"falha: filtro sem dataFinal"_qs;
    }
    void sufixoDoFiltro()
    {
        QFETCH(std::optional<Filtro>, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(descrever(ServiceBase::sufixoFiltro(entrada)), esperado);
    }

    void tratarFiltroFixaOEndereco()
    {
        // Both resets are needed: one drops the connection and last URL held statically, the other
        // the session's values from which a new connection takes its address.
        ServiceBase::redefinirParaTeste();
        Sessao::limparParaTeste();
        const ServiceBase semEndereco(*ConexaoServidor::daSessao());
        // With no address in the session no URL can be formed, so the failure comes back and no
        // last URL is recorded.
        QCOMPARE(semEndereco.tratarFiltro({}, u"/estoque?pLista="_qs)->motivo, MotivoFalha::UrlInvalida);
        QVERIFY(!ServiceBase::urlConsulta());

        // Without this second reset daSessao() would go on returning the connection made above,
        // which has no address.
        ServiceBase::redefinirParaTeste();
        Sessao::alterar([](ValoresSessao& s) {
            s.ipServidor = u"10.0.0.5"_qs;
            s.portaServidor = u"8080"_qs;
        });
        const ServiceBase servico(*ConexaoServidor::daSessao());
        // tratarFiltro returns the failure, if there is one, so an empty result means success. The
        // URL it formed is then read from urlConsulta().
        QVERIFY(!servico.tratarFiltro({}, u"/producao?pLista="_qs));
        QCOMPARE(*ServiceBase::urlConsulta(), u"http://10.0.0.5:8080/se1/producao?pLista="_qs);

        // A failing filter leaves the last URL alone.
        QCOMPARE(servico.tratarFiltro(filtro(u"eq"_qs, {}, u"1"_qs), u"/x"_qs)->motivo,
                 MotivoFalha::FiltroIncompleto);
        QCOMPARE(*ServiceBase::urlConsulta(), u"http://10.0.0.5:8080/se1/producao?pLista="_qs);

        // The session's connection keeps its address for the rest of the run, whatever the session
        // says later; an HTTPS one says so in its endpoint.
        Sessao::alterar([](ValoresSessao& s) { s.ipServidor = u"10.9.9.9"_qs; });
        QCOMPARE(ServiceBase(*ConexaoServidor::daSessao()).endpoint().valor(),
                 u"http://10.0.0.5:8080/se1"_qs);
        // After the reset the connection is made anew from the session as it is now: the host
        // changed above, with port 8080 still there from the earlier change.
        ServiceBase::redefinirParaTeste();
        QCOMPARE(ServiceBase(*ConexaoServidor::daSessao()).endpoint().valor(),
                 u"http://10.9.9.9:8080/se1"_qs);
        QCOMPARE(ServiceBase(*ConexaoServidor::criar(true, u"h"_qs, u"1"_qs)).endpoint().valor(),
                 u"https://h:1/se1"_qs);
        ServiceBase::redefinirParaTeste();
    }

    void urlQueNaoSeForma()
    {
        // A port must be a number, which 80a is not, and at most 65535, which 99999 exceeds.
        QVERIFY(CodificacaoUrl::montarUrl(u"http://127.0.0.1:80a/se1/estoque?pLista="_qs).falhou());
        QVERIFY(CodificacaoUrl::montarUrl(u"http://127.0.0.1:99999/se1"_qs).falhou());
        // This is the shape a filtered list request takes: the suffix adds a second "?" after
        // "pLista=", and its | and $ are not escaped. Forming the URL must accept them.
        QVERIFY(
            CodificacaoUrl::montarUrl(u"http://127.0.0.1:8080/se1/estoque?pLista=?filter=A||$cont||%25"_qs)
                .temValor());
    }

    void textoDoRetornoErro()
    {
        // 5 December 2023 17:03:07.123456 UTC is 14:03:07.123456 in São Paulo (TZ of the tests).
        const std::chrono::system_clock::time_point instante{std::chrono::microseconds(1701795787123456)};
        QCOMPARE(ServiceBase::textoRetornoErro(u"<h1>Não encontrado</h1>"_qs, instante),
                 u"Erro: 2023-12-05T14:03:07.123456 - Exceção:  - Mensagem: <h1>Não encontrado</h1>"_qs);
        // 42 microseconds past the second must print as .000042: the fraction is padded to six
        // digits.
        const std::chrono::system_clock::time_point redondo{std::chrono::microseconds(1701795787000042)};
        QCOMPARE(ServiceBase::textoRetornoErro(QString(), redondo),
                 u"Erro: 2023-12-05T14:03:07.000042 - Exceção:  - Mensagem: "_qs);
    }

    void decodificacaoPeloCharset_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<std::optional<QByteArray>>("tipo");
        QTest::addColumn<QString>("esperado");
        // These two bytes are one ç in UTF-8. Read as Latin-1 each byte is a character of its own,
        // C3 being Ã and A7 being §, which is what the rows without a charset expect.
        const QByteArray cedilhaUtf8 = "\xC3\xA7";
        QTest::newRow("utf-8") << cedilhaUtf8 << std::optional<QByteArray>("application/json; charset=utf-8")
                               << u"ç"_qs;
        // The parameter's name and value are matched without regard to case, and the quotes are
        // not part of the value.
        QTest::newRow("UTF-8 entre aspas e maiusculas")
            << cedilhaUtf8 << std::optional<QByteArray>("application/json;Charset=\"UTF-8\"") << u"ç"_qs;
        QTest::newRow("sem charset le Latin-1")
            << cedilhaUtf8 << std::optional<QByteArray>("application/json") << u"Ã§"_qs;
        QTest::newRow("sem content-type le Latin-1")
            << cedilhaUtf8 << std::optional<QByteArray>() << u"Ã§"_qs;
        // An unknown charset falls back to Latin-1, as a missing one does. Bytes that contradict a
        // known charset fail instead, as the rows below show.
        QTest::newRow("charset desconhecido le Latin-1")
            << QByteArray("\xE7") << std::optional<QByteArray>("text/plain; charset=klingon") << u"ç"_qs;
        QTest::newRow("iso-8859-1") << QByteArray("\xE7")
                                    << std::optional<QByteArray>("text/plain; charset=ISO-8859-1") << u"ç"_qs;
        // E7 opens a three-byte sequence in UTF-8, and the z after it cannot continue one.
        QTest::newRow("utf-8 invalido")
            << QByteArray("a\xE7z") << std::optional<QByteArray>("text/html; charset=utf-8")
            << u"falha: corpo declarado UTF-8 com bytes inválidos"_qs;
        // C3 announces a second byte that never comes, so a body cut in the middle of a character
        // fails too.
        QTest::newRow("utf-8 truncado")
            << QByteArray("\xC3") << std::optional<QByteArray>("application/json; charset=utf-8")
            << u"falha: corpo declarado UTF-8 com bytes inválidos"_qs;
        QTest::newRow("ascii com byte alto")
            << cedilhaUtf8 << std::optional<QByteArray>("text/plain; charset=us-ascii")
            << u"falha: corpo declarado ASCII com bytes inválidos"_qs;
        QTest::newRow("ascii limpo") << QByteArray("[]")
                                     << std::optional<QByteArray>("text/plain; charset=us-ascii") << u"[]"_qs;
    }
    void decodificacaoPeloCharset()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(std::optional<QByteArray>, tipo);
        QFETCH(QString, esperado);
        QCOMPARE(descrever(TextoResposta::comoTexto(corpo, tipo)), esperado);
        // The bytes handed to the JSON reader are the same text in UTF-8.
        const auto utf8 = TextoResposta::emUtf8(corpo, tipo);
        // Both functions must agree on failures as well as on text, down to the message. The value
        // is read only when there is one.
        QCOMPARE(utf8.temValor() ? QString::fromUtf8(utf8.valor()) : u"falha: "_qs + utf8.falha().mensagem,
                 esperado);
    }

    void diasDoPeriodo_data()
    {
        QTest::addColumn<DashboardService::Periodo>("periodo");
        QTest::addColumn<int>("esperado");
        QTest::newRow("semana") << DashboardService::Periodo::Semana << 7;
        QTest::newRow("mes") << DashboardService::Periodo::Mes << 30;
        // The year counts as twelve months of 30 days, so 360 and not 365.
        QTest::newRow("ano") << DashboardService::Periodo::Ano << 360;
    }
    void diasDoPeriodo()
    {
        QFETCH(DashboardService::Periodo, periodo);
        QFETCH(int, esperado);
        QCOMPARE(DashboardService::diasPeriodo(periodo), esperado);
    }

    // The figure is the VALOR of the first element, as a number or as text with a decimal point.
    // Later elements are not checked for type or range, but the whole body must still parse.
    void valorDoDashboard_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("inteiro") << QByteArray(R"([{"VALOR":1500}])") << u"1500"_qs;
        QTest::newRow("real") << QByteArray(R"([{"VALOR":1234.56}])") << u"1234.56"_qs;
        QTest::newRow("texto com ponto") << QByteArray(R"([{"VALOR":"98765.43"}])") << u"98765.43"_qs;
        QTest::newRow("negativo e outras chaves")
            << QByteArray(R"([{"X":1,"VALOR":-2}, {"VALOR":5}, 7])") << u"-2"_qs;
        QTest::newRow("texto com virgula")
            << QByteArray(R"([{"VALOR":"12,5"}])") << u"falha: VALOR não é um número com ponto decimal"_qs;
        QTest::newRow("texto vazio") << QByteArray(R"([{"VALOR":""}])")
                                     << u"falha: VALOR não é um número com ponto decimal"_qs;
        QTest::newRow("nulo") << QByteArray(R"([{"VALOR":null}])")
                              << u"falha: VALOR não é número nem texto"_qs;
        QTest::newRow("ausente") << QByteArray(R"([{"TOTAL":1}])") << u"falha: VALOR ausente"_qs;
        QTest::newRow("lista vazia") << QByteArray("[]") << u"falha: lista vazia"_qs;
        QTest::newRow("primeiro nao e objeto")
            << QByteArray(R"([1,{"VALOR":1}])") << u"falha: elemento 0 da lista não é um objeto"_qs;
        QTest::newRow("objeto solto")
            << QByteArray(R"({"VALOR":1})") << u"falha: a resposta não é uma lista"_qs;
        QTest::newRow("real de vinte casas")
            << QByteArray(R"([{"VALOR":0.95000000000000000000}])") << u"0.95"_qs;
        // 1e400 is beyond the largest double, about 1.8e308. It does no harm in an element that is
        // not read, while the next row has it in VALOR itself and fails.
        QTest::newRow("numero enorme noutro elemento")
            << QByteArray(R"([{"VALOR":2},{"VALOR":1e400}])") << u"2"_qs;
        QTest::newRow("alem de um real")
            << QByteArray(R"([{"VALOR":1e400}])") << u"falha: VALOR fora do alcance de um real"_qs;
        // Of a repeated key the last one counts, so the range is judged on 4 and not on 1e400.
        QTest::newRow("repetido, o primeiro alem de um real")
            << QByteArray(R"([{"VALOR":1e400,"VALOR":4}])") << u"4"_qs;
        // One below the smallest 64-bit integer, so it is read as a double, the nearest being
        // -9223372036854775808. Its shortest form has 16 significant digits and zeros after them.
        QTest::newRow("inteiro abaixo de 64 bits")
            << QByteArray(R"([{"VALOR":-9223372036854775809}])") << u"-9223372036854776000"_qs;
        // The exponent has twenty digits but is worth only -1, so the number is 0.1.
        QTest::newRow("expoente de vinte digitos")
            << QByteArray(R"([{"VALOR":1e-00000000000000000001}])") << u"0.1"_qs;
        QTest::newRow("marca de ordem antes") << QByteArray("\xEF\xBB\xBF[{\"VALOR\":3}]") << u"3"_qs;
        // The 1024 arrays inside the outer one make 1025 levels, one more than Qt's JSON parser
        // takes. Unlike a number out of range, this fails the answer even though the first element
        // is good.
        QTest::newRow("aninhado demais noutro elemento")
            << QByteArray("[{\"VALOR\":1},") + QByteArray(1024, '[') + QByteArray(1024, ']') + "]"
            << u"falha: JSON inválido: The JSON document was too deep (too many nested objects and arrays)"_qs;
    }
    void valorDoDashboard()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, esperado);
        QCOMPARE(descrever(lerFiguraDashboard(corpo)), esperado);
    }

    // Numbers JSON allows, in a key the login reads or not: the answer is read by its keys' rules.
    void respostaLoginComNumerosValidos_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("aceito");
        // The same company name goes into each row, so the outcome depends on the other keys
        // alone.
        const QByteArray empresa = R"("nomeempresa":"X")";
        // The last "sucesso" counts here too, so "S" is accepted despite the 1e400 before it.
        QTest::newRow("repetido, o primeiro alem de um real")
            << R"({"sucesso":1e400,"sucesso":"S",)" + empresa + "}" << true;
        // A number in "sucesso" is not a malformed answer: it is read, and the login is simply not
        // accepted.
        QTest::newRow("sucesso abaixo de 64 bits")
            << R"({"sucesso":-9223372036854775809,)" + empresa + "}" << false;
        QTest::newRow("sucesso com expoente de vinte digitos")
            << R"({"sucesso":1e-00000000000000000001,)" + empresa + "}" << false;
        QTest::newRow("chave nao lida")
            << R"({"sucesso":"S","x":-9223372036854775809,)" + empresa + "}" << true;
    }
    void respostaLoginComNumerosValidos()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(bool, aceito);
        const auto resposta = lerRespostaLogin(corpo);
        // Each row must yield a value, including those expecting false, since a login that was not
        // accepted is still an answer that was read. The message is taken from falha() only when
        // there is a failure.
        QVERIFY2(resposta.temValor(), resposta.falhou() ? qPrintable(resposta.falha().mensagem) : "recusada");
        QCOMPARE(resposta.valor().aceito, aceito);
    }
};

NORVAK_TEST_MAIN(TesteConvencoes)
#include "tst_convencoes.moc"
