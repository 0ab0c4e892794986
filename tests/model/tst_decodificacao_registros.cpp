// The reading rules of the three records, element by element, and the shape of a list answer.
#include "apoio/apoio_teste.h"

#include "model/despachar_pedido_model.h"
#include "model/estoque_model.h"
#include "model/producao_model.h"
#include "service/decodificacao_json.h"

#include <QApplication>
#include <QTest>
#include <cmath>

// QTest stores table cells as metatypes, so this declaration lets MotivoFalha be a column in
// formaDaLista_data and come back through QFETCH. The macro specialises a global template, which
// is why it stands outside the namespace below.
Q_DECLARE_METATYPE(MotivoFalha)

namespace {
// Absent fields as "-", texts quoted, so that absent and empty differ.
QString campo(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : u"-"_qs;
}
QString campo(const std::optional<double>& v)
{
    // The shortest digits that read back to the same double, so a row can state 12.345 or 1.5
    // without the tail that a fixed precision might add.
    return v ? QString::number(*v, 'g', QLocale::FloatingPointShortest) : u"-"_qs;
}
QString campo(const std::optional<QString>& v)
{
    // The text goes between the quotes as it is, with no escaping: a value holding a quote or a
    // line break shows them raw, and the expected strings are written the same way.
    return v ? u'"' + *v + u'"' : u"-"_qs;
}
QString campo(const std::optional<QDate>& v)
{
    // An invalid QDate that is present would print as empty text, not as "-", so the rows
    // expecting "-" for an unreadable date also prove that the field is absent.
    return v ? v->toString(Qt::ISODate) : u"-"_qs;
}

QString resumo(const EstoqueModel& m)
{
    // The order here is the order of the values in each expected string of estoque_data: the four
    // numbers first, then the three texts. Changing it means rewriting all those rows.
    return QStringList{campo(m.material),
                       campo(m.estoque),
                       campo(m.minimo),
                       campo(m.maximo),
                       campo(m.textoOpcional(m.descricao)),
                       campo(m.textoOpcional(m.unidade)),
                       campo(m.textoOpcional(m.codextra))}
        .join(u' ');
}

QString resumo(const ProducaoModel& m)
{
    return QStringList{campo(m.material),
                       campo(m.producao),
                       campo(m.textoOpcional(m.descricao)),
                       campo(m.textoOpcional(m.unidade)),
                       campo(m.textoOpcional(m.codextra)),
                       campo(m.textoOpcional(m.status))}
        .join(u' ');
}

QString resumo(const DespacharPedidoModel& m)
{
    // Eight values with dates and texts mixed in. The expected strings of despacho_data follow
    // this order, so "- - - - 0 - - \"\"" has only the total and an empty last text.
    return QStringList{campo(m.pedido),       campo(m.dataPedido),
                       campo(m.cliente),      campo(m.textoOpcional(m.razaoSocial)),
                       campo(m.valorTotal),   campo(m.textoOpcional(m.observacao)),
                       campo(m.dataDespacho), campo(m.textoOpcional(m.observacaoDespacho))}
        .join(u' ');
}

// The one element read as a list of one: its summary, or "falha: <motivo>".
template <typename Modelo> QString lerElemento(const QByteArray& elemento)
{
    // The list has a single element, so the failure messages expected from this helper speak of
    // "elemento 0".
    const auto resultado = decodificarLista<Modelo>("[" + elemento + "]");
    // A failure becomes text too, so one QString column can expect either a record or an error,
    // and the test slots need no branch.
    if (resultado.falhou())
        return u"falha: "_qs + resultado.falha().mensagem;
    // first() needs a list that is not empty. A wrong count is reported as text that matches no
    // expected value, instead of being read out of bounds.
    if (resultado.valor().size() != 1)
        return u"registros: "_qs + QString::number(resultado.valor().size());
    // The overload of resumo is chosen by Modelo, so a new record type needs its own resumo before
    // lerElemento can be used with it.
    return resumo(resultado.valor().first());
}

// The inside of an object without braces and without MATERIAL, with every other field valid. Rows
// put their MATERIAL before it, or a repeated key after it, so that only the field under test can
// decide the outcome.
const QByteArray estoqueBase =
    R"("SALDO_CONTABIL":1.5,"SALDO_MIN":1,"SALDO_MAX":9,"DESC_COMPLETA":"PORCA","UNIDADE":"UN","COD_EXTRA":"X1")";
} // namespace

// Qt Test runs a slot named X once for each row that X_data adds, so the two names must stay
// paired, and the name and type of each addColumn must match its QFETCH. Slots without a _data
// partner run once. The first three pairs compare a whole record as one line of text through
// lerElemento; the later slots call decodificarLista directly, to look at the failure reason, at
// big lists, at abandonment and at windows.
class TesteDecodificacaoRegistros : public QObject {
    Q_OBJECT
private slots:
    void estoque_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        // The three texts of estoqueBase as resumo prints them. Together with "1.5 1 9" it must
        // follow any change to that constant.
        const QString resto = uR"("PORCA" "UN" "X1")"_qs;
        // The minimum and maximum are cut towards zero, not rounded or floored: 2.9 gives 2 and
        // -2.9 gives -2. A null text reads as empty here, not as absent.
        QTest::newRow("completo, acentos")
            << QByteArray(R"({"MATERIAL":12,"SALDO_CONTABIL":15,"SALDO_MIN":2.9,
            "SALDO_MAX":-2.9,"DESC_COMPLETA":"PARAFUSO SEXTAVADO AÇO Ø8","UNIDADE":"PÇ","COD_EXTRA":null})")
            << uR"(12 15 2 -2 "PARAFUSO SEXTAVADO AÇO Ø8" "PÇ" "")"_qs;
        // A zero that was sent is a value, so it prints 0 and not "-". The texts that were not
        // sent read as empty.
        QTest::newRow("saldo zero inteiro") << QByteArray(R"({"MATERIAL":1,"SALDO_CONTABIL":0,"SALDO_MIN":0,
            "SALDO_MAX":0})") << uR"(1 0 0 0 "" "" "")"_qs;
        // -0.5 cut towards zero is 0, and no minus sign may survive in any of the three numbers.
        QTest::newRow("saldo menos zero real")
            << QByteArray(R"({"MATERIAL":1,"SALDO_CONTABIL":-0.0,"SALDO_MIN":-0.5,
            "SALDO_MAX":0.0})")
            << uR"(1 0 0 0 "" "" "")"_qs;
        // For MATERIAL, null and a missing key give the same absent field, as this row and the
        // next one show, and neither is a failure.
        QTest::newRow("material null")
            << "{\"MATERIAL\":null," + estoqueBase + "}" << u"- 1.5 1 9 "_qs + resto;
        QTest::newRow("material ausente") << "{" + estoqueBase + "}" << u"- 1.5 1 9 "_qs + resto;
        // Fields are found by key, not by position, and an unknown key may hold nested lists and
        // objects, which must be stepped over whole to reach the keys after it.
        QTest::newRow("chaves noutra ordem e desconhecidas")
            << QByteArray(
                   R"({"EXTRA":{"a":[1,{"b":null}]},"COD_EXTRA":"X1","UNIDADE":"UN","DESC_COMPLETA":"PORCA",
                "SALDO_MAX":9,"SALDO_MIN":1,"SALDO_CONTABIL":1.5,"MATERIAL":7,"Z":true})")
            << u"7 1.5 1 9 "_qs + resto;
        QTest::newRow("chave repetida vale a ultima")
            << "{\"MATERIAL\":1,\"MATERIAL\":2," + estoqueBase + "}" << u"2 1.5 1 9 "_qs + resto;
        // Only the last value of a repeated key is judged by its rule.
        QTest::newRow("chave repetida, a primeira quebrada")
            << "{\"MATERIAL\":\"x\",\"MATERIAL\":2," + estoqueBase + "}" << u"2 1.5 1 9 "_qs + resto;
        // The repeat comes after the valid SALDO_MIN of estoqueBase. The earlier 1 does not rescue
        // the field, because the null that follows replaces it.
        QTest::newRow("chave repetida, a ultima quebrada")
            << "{" + estoqueBase + ",\"SALDO_MIN\":null}"
            << u"falha: elemento 0, campo SALDO_MIN: número obrigatório"_qs;
        QTest::newRow("chave com escape")
            << "{\"MATERI\\u0041L\":3," + estoqueBase + "}" << u"3 1.5 1 9 "_qs + resto;
        QTest::newRow("texto com escapes")
            << QByteArray("{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1,"
                          "\"DESC_COMPLETA\":\"A\\\"B\\\\C\\u00e7\\n\"}")
            << u"- 1 1 1 \"A\"B\\Cç\n\" \"\" \"\""_qs;
        QTest::newRow("material texto")
            << "{\"MATERIAL\":\"12\"," + estoqueBase + "}"
            << u"falha: elemento 0, campo MATERIAL: deve ser um número inteiro ou null"_qs;
        // An identifier is judged by how the number is written, not by its value: 12.0 is a real
        // and is refused, whereas SALDO_MIN accepts 2.9 and cuts it.
        QTest::newRow("material real 12.0")
            << "{\"MATERIAL\":12.0," + estoqueBase + "}"
            << u"falha: elemento 0, campo MATERIAL: deve ser um número inteiro ou null"_qs;
        // This is 2^63, one more than the largest qint64, so it no longer counts as an integer and
        // fails with the message about the type, not the one about the range.
        QTest::newRow("material acima de 64 bits")
            << "{\"MATERIAL\":9223372036854775808," + estoqueBase + "}"
            << u"falha: elemento 0, campo MATERIAL: deve ser um número inteiro ou null"_qs;
        // The smallest 64-bit integer marks an absent field in a record: it is out of reach, as 2^63 is.
        QTest::newRow("material no menor inteiro de 64 bits")
            << "{\"MATERIAL\":-9223372036854775808," + estoqueBase + "}"
            << u"falha: elemento 0, campo MATERIAL: número fora do alcance de um inteiro"_qs;
        // One above the value that marks absence, this is the lowest MATERIAL a record can hold,
        // and it must come through without losing a digit.
        QTest::newRow("material logo acima do menor inteiro")
            << "{\"MATERIAL\":-9223372036854775807," + estoqueBase + "}"
            << u"-9223372036854775807 1.5 1 9 "_qs + resto;
        // The minimum keeps the same reserved value out, although its rule also accepts reals.
        QTest::newRow("saldo min no menor inteiro de 64 bits")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":-9223372036854775808,"SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_MIN: número fora do alcance de um inteiro"_qs;
        // Whole numbers past 64 bits are reals, as JSON readers that tell the two apart give them.
        QTest::newRow("saldo acima de 64 bits sem sinal")
            << QByteArray(R"({"SALDO_CONTABIL":36893488147419103232,"SALDO_MIN":1,"SALDO_MAX":1})")
            << u"- 36893488147419103000 1 1 \"\" \"\" \"\""_qs;
        // Below 64 bits too: each field's rule judges the real.
        QTest::newRow("saldo abaixo de 64 bits")
            << QByteArray(R"({"SALDO_CONTABIL":-9223372036854775809,"SALDO_MIN":1,"SALDO_MAX":1})")
            << u"- -9223372036854776000 1 1 \"\" \"\" \"\""_qs;
        // One below the smallest qint64, the number arrives as a real, so MATERIAL refuses its
        // type. The next row sends the same number to SALDO_MIN, which accepts reals and fails by
        // range instead.
        QTest::newRow("material abaixo de 64 bits")
            << "{\"MATERIAL\":-9223372036854775809," + estoqueBase + "}"
            << u"falha: elemento 0, campo MATERIAL: deve ser um número inteiro ou null"_qs;
        QTest::newRow("saldo min abaixo de 64 bits")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":-9223372036854775809,"SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_MIN: número fora do alcance de um inteiro"_qs;
        // A number beyond a double is valid JSON that breaks the rule of the field; a repeat of the key
        // that follows it is the one that counts.
        QTest::newRow("chave repetida, a primeira alem de um real")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1e400,"SALDO_MAX":1})")
            << u"- 1 1 1 \"\" \"\" \"\""_qs;
        // The mirror of the row above: here the number no double can hold comes last, so the valid
        // 1 before it does not count.
        QTest::newRow("chave repetida, a ultima alem de um real")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_CONTABIL":-1e400,"SALDO_MIN":1,"SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_CONTABIL: número fora do alcance de um real"_qs;
        // A missing number, a null and a text all give the same message, as this row and the two
        // after it show.
        QTest::newRow("saldo max ausente") << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":1})")
                                           << u"falha: elemento 0, campo SALDO_MAX: número obrigatório"_qs;
        QTest::newRow("saldo contabil null")
            << QByteArray(R"({"SALDO_CONTABIL":null,"SALDO_MIN":1,"SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_CONTABIL: número obrigatório"_qs;
        QTest::newRow("saldo min texto")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":"1","SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_MIN: número obrigatório"_qs;
        // 1e300 is a perfectly good double, so it is the cut to a 64-bit integer that fails, not
        // the reading of the number.
        QTest::newRow("saldo min enorme")
            << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":1e300,"SALDO_MAX":1})")
            << u"falha: elemento 0, campo SALDO_MIN: número fora do alcance de um inteiro"_qs;
        QTest::newRow("descricao numero") << QByteArray(R"({"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1,
            "DESC_COMPLETA":5})") << u"falha: elemento 0, campo DESC_COMPLETA: deve ser um texto ou null"_qs;
        // Three fields are broken and MATERIAL comes last in the text, yet it is the one reported.
        // The order of the rules belongs to the record, not to the order of keys in the answer.
        QTest::newRow("a primeira regra quebrada decide")
            << QByteArray(R"({"DESC_COMPLETA":5,"SALDO_CONTABIL":"x","MATERIAL":true})")
            << u"falha: elemento 0, campo MATERIAL: deve ser um número inteiro ou null"_qs;
    }
    void estoque()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        // One comparison covers all the fields, so a value that lands in the wrong field fails the
        // row as well.
        QCOMPARE(lerElemento<EstoqueModel>(elemento), esperado);
    }

    void producao_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("completo") << QByteArray(R"({"MATERIAL":5,"SALDO_PROD":12.345,"DESC_COMPLETA":"EIXO",
            "UNIDADE":"KG","COD_EXTRA":"E-1","STATUS":"S"})")
                                  << uR"(5 12.345 "EIXO" "KG" "E-1" "S")"_qs;
        // STATUS is optional and reads as empty when not sent, like the other texts of this
        // record. The zero balance still counts as sent.
        QTest::newRow("sem status, saldo zero")
            << QByteArray(R"({"MATERIAL":5,"SALDO_PROD":0})") << uR"(5 0 "" "" "" "")"_qs;
        QTest::newRow("sem saldo") << QByteArray(R"({"MATERIAL":5,"STATUS":"S"})")
                                   << u"falha: elemento 0, campo SALDO_PROD: número obrigatório"_qs;
        // MATERIAL is missing as well, but that breaks no rule, so STATUS is what gets reported.
        QTest::newRow("status numero") << QByteArray(R"({"SALDO_PROD":1,"STATUS":1})")
                                       << u"falha: elemento 0, campo STATUS: deve ser um texto ou null"_qs;
    }
    void producao()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        QCOMPARE(lerElemento<ProducaoModel>(elemento), esperado);
    }

    void despacho_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("esperado");
        // Only the day is kept from a date with a time: "2023-12-05T14:00:00" gives 2023-12-05.
        // The total is sent as the integer 1500 and read as a real.
        QTest::newRow("completo") << QByteArray(R"({"PEDIDO":88,"DT_PEDIDO":"2023-12-05T14:00:00","CLIENTE":3,
            "RAZAO_SOCIAL":"JOÃO & FILHOS","VLR_TOTAL":1500,"OBSERVACAO":"URGENTE","dataDespacho":"2023-12-06",
            "observacaoDespacho":"OK"})")
                                  << uR"(88 2023-12-05 3 "JOÃO & FILHOS" 1500 "URGENTE" 2023-12-06 "OK")"_qs;
        // VLR_TOTAL is the only field this record demands. RAZAO_SOCIAL and OBSERVACAO stay absent
        // when not sent, while observacaoDespacho becomes empty text, hence the "\"\"" at the end
        // and not a "-".
        QTest::newRow("so o obrigatorio") << QByteArray(R"({"VLR_TOTAL":0})") << uR"(- - - - 0 - - "")"_qs;
        QTest::newRow("nulos") << QByteArray(
                                      R"({"PEDIDO":null,"DT_PEDIDO":null,"CLIENTE":null,"RAZAO_SOCIAL":null,
            "VLR_TOTAL":2.5,"OBSERVACAO":null,"dataDespacho":null,"observacaoDespacho":null})")
                               << uR"(- - - - 2.5 - - "")"_qs;
        // "05/12/2023" has exactly ten characters, so it passes the length rule. As it is no ISO
        // date, the field is left absent and the record is still read.
        QTest::newRow("data em outro formato")
            << QByteArray(R"({"DT_PEDIDO":"05/12/2023","VLR_TOTAL":1})") << uR"(- - - - 1 - - "")"_qs;
        // The right shape but no such day: 30 February also leaves the field absent instead of
        // failing the record.
        QTest::newRow("data inexistente")
            << QByteArray(R"({"DT_PEDIDO":"2023-02-30","VLR_TOTAL":1})") << uR"(- - - - 1 - - "")"_qs;
        // A number is held to the same length rule as a text. 2023120500 has ten digits and so
        // passes, then gives no date; the next row has eight digits and fails.
        QTest::newRow("data numero de dez digitos")
            << QByteArray(R"({"DT_PEDIDO":2023120500,"VLR_TOTAL":1})") << uR"(- - - - 1 - - "")"_qs;
        QTest::newRow("data numero de oito digitos")
            << QByteArray(R"({"DT_PEDIDO":20231205,"VLR_TOTAL":1})")
            << u"falha: elemento 0, campo DT_PEDIDO: data com menos de 10 caracteres"_qs;
        // An empty text is not the same as null here: null leaves the date absent, but zero
        // characters are fewer than ten and fail the record.
        QTest::newRow("data vazia")
            << QByteArray(R"({"dataDespacho":"","VLR_TOTAL":1})")
            << u"falha: elemento 0, campo dataDespacho: data com menos de 10 caracteres"_qs;
        // An object is neither a text, a number nor null, so it is refused by type before any
        // length matters.
        QTest::newRow("data objeto") << QByteArray(R"({"DT_PEDIDO":{},"VLR_TOTAL":1})")
                                     << u"falha: elemento 0, campo DT_PEDIDO: deve ser uma data ou null"_qs;
        QTest::newRow("sem valor total")
            << QByteArray(R"({"PEDIDO":1})") << u"falha: elemento 0, campo VLR_TOTAL: número obrigatório"_qs;
        QTest::newRow("cliente texto")
            << QByteArray(R"({"CLIENTE":"3","VLR_TOTAL":1})")
            << u"falha: elemento 0, campo CLIENTE: deve ser um número inteiro ou null"_qs;
        QTest::newRow("observacao numero")
            << QByteArray(R"({"OBSERVACAO":1,"VLR_TOTAL":1})")
            << u"falha: elemento 0, campo OBSERVACAO: deve ser um texto ou null"_qs;
    }
    void despacho()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(QString, esperado);
        QCOMPARE(lerElemento<DespacharPedidoModel>(elemento), esperado);
    }

    void formaDaLista_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<MotivoFalha>("motivo");
        // Valid JSON that is not a list of objects is FormatoInesperado; text that is not JSON at
        // all is JsonInvalido. The rows below keep the two reasons apart.
        QTest::newRow("objeto") << QByteArray("{}") << MotivoFalha::FormatoInesperado;
        QTest::newRow("texto") << QByteArray("\"[]\"") << MotivoFalha::FormatoInesperado;
        // The first element is a complete record, so the failure can only come from the bare
        // number after it.
        QTest::newRow("elemento numero")
            << QByteArray("[{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1},1]")
            << MotivoFalha::FormatoInesperado;
        QTest::newRow("elemento lista") << QByteArray("[[]]") << MotivoFalha::FormatoInesperado;
        QTest::newRow("vazio") << QByteArray("") << MotivoFalha::JsonInvalido;
        QTest::newRow("incompleto") << QByteArray("[{}") << MotivoFalha::JsonInvalido;
        QTest::newRow("sobra depois") << QByteArray("[] []") << MotivoFalha::JsonInvalido;
        // Nobody reads the key X, but its value must still be valid JSON. The record also lacks
        // its required numbers, and the broken text is what gets reported. The next two rows do
        // the same with a leading zero and an unknown escape.
        QTest::newRow("literal quebrado em chave desconhecida")
            << QByteArray("[{\"X\":tru}]") << MotivoFalha::JsonInvalido;
        QTest::newRow("numero quebrado em chave desconhecida")
            << QByteArray("[{\"X\":01}]") << MotivoFalha::JsonInvalido;
        QTest::newRow("escape invalido em chave desconhecida")
            << QByteArray("[{\"X\\q\":1}]") << MotivoFalha::JsonInvalido;
        // SALDO_MIN is missing too, which alone would be CampoInvalido. The extra comma makes the
        // text invalid JSON, and that reason wins.
        QTest::newRow("virgula sobrando")
            << QByteArray("[{\"SALDO_CONTABIL\":1,}]") << MotivoFalha::JsonInvalido;
        // One bad record fails the whole list; the good one before it is not handed back on its
        // own.
        QTest::newRow("segundo elemento quebra regra")
            << QByteArray("[{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1},{\"SALDO_CONTABIL\":1}]")
            << MotivoFalha::CampoInvalido;
    }
    void formaDaLista()
    {
        QFETCH(QByteArray, texto);
        QFETCH(MotivoFalha, motivo);
        const auto resultado = decodificarLista<EstoqueModel>(texto);
        QVERIFY(resultado.falhou());
        QCOMPARE(resultado.falha().motivo, motivo);
    }

    // Reals of any length read as the nearest double to their text: the compiler reads the same text
    // as a C++ literal and gives the expected value.
    void realLongoLidoExato_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<double>("esperado");
        QTest::newRow("0.95 com vinte casas")
            << QByteArray("0.95000000000000000000") << 0.95000000000000000000;
        QTest::newRow("quase um") << QByteArray("0.99999999999999999999") << 0.99999999999999999999;
        QTest::newRow("um quinze avos") << QByteArray("0.066666666666666661661") << 0.066666666666666661661;
        QTest::newRow("negativo longo")
            << QByteArray("-358.30800000000000000001") << -358.30800000000000000001;
        QTest::newRow("expoente e muitas casas")
            << QByteArray("1234.5678901234567890123e-2") << 1234.5678901234567890123e-2;
        QTest::newRow("inteiro de vinte e cinco digitos")
            << QByteArray("1234567890123456789012345") << 1234567890123456789012345.0;
        // Too small for any double, so it reads as 0. Only numbers that are too large are refused,
        // such as 1e400.
        QTest::newRow("abaixo do menor real") << QByteArray("0.00000000000000000000000001e-400") << 0.0;
        // simdjson refuses an exponent of 20 digits or more, whatever its value.
        QTest::newRow("expoente de vinte digitos")
            << QByteArray("1e-00000000000000000001") << 1e-00000000000000000001;
        QTest::newRow("expoente de vinte e um digitos")
            << QByteArray("0.5e000000000000000000001") << 0.5e000000000000000000001;
        // An exponent of twenty zeros is still zero, so the value is exactly 1.
        QTest::newRow("expoente curto de vinte digitos") << QByteArray("1E+00000000000000000000") << 1.0;
        QTest::newRow("expoente enorme abaixo do menor real") << QByteArray("1e-99999999999999999999") << 0.0;
        QTest::newRow("curto") << QByteArray("0.95") << 0.95;
    }
    void realLongoLidoExato()
    {
        QFETCH(QByteArray, texto);
        QFETCH(double, esperado);
        // The minimum, cut to a whole number, only where one fits in 64 bits.
        const bool cabeEmInteiro = std::abs(esperado) < 9e18;
        // The same text goes through two rules, the real and the cut integer. The row with 25
        // digits would fail SALDO_MIN by range, so that field gets a plain 1 there and is not
        // checked.
        const auto lista = decodificarLista<EstoqueModel>("[{\"SALDO_CONTABIL\":" + texto +
                                                          ",\"SALDO_MIN\":" + (cabeEmInteiro ? texto : "1") +
                                                          ",\"SALDO_MAX\":1}]");
        QVERIFY(lista.temValor());
        const EstoqueModel& registro = lista.valor().first();
        // Compared with == because QCOMPARE lets doubles differ slightly, which would hide an
        // error in the last bit. Seventeen digits in the message are enough to tell any two
        // doubles apart.
        QVERIFY2(*registro.estoque == esperado, qPrintable(QString::number(*registro.estoque, 'g', 17)));
        if (cabeEmInteiro)
            QCOMPARE(*registro.minimo, qint64(std::trunc(esperado)));
    }

    // Valid JSON, but no double holds it: the field's rule refuses it.
    void realGrandeDemaisNaChaveLidaFalha()
    {
        const auto lista =
            decodificarLista<EstoqueModel>(R"([{"SALDO_CONTABIL":1e400,"SALDO_MIN":1,"SALDO_MAX":1}])");
        // The reason and the message are both checked: the text is valid JSON, so this must be
        // CampoInvalido and not JsonInvalido.
        QVERIFY(lista.falhou());
        QCOMPARE(lista.falha().motivo, MotivoFalha::CampoInvalido);
        QCOMPARE(lista.falha().mensagem,
                 u"elemento 0, campo SALDO_CONTABIL: número fora do alcance de um real"_qs);
    }

    // Keys nobody reads may hold any JSON: numbers beyond a double, deep values up to the limit.
    void chaveNaoLidaAceitaQualquerJson_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::newRow("1e400") << QByteArray("1e400");
        QTest::newRow("inteiro enorme") << QByteArray("-123456789012345678901234567890e300");
        QTest::newRow("abaixo de 64 bits") << QByteArray("-9223372036854775809");
        QTest::newRow("expoente de vinte digitos") << QByteArray("0.5e000000000000000000001");
        // Numbers beyond a double must also be tolerated inside nested values, not only directly
        // under the unread key.
        QTest::newRow("numeros grandes aninhados") << QByteArray(R"({"a":[1e400,{"b":-1E+999}]})");
        // The list, the record, then levels 3 to 64.
        QTest::newRow("no limite de niveis") << QByteArray(62, '[') + QByteArray(62, ']');
    }
    void chaveNaoLidaAceitaQualquerJson()
    {
        QFETCH(QByteArray, valor);
        // The required numbers come after EXTRA, so they are found only if the reader steps over
        // its value and stops at the right place.
        const auto lista = decodificarLista<EstoqueModel>(
            R"([{"MATERIAL":1,"EXTRA":)" + valor + R"(,"SALDO_CONTABIL":2,"SALDO_MIN":1,"SALDO_MAX":1}])");
        // falha() is asked for only when the result failed, since the message expression may be
        // evaluated even when the check passes.
        QVERIFY2(lista.temValor(), lista.falhou() ? qPrintable(lista.falha().mensagem) : "recusada");
        QCOMPARE(lista.valor().first().estoque, std::optional<double>(2));
    }

    // Deeper than the limit is an unreadable answer, in a key read or not, without a stack per level.
    void aninhamentoFundoRecusado_data()
    {
        QTest::addColumn<QByteArray>("texto");
        // 63 is the first depth refused: the list, the record and 63 more make 65 levels, one over
        // the 64 accepted in chaveNaoLidaAceitaQualquerJson. The largest depth would exhaust a
        // reader that calls itself once per level.
        for (const int niveis : {63, 1024, 100000}) {
            const QByteArray fundo = QByteArray(niveis, '[') + QByteArray(niveis, ']');
            QTest::addRow("chave desconhecida, %d niveis", niveis) << "[{\"X\":" + fundo + "}]";
            // A list under SALDO_CONTABIL would also break the rule for a number, but the depth is
            // judged first, so the reason is still JsonInvalido.
            QTest::addRow("chave lida, %d niveis", niveis) << "[{\"SALDO_CONTABIL\":" + fundo + "}]";
        }
        // The same limit for nested objects: the brackets are balanced and the innermost value is
        // 1, so depth is the only fault.
        const QByteArray objetos = QByteArray("{\"a\":").repeated(5000) + "1" + QByteArray(5000, '}');
        QTest::newRow("objetos aninhados") << "[{\"X\":" + objetos + "}]";
    }
    void aninhamentoFundoRecusado()
    {
        QFETCH(QByteArray, texto);
        const auto lista = decodificarLista<EstoqueModel>(texto);
        QVERIFY(lista.falhou());
        QCOMPARE(lista.falha().motivo, MotivoFalha::JsonInvalido);
    }

    // The literal is split before "A" because a C++ hex escape takes every hex digit that follows:
    // "\xBFA" would be read as one escape. UNIDADE sends the same character as a JSON escape, to
    // check both spellings.
    void marcaDeOrdemAntesDoJsonEDentroDoTexto()
    {
        // Before the JSON the byte-order mark is skipped; inside a text U+FEFF is a character like any.
        const auto lista =
            decodificarLista<EstoqueModel>("\xEF\xBB\xBF[{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,"
                                           "\"SALDO_MAX\":1,\"DESC_COMPLETA\":\"\xEF\xBB\xBF"
                                           "A\xC3\x87O\",\"UNIDADE\":\"\\ufeff\"}]");
        QVERIFY(lista.temValor());
        const EstoqueModel& lido = lista.valor().first();
        QCOMPARE(lido.texto(lido.descricao), u"\uFEFFAÇO"_qs);
        QCOMPARE(lido.texto(lido.unidade), u"\uFEFF"_qs);
        // Only one mark is skipped. A second one is left in front of the list and makes the text
        // invalid.
        QVERIFY(decodificarLista<EstoqueModel>("\xEF\xBB\xBF\xEF\xBB\xBF[]").falhou());
    }

    // A new load gives up only the decodings already running; a closed screen gives up every one.
    void abandonoDaDecodificacao()
    {
        AbandonoCarga aguardando;
        aguardando.abandonarSeDecodificando(); // still waiting for its answer: goes on
        // The earlier call left no trace: decoding may still start, and starting it is what makes
        // the next abandonarSeDecodificando count.
        QVERIFY(aguardando.iniciarDecodificacao());
        QVERIFY(!aguardando.abandonada());
        aguardando.abandonarSeDecodificando();
        QVERIFY(aguardando.abandonada());

        // abandonar() takes effect even before decoding starts, so iniciarDecodificacao then
        // refuses.
        AbandonoCarga fechada;
        fechada.abandonar();
        QVERIFY(!fechada.iniciarDecodificacao());

        // The list is three times registrosEntreConsultas long, so that a decoder which looks at
        // the token only between groups of records meets it while reading.
        QByteArray texto = "[";
        for (int i = 0; i < 3 * DecodificacaoJson::registrosEntreConsultas; ++i)
            texto += QByteArray(i ? "," : "") + R"({"SALDO_CONTABIL":1,"SALDO_MIN":1,"SALDO_MAX":1})";
        texto += "]";
        // aguardando was abandoned above, after its decoding had started, and fechada before its
        // own could start. Both must end the reading with Abandonada.
        const auto abandonada = decodificarLista<EstoqueModel>(texto, &aguardando);
        QCOMPARE(abandonada.falha().motivo, MotivoFalha::Abandonada);
        QCOMPARE(decodificarLista<EstoqueModel>(texto, &fechada).falha().motivo, MotivoFalha::Abandonada);
        // The same text without a token reads in full, which shows that the two failures above
        // came from the abandonment and not from the text.
        QCOMPARE(decodificarLista<EstoqueModel>(texto).valor().size(),
                 3 * DecodificacaoJson::registrosEntreConsultas);
    }

    // A big answer handed over to the decoder has its pages given back behind the reader, and every
    // record still reads right; an answer the caller still holds is left as it was.
    void respostaGrandeEntregueOuCompartilhada()
    {
        // The descriptions alone take 30000 times 150 bytes, or 4500000, already more than the
        // 4194304 checked below. Lowering either number may bring the text under that size.
        constexpr int quantos = 30000;
        QByteArray texto = "[";
        for (int i = 0; i < quantos; ++i)
            texto += QByteArray(i ? "," : "") + "{\"MATERIAL\":" + QByteArray::number(i) +
                     ",\"SALDO_CONTABIL\":1.5,\"SALDO_MIN\":1,\"SALDO_MAX\":1,\"DESC_COMPLETA\":\"" +
                     QByteArray(150, char('A' + i % 26)) + "\"}";
        texto = DecodificacaoJson::comFolga(texto + "]");
        QVERIFY(texto.size() > 4 * 1024 * 1024);
        // Built from pointer and length to force a real copy. A plain assignment would share the
        // buffer with texto: a change made in place would then show in both, and texto would not
        // be the sole owner when it is moved below.
        const QByteArray copia(texto.constData(), texto.size());

        // The checks inside a lambda return only from the lambda, so a failure in the first call
        // does not stop the second one.
        const auto conferir = [&](const ResultadoServico<QList<EstoqueModel>>& lista) {
            QVERIFY(lista.temValor());
            QCOMPARE(lista.valor().size(), quantos);
            // A sample of 31 records spread from first to last. Each step of 997 moves the letter
            // by 9 places (997 % 26), so neighbouring samples expect different texts.
            for (int i = 0; i < quantos; i += 997) {
                const EstoqueModel& r = lista.valor()[i];
                QCOMPARE(r.material, std::optional<qint64>(i));
                QCOMPARE(r.texto(r.descricao), QString(150, QChar(u'A' + i % 26)));
            }
        };
        // Passed by copy, so texto still shares the buffer while it is decoded, and the comparison
        // that follows checks that its bytes did not change.
        conferir(decodificarLista<EstoqueModel>(texto));
        QCOMPARE(texto, copia);
        // Moved, so the decoder becomes the only owner of the buffer. texto must not be read after
        // this line.
        conferir(decodificarLista<EstoqueModel>(std::move(texto)));
    }

    // A big list is read in windows cut where a list writes "}", ",", "{"; whatever the cuts meet
    // (a text or a nested value that looks like a cut, a broken element, broken JSON further on), the
    // answer reads exactly as it reads whole: the same records or the same failure.
    void janelasLeemComoOTodo_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("falha"); // empty when the list is read
        // Builds a list by calling elemento with each index. entre is the separator, so that a row
        // can put white space around the comma.
        const auto lista = [](int quantos, auto elemento, const char* entre = ",") {
            QByteArray texto = "[";
            for (int i = 0; i < quantos; ++i)
                texto += (i ? QByteArray(entre) : QByteArray()) + elemento(i);
            return texto + "]";
        };
        // A valid record whose length grows with the digits of i, and whose MATERIAL shows which
        // element it is if one is lost, repeated or out of order.
        const auto material = [](int i) {
            return "{\"MATERIAL\":" + QByteArray::number(i) +
                   ",\"SALDO_CONTABIL\":1.5,\"SALDO_MIN\":1,\"SALDO_MAX\":2,\"DESC_COMPLETA\":\"ITEM " +
                   QByteArray::number(i) + "\"}";
        };
        QTest::newRow("compacta") << lista(400, material) << QString();
        QTest::newRow("com brancos") << QByteArray("\xEF\xBB\xBF \n") + lista(400, material, " ,\n  ")
                                     << QString();
        // The texts hold both "},{" and "}, {", which look like the gap between two elements. The
        // run of 0 to 40 letters shifts them, so that cuts fall at different places.
        QTest::newRow("corte dentro do texto") << lista(400, [](int i) {
            return "{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1,\"DESC_COMPLETA\":\"a},{b " +
                   QByteArray(i % 41, 'z') + " c}, {d\"}";
        }) << QString();
        // The same trap in real structure: the separators between the objects of X belong to the
        // inner list, not to the outer one. X is a key nobody reads.
        QTest::newRow("corte dentro de valor aninhado") << lista(400, [](int i) {
            return "{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1,\"X\":[{\"a\":\"" +
                   QByteArray(i % 41, 'z') + "\"},{\"b\":{}},{}]}";
        }) << QString();
        // Element 20 alone is longer than 3000 bytes against a window of 700, so no window of that
        // size can hold it.
        QTest::newRow("elemento maior que a janela") << lista(100, [](int i) {
            return "{\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1,\"DESC_COMPLETA\":\"" +
                   QByteArray(i == 20 ? 3000 : 10, 'x') + "\"}";
        }) << QString();
        // The index in the message counts from the start of the whole list, so elements read in
        // earlier windows must be added to it.
        QTest::newRow("regra quebrada adiante") << lista(400, [&](int i) {
            return i == 333 ? QByteArray("{\"SALDO_CONTABIL\":1}") : material(i);
        }) << u"elemento 333, campo SALDO_MIN: número obrigatório"_qs;
        QTest::newRow("elemento que não é objeto")
            << lista(400, [&](int i) { return i == 250 ? QByteArray("7") : material(i); })
            << u"elemento 250 da lista não é um objeto"_qs;
        // The whole answer is checked as JSON before any element is read: a broken text at its end
        // fails it, not the rule broken before.
        QTest::newRow("regra quebrada antes de texto quebrado") << lista(400, [&](int i) {
            // Element 10 breaks a rule early on, and the last element holds a raw tab inside a
            // text, which JSON forbids. Reading by windows must not report element 10 first.
            return i == 10    ? QByteArray("{\"SALDO_CONTABIL\":1}")
                   : i == 399 ? QByteArray("{\"DESC_COMPLETA\":\"a\tb\"}")
                              : material(i);
        }) << u"JSON inválido: Within strings, some characters must be escaped, we found unescaped characters"_qs;
        QTest::newRow("sobra depois da lista")
            << lista(400, material) + " []"
            << u"JSON inválido: Unexpected trailing content in the JSON input."_qs;
        // Dropping the last byte removes the closing bracket, so every element is complete and
        // only the list is not.
        QTest::newRow("lista sem fim")
            << lista(400, material).chopped(1)
            << u"JSON inválido: JSON document ended early in the middle of an object or array."_qs;
    }
    void janelasLeemComoOTodo()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, falha);
        constexpr qsizetype janela = 700;
        // Guards the rows themselves: a text under 7000 bytes would be read in too few windows to
        // prove much.
        QVERIFY(texto.size() > 10 * janela);
        // A window as large as the text serves as the reference reading, and the one below must
        // agree with it.
        const auto inteira = decodificarLista<EstoqueModel>(texto, nullptr, texto.size());
        const auto emJanelas = decodificarLista<EstoqueModel>(texto, nullptr, janela);
        // Elements of sizes that vary, so that the cuts meet every place in them.
        QCOMPARE(emJanelas.falhou(), inteira.falhou());
        // Both readings are held to the written message and not only to each other, so an error
        // common to the two cannot pass.
        if (inteira.falhou()) {
            QCOMPARE(inteira.falha().mensagem, falha);
            QCOMPARE(emJanelas.falha().mensagem, falha);
            QCOMPARE(emJanelas.falha().motivo, inteira.falha().motivo);
            return;
        }
        // The list was read, so a row that expected a failure has to fail here.
        QCOMPARE(QString(), falha);
        QCOMPARE(emJanelas.valor().size(), inteira.valor().size());
        for (qsizetype i = 0; i < inteira.valor().size(); ++i)
            QVERIFY2(emJanelas.valor()[i] == inteira.valor()[i], qPrintable(QString::number(i)));
    }

    // A window is the elements before the last place in it where a list writes "}", ",", "{"; one cut
    // inside a text is no valid JSON, and the rest is then taken from the window's start.
    void janelasCortadas()
    {
        // The cut is found despite the space, the line break and the second space around the
        // comma. Each window is a complete list of its own, with brackets in place of the
        // separators.
        DecodificacaoJson::JanelasDaLista janelas("[{\"a\":1} ,\n {\"a\":2},{\"a\":3}]", 12);
        simdjson::padded_string_view janela;
        QVERIFY(janelas.cortar(janela));
        QCOMPARE(std::string_view(janela), "[{\"a\":1}]");
        // cortar only shows a window; avancar is what moves past it. Without this call the rest
        // would still begin with the element just read.
        janelas.avancar();
        QVERIFY(janelas.cortar(janela));
        QCOMPARE(std::string_view(janela), "[{\"a\":2}]");
        janelas.avancar();
        // No separator is left after the last element, so there is nothing to cut and resto()
        // gives that element as a list.
        QVERIFY(!janelas.cortar(janela));
        QCOMPARE(std::string_view(janelas.resto()), "[{\"a\":3}]");

        // Within the first 20 bytes the last "},{" is at bytes 15 to 17, inside the text of the
        // second element. The window therefore ends in an open text, which tells the caller that
        // the cut was wrong.
        DecodificacaoJson::JanelasDaLista noTexto("[{\"a\":1},{\"a\":\"},{\"},{\"a\":3}]", 20);
        QVERIFY(noTexto.cortar(janela));
        QCOMPARE(std::string_view(janela), "[{\"a\":1},{\"a\":\"}]");
        // Without avancar the rest is the whole text, unchanged: the separator that the window
        // showed as a closing bracket is a comma again.
        QCOMPARE(std::string_view(noTexto.resto()), "[{\"a\":1},{\"a\":\"},{\"},{\"a\":3}]");

        // The text is an object and not a list, so the separators inside it are never a place to
        // cut, even with a window this small.
        QVERIFY(!DecodificacaoJson::JanelasDaLista(" {\"a\":[{},{},{},{},{},{}]}", 8).cortar(janela));
    }

    void listaVaziaEOrdem()
    {
        // An empty list is a success with no records, not a failure, with white space allowed
        // inside and after the brackets.
        const auto vazia = decodificarLista<EstoqueModel>(" [ ]\n");
        QVERIFY(vazia.temValor());
        QVERIFY(vazia.valor().isEmpty());

        QByteArray texto = "[";
        // MATERIAL runs down from 49 to 0, so a result sorted by it would not pass: the records
        // must keep the order of the answer.
        for (int i = 0; i < 50; ++i)
            texto += QByteArray(i ? "," : "") + "{\"MATERIAL\":" + QByteArray::number(49 - i) +
                     ",\"SALDO_CONTABIL\":1,\"SALDO_MIN\":1,\"SALDO_MAX\":1}";
        const auto lista = decodificarLista<EstoqueModel>(texto + "]");
        QVERIFY(lista.temValor());
        QCOMPARE(lista.valor().size(), 50);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(lista.valor()[i].material, std::optional<qint64>(49 - i));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header; without it the slots would have no meta-object code to be found by.
NORVAK_TEST_MAIN(TesteDecodificacaoRegistros)
#include "tst_decodificacao_registros.moc"
