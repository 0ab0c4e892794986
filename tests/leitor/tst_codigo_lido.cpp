// What a read code is: GS1 element strings (scanned with group separators, behind a symbology
// identifier, or printed with parentheses), good and malformed, with the fields read; how a code
// answers a record's number and extra code; what it counts in a form; and the burst of keys that
// tells a scanner from a person, by the keys' own timestamps.
#include "apoio/apoio_teste.h"

#include "leitor/codigo_lido.h"
#include "leitor/rajada_teclas.h"

#include <QApplication>
#include <QTest>
#include <cmath>

namespace {
// Turned into a QString so the rows can join it to u"…"_qs pieces; in raw text it ends a field of
// variable length.
const QString gs(CodigoGs1::separadorGrupo);
// Fixed so that the century chosen for a two-digit year does not depend on the day the tests run.
constexpr int anoAtual = 2025;

using Tipo = CodigoLido::Tipo;
using Correspondencia = CodigoLido::Correspondencia;
} // namespace

// Lets QtTest keep the two enums in a QVariant, which addColumn, newRow and QFETCH rely on. The
// macro has to stand outside any namespace, hence the full names instead of the aliases above.
Q_DECLARE_METATYPE(CodigoLido::Tipo)
Q_DECLARE_METATYPE(CodigoLido::Correspondencia)

class TesteCodigoLido : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the raw text, the six fields expected from it and the printed form, in column
    // order; a null QString or QDate means the field is absent.
    void camposGs1_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("gtin");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QDate>("validade");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<qint64>("quantidade"); // -1: none
        QTest::addColumn<double>("pesoKg");     // -1: none
        QTest::addColumn<QString>("impresso");

        // No separator is needed: (01) takes 14 digits and (17) takes 6, so (10) starts right
        // after them and runs to the end of the text.
        QTest::newRow("GS1-128: fixos e um variável no fim")
            << u"]C101095011015300031725013110LOTE7"_qs << u"09501101530003"_qs << u"LOTE7"_qs
            << QDate(2025, 1, 31) << QString() << qint64(-1) << -1.0
            << u"(01)09501101530003(17)250131(10)LOTE7"_qs;
        // Lot and serial vary in length, so each needs a GS after it; without the first one,
        // 21SER9 would be read as part of the lot.
        QTest::newRow("DataMatrix: variáveis separados por GS")
            << u"]d20109501101530003"_qs + u"10ABC"_qs + gs + u"21SER9"_qs + gs + u"3712"_qs
            << u"09501101530003"_qs << u"ABC"_qs << QDate() << u"SER9"_qs << qint64(12) << -1.0
            << u"(01)09501101530003(10)ABC(21)SER9(37)12"_qs;
        // The last digit of 3103 is the number of decimals: 001250 with three decimals is 1.250
        // kg.
        QTest::newRow("QR: peso líquido com três decimais")
            << u"]Q301095011015300033103001250"_qs << u"09501101530003"_qs << QString() << QDate()
            << QString() << qint64(-1) << 1.25 << u"(01)09501101530003(3103)001250"_qs;
        QTest::newRow("DataBar") << u"]e00109501101530003"_qs << u"09501101530003"_qs << QString() << QDate()
                                 << QString() << qint64(-1) << -1.0 << u"(01)09501101530003"_qs;
        // With no symbology identifier in front, the text must still be taken as GS1 and not as a
        // simple code.
        QTest::newRow("sem identificador, com GS e contagem (30)")
            << u"0107891234567895"_qs + u"10L1"_qs + gs + u"305"_qs << u"07891234567895"_qs << u"L1"_qs
            << QDate() << QString() << qint64(5) << -1.0 << u"(01)07891234567895(10)L1(30)5"_qs;
        // The leading GS must be dropped, not read as the end of an empty field.
        QTest::newRow("GS no início é o FNC1")
            << gs + u"0109501101530003"_qs << u"09501101530003"_qs << QString() << QDate() << QString()
            << qint64(-1) << -1.0 << u"(01)09501101530003"_qs;
        // A fixed field needs no separator, but one that follows it is accepted and skipped.
        QTest::newRow("GS depois de um campo fixo")
            << u"0109501101530003"_qs + gs + u"10L3"_qs << u"09501101530003"_qs << u"L3"_qs << QDate()
            << QString() << qint64(-1) << -1.0 << u"(01)09501101530003(10)L3"_qs;
        // (11) and (240) have no column here, yet their lengths must be known: (11) is stepped
        // over by its six digits and (240) up to the GS, or (10) would not be found. Neither
        // appears in the printed text.
        QTest::newRow("identificadores desconhecidos passam")
            << u"]C1010950110153000311250101240ABC"_qs + gs + u"10L2"_qs << u"09501101530003"_qs << u"L2"_qs
            << QDate() << QString() << qint64(-1) << -1.0 << u"(01)09501101530003(10)L2"_qs;
        // Identifiers of three and four digits that share their first two: each is a field of its own.
        QTest::newRow("(241) e depois (240)")
            << u"]C10109501101530003241PECA-7"_qs + gs + u"240REF-9"_qs + gs + u"10L4"_qs
            << u"09501101530003"_qs << u"L4"_qs << QDate() << QString() << qint64(-1) << -1.0
            << u"(01)09501101530003(10)L4"_qs;
        QTest::newRow("(400) e (401)")
            << u"]d2400PEDIDO-1"_qs + gs + u"401REMESSA-2"_qs + gs + u"21S5"_qs << QString() << QString()
            << QDate() << u"S5"_qs << qint64(-1) << -1.0 << u"(21)S5"_qs;
        // These two differ in the fourth digit alone, so a check for repeated fields that compared
        // fewer digits would refuse this code.
        QTest::newRow("(7003) e (7004)")
            << u"]d2700325013112000"_qs + gs + u"7004123"_qs + gs + u"305"_qs << QString() << QString()
            << QDate() << QString() << qint64(5) << -1.0 << u"(30)5"_qs;
        // In the printed form the parentheses mark where each field starts, so variable fields
        // need no GS between them.
        QTest::newRow("impresso, (241) e (240)")
            << u"(241)PECA-7(240)REF-9(10)L4"_qs << QString() << u"L4"_qs << QDate() << QString()
            << qint64(-1) << -1.0 << u"(10)L4"_qs;
        // Day 00 of 02/2026 becomes 28 February in the date, while the printed text keeps 260200
        // as it was read.
        QTest::newRow("impresso, dia 00 é o último do mês")
            << u"(01)09501101530003(17)260200(10)X1"_qs << u"09501101530003"_qs << u"X1"_qs
            << QDate(2026, 2, 28) << QString() << qint64(-1) << -1.0
            << u"(01)09501101530003(17)260200(10)X1"_qs;
        // Counted from 2025, 2099 would be 74 years ahead, beyond the 50 allowed, so 99 means
        // 1999.
        QTest::newRow("ano de 51 a 99 adiante é do século passado")
            << u"]C117991231"_qs << QString() << QString() << QDate(1999, 12, 31) << QString() << qint64(-1)
            << -1.0 << u"(17)991231"_qs;
        // The edge of the rule: 2075 is exactly 50 years ahead of 2025 and stays in this century.
        QTest::newRow("ano até 50 adiante é deste século")
            << u"]C117750101"_qs << QString() << QString() << QDate(2075, 1, 1) << QString() << qint64(-1)
            << -1.0 << u"(17)750101"_qs;
    }
    void camposGs1()
    {
        QFETCH(QString, bruto);
        QFETCH(QString, gtin);
        QFETCH(QString, lote);
        QFETCH(QDate, validade);
        QFETCH(QString, serie);
        QFETCH(qint64, quantidade);
        QFETCH(double, pesoKg);
        QFETCH(QString, impresso);
        const CodigoLido codigo = CodigoLido::interpretar(bruto, anoAtual);
        // Checked before the fields are touched, since a failure ends the test here; the message
        // shows the parser's own reason for refusing the code.
        QVERIFY2(codigo.tipo() == Tipo::Gs1, qPrintable(codigo.motivo()));
        const CamposGs1& c = codigo.gs1();
        QCOMPARE(c.gtin, gtin);
        QCOMPARE(c.lote, lote);
        QCOMPARE(c.validade, validade);
        QCOMPARE(c.serie, serie);
        // The optional is flattened to the table's -1, so an absent quantity and a present one go
        // through the same comparison.
        QCOMPARE(c.quantidade.value_or(-1), quantidade);
        QCOMPARE(c.pesoLiquidoKg.value_or(-1.0), pesoKg);
        // The text is always the printed form with parentheses, whether the input was scanned or
        // printed, and it leaves out the fields that were skipped.
        QCOMPARE(codigo.texto(), impresso);
    }

    // A text recognised as GS1 but badly formed must be Invalido, with a reason naming the field;
    // it must not fall back to a simple code that could match some record.
    void gs1Malformado_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<QString>("motivo");
        // The digits 0950110153000, weighted 3 and 1 in turn from the left, add up to 47, so the
        // check digit is 3 and not 4.
        QTest::newRow("dígito verificador")
            << u"]C10109501101530004"_qs
            << u"o dígito verificador do GTIN (01) não confere: 09501101530004"_qs;
        QTest::newRow("GTIN curto no fim") << u"]C101095011015"_qs << u"o campo (01) está incompleto"_qs;
        // The pieces around the GS have 7 digits each and would join into a valid GTIN of 14, so
        // this row fails if the separator is merely ignored inside a fixed field.
        QTest::newRow("GS dentro de um campo fixo")
            << u"]C1010950110"_qs + gs + u"1530003"_qs << u"o campo (01) está incompleto"_qs;
        QTest::newRow("mês 13") << u"]C1010950110153000317251301"_qs
                                << u"a data de validade (17) não existe: 251301"_qs;
        // The month and the day are each in range; the date has to be checked as a whole.
        QTest::newRow("31 de abril") << u"(17)250431"_qs << u"a data de validade (17) não existe: 250431"_qs;
        QTest::newRow("lote de 21 caracteres")
            << u"]C110"_qs + QString(21, u'L') << u"o campo (10) passa de 20 caracteres"_qs;
        QTest::newRow("contagem com letras") << u"]d230AB"_qs << u"o campo (30) só admite dígitos: “AB”"_qs;
        QTest::newRow("contagem de 9 dígitos")
            << u"]d237123456789"_qs << u"o campo (37) passa de 8 dígitos"_qs;
        // (30) and (37) are different identifiers, so the check for repeated fields does not catch
        // them; two counts would leave the quantity ambiguous.
        QTest::newRow("duas quantidades")
            << u"]d2305"_qs + gs + u"376"_qs << u"o código traz duas quantidades, (30) e (37)"_qs;
        QTest::newRow("campo repetido")
            << u"]d210A"_qs + gs + u"10B"_qs << u"o campo (10) aparece duas vezes"_qs;
        QTest::newRow("campo vazio") << u"]d210"_qs + gs + u"21X"_qs << u"o campo (10) está vazio"_qs;
        QTest::newRow("identificador de três dígitos repetido")
            << u"]d2240A"_qs + gs + u"240B"_qs << u"o campo (240) aparece duas vezes"_qs;
        // The text ends before the third digit, so the message quotes the two characters that were
        // left.
        QTest::newRow("identificador de três dígitos cortado")
            << u"]d224"_qs << u"identificador de aplicação inválido: “24”"_qs;
        // The message quotes at most four characters, the longest identifier, and not the rest of
        // the text.
        QTest::newRow("identificador que não é número")
            << u"]C1XY123"_qs << u"identificador de aplicação inválido: “XY12”"_qs;
        QTest::newRow("peso com 6 decimais")
            << u"]C13106000100"_qs << u"o campo (3106) não existe: o peso líquido tem até 5 decimais"_qs;
        // The GS is dropped as a leading FNC1 and nothing remains. The identifier already said
        // GS1, so this is Invalido, unlike the bare ]E0 in codigoSimples_data, which is Vazio.
        QTest::newRow("só o separador") << u"]C1"_qs + gs << u"o código GS1 não traz nenhum campo"_qs;
        // The reason differs from the scanned case: here the parentheses delimit the value, so its
        // length is wrong rather than cut short.
        QTest::newRow("impresso com tamanho errado")
            << u"(01)123"_qs << u"o campo (01) deve ter 14 caracteres"_qs;
        // Of the control characters, GS is the separator; another one inside a value makes the
        // code invalid instead of ending the field.
        QTest::newRow("caractere de controle no lote")
            << u"]C110A"_qs + QChar(0x01) + u"B"_qs << u"caractere de controle no campo (10)"_qs;
    }
    void gs1Malformado()
    {
        QFETCH(QString, bruto);
        QFETCH(QString, motivo);
        const CodigoLido codigo = CodigoLido::interpretar(bruto, anoAtual);
        QCOMPARE(codigo.tipo(), Tipo::Invalido);
        QCOMPARE(codigo.motivo(), motivo);
    }

    void codigoSimples_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("material") << u"1005"_qs << Tipo::Simples << u"1005"_qs;
        // Blanks at both ends are removed, including the carriage return and line feed that may
        // follow the code.
        QTest::newRow("brancos em volta") << u"  REF-12345 \r\n"_qs << Tipo::Simples << u"REF-12345"_qs;
        QTest::newRow("EAN-13 com identificador")
            << u"]E07891234567895"_qs << Tipo::Simples << u"7891234567895"_qs;
        // The digit after ]C decides: ]C1 announces GS1 element strings, ]C0 an ordinary Code 128
        // whose content is taken as it is.
        QTest::newRow("Code 128 comum") << u"]C0ABC-1"_qs << Tipo::Simples << u"ABC-1"_qs;
        // Parentheses mean a printed GS1 code when the text begins with them; further in, they are
        // ordinary characters.
        QTest::newRow("parênteses no meio") << u"X(01)1"_qs << Tipo::Simples << u"X(01)1"_qs;
        QTest::newRow("nada") << u" "_qs << Tipo::Vazio << QString();
        QTest::newRow("só o identificador") << u"]E0"_qs << Tipo::Vazio << QString();
    }
    void codigoSimples()
    {
        QFETCH(QString, bruto);
        QFETCH(Tipo, tipo);
        QFETCH(QString, texto);
        const CodigoLido codigo = CodigoLido::interpretar(bruto, anoAtual);
        QCOMPARE(codigo.tipo(), tipo);
        QCOMPARE(codigo.texto(), texto);
    }

    void gtinValido_data()
    {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<bool>("valido");
        // Worked sum: 1234567 with weights 3 and 1 in turn, starting with 3, gives 3+2+9+4+15+6+21
        // = 60, so the check digit is 0.
        QTest::newRow("GTIN-8") << u"12345670"_qs << true;
        QTest::newRow("GTIN-12") << u"012345678905"_qs << true;
        QTest::newRow("GTIN-13") << u"7891234567895"_qs << true;
        QTest::newRow("GTIN-14") << u"17891234567892"_qs << true;
        QTest::newRow("dígito errado") << u"7891234567896"_qs << false;
        // Refused for its length: 8, 12, 13 and 14 digits are accepted, whatever the last digit
        // is.
        QTest::newRow("11 dígitos") << u"78912345678"_qs << false;
        QTest::newRow("letra") << u"789123456789X"_qs << false;
    }
    void gtinValido()
    {
        QFETCH(QString, digitos);
        QFETCH(bool, valido);
        QCOMPARE(CodigoGs1::gtinValido(digitos), valido);
    }

    // A record: its number (MATERIAL, PEDIDO; -1 for none) and its extra code.
    void correspondencia_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<Correspondencia>("esperada");
        QTest::newRow("número") << u"1005"_qs << qint64(1005) << u"REF"_qs << Correspondencia::Exata;
        // The number is compared as text, so 01005 does not equal 1005 even though both have the
        // same value.
        QTest::newRow("zero à esquerda não é o número")
            << u"01005"_qs << qint64(1005) << QString() << Correspondencia::Nenhuma;
        QTest::newRow("código extra") << u"REF-1"_qs << qint64(7) << u"REF-1"_qs << Correspondencia::Exata;
        QTest::newRow("extra com outra caixa")
            << u"ref-1"_qs << qint64(7) << u"REF-1"_qs << Correspondencia::Nenhuma;
        // The same text on both sides is Exata, even though the two would also be equal as GTINs.
        QTest::newRow("EAN-13 no extra")
            << u"7891234567895"_qs << qint64(7) << u"7891234567895"_qs << Correspondencia::Exata;
        QTest::newRow("GTIN-14 lido, GTIN-13 no extra")
            << u"07891234567895"_qs << qint64(7) << u"7891234567895"_qs << Correspondencia::Gtin;
        QTest::newRow("GS1 contra GTIN-13")
            << u"]C10107891234567895"_qs << qint64(7) << u"7891234567895"_qs << Correspondencia::Gtin;
        // All 14 digits agree, yet the result is Gtin and not Exata, because the match comes from
        // a field inside the GS1 code.
        QTest::newRow("GS1 contra GTIN-14")
            << u"]C10107891234567895"_qs << qint64(7) << u"07891234567895"_qs << Correspondencia::Gtin;
        // The GTIN without its leading zero equals this material number, which is just the
        // coincidence that must not count as a match.
        QTest::newRow("GS1 nunca é o número do material")
            << u"]C10107891234567895"_qs << qint64(7891234567895) << QString() << Correspondencia::Nenhuma;
        // GTINs of different lengths are compared as if filled with zeros on the left: both become
        // 00000012345670.
        QTest::newRow("GTIN-8 lido, 13 dígitos no extra")
            << u"12345670"_qs << qint64(7) << u"0000012345670"_qs << Correspondencia::Gtin;
        QTest::newRow("extra de 11 dígitos não é GTIN")
            << u"12345670"_qs << qint64(7) << u"00012345670"_qs << Correspondencia::Nenhuma;
        // Padded to 14 digits the two would be equal, but a wrong check digit keeps them from
        // being treated as GTINs.
        QTest::newRow("dígito verificador errado não é GTIN")
            << u"7891234567896"_qs << qint64(7) << u"07891234567896"_qs << Correspondencia::Nenhuma;
        // Having neither number nor extra code, this record must match nothing.
        QTest::newRow("registro sem número")
            << u"1005"_qs << qint64(-1) << QString() << Correspondencia::Nenhuma;
    }
    void correspondencia()
    {
        QFETCH(QString, bruto);
        QFETCH(qint64, numero);
        QFETCH(QString, extra);
        QFETCH(Correspondencia, esperada);
        const std::string utf8 = extra.toStdString();
        // The table's -1 becomes an empty optional here, so comparar never sees -1 as if it were a
        // real number.
        QCOMPARE(CodigoLido::interpretar(bruto, anoAtual)
                     .comparar(numero < 0 ? std::nullopt : std::optional(numero), utf8),
                 esperada);
    }

    void quantidadeContada_data()
    {
        QTest::addColumn<QString>("bruto");
        QTest::addColumn<double>("quantidade");
        QTest::newRow("código simples conta 1") << u"1005"_qs << 1.0;
        QTest::newRow("GTIN sem quantidade conta 1") << u"]C10109501101530003"_qs << 1.0;
        // The text after the GTIN is 3712: identifier 37, count 12.
        QTest::newRow("contagem (37)") << u"]C1010950110153000337"_qs + u"12"_qs << 12.0;
        // Identifier 3102 has two decimals, so 000275 counts as 2.75, the weight standing in for a
        // number of pieces.
        QTest::newRow("peso (3102)") << u"]C101095011015300033102000275"_qs << 2.75;
    }
    void quantidadeContada()
    {
        QFETCH(QString, bruto);
        QFETCH(double, quantidade);
        QCOMPARE(CodigoLido::interpretar(bruto, anoAtual).quantidadeContada(), quantidade);
    }

    // A burst: the intervals between its characters, then the end key's, in milliseconds.
    void rajada_data()
    {
        // N intervals describe N+1 characters, because the first character has none before it.
        QTest::addColumn<QList<int>>("intervalos");
        QTest::addColumn<int>("fim");
        QTest::addColumn<bool>("leitura");
        QTest::newRow("leitor: 4 caracteres a 5 ms") << QList<int>{5, 5, 5} << 5 << true;
        // The limit is inclusive, for the characters and for the end key alike.
        QTest::newRow("no limite de 50 ms") << QList<int>{50, 50, 50} << 50 << true;
        QTest::newRow("51 ms quebra a rajada") << QList<int>{5, 51, 5} << 5 << false;
        // Fast enough, but a reading needs at least four characters.
        QTest::newRow("só 3 caracteres") << QList<int>{5, 5} << 5 << false;
        // The end key has to keep the pace too; a late one does not complete the reading.
        QTest::newRow("fim demorado") << QList<int>{5, 5, 5} << 200 << false;
        QTest::newRow("pessoa a 150 ms") << QList<int>{150, 150, 150} << 150 << false;
        // The second interval goes back from 1005 to 1002. The timestamps are unsigned, so a
        // backward step needs care when subtracting; it must break the burst.
        QTest::newRow("relógio que volta") << QList<int>{5, -3, 5} << 5 << false;
    }
    void rajada()
    {
        QFETCH(QList<int>, intervalos);
        QFETCH(int, fim);
        QFETCH(bool, leitura);
        RajadaTeclas r;
        // Starts well above zero so that a row with a negative interval stays a valid unsigned
        // time.
        ulong momento = 1000;
        bool inteira = true; // every character kept the burst going
        r.acrescentar(u'1', momento);
        for (int intervalo : intervalos) {
            // The sum is done in signed arithmetic, so that -3 really moves the clock back.
            momento = ulong(qint64(momento) + intervalo);
            // Asked before the character is added, since the new moment is judged against the
            // previous key; after adding, it would be compared with itself.
            inteira = inteira && r.continua(momento);
            r.acrescentar(u'1', momento);
        }
        // Both parts are needed: in the 51 ms row the last keys and the end key are quick, and it
        // is the break in the middle that must be remembered.
        QCOMPARE(inteira && r.completa(momento + ulong(fim)), leitura);
    }
};

NORVAK_TEST_MAIN(TesteCodigoLido)
#include "tst_codigo_lido.moc"
