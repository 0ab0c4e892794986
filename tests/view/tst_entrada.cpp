// The input formatters and validators of the forms, driven by real keystrokes in a QLineEdit, which
// applies a QValidator's rewrite of text and cursor as a Qt Quick TextInput does.
#include "apoio/apoio_teste.h"

#include "infra/valida_campo_formulario.h"
#include "view/calendario.h"
#include "view/formato_data.h"
#include "view/mascara_moeda.h"
#include "view/upper_case_texto_formatado.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>
#include <optional>

// Checks what a user sees while typing into a form field, and the values and dates behind that
// text. The money and upper-case tests put a validator on a line edit, send keys and compare text
// and cursor; the others call the static helpers directly, mostly from data rows. Dates are tested
// as civil days: a moment in UTC must come back as its local day. The picker-limit test sets a
// fixed "today" in Calendario, which is shared state, and clears it again.
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {
// A focused line edit with the validator, starting from the text the field shows when empty.
struct Campo {
    QLineEdit edicao;
    // QLineEdit does not take ownership of its validator, so the tests declare the validator
    // before the Campo and it outlives the edit.
    explicit Campo(QValidator* validador, const QString& inicial = {})
    {
        edicao.setValidator(validador);
        edicao.setText(inicial);
        edicao.end(false);
    }
};
// Types each character as a key press with its text (QTest::keyClicks takes only ASCII).
void digitar(QWidget* alvo, const QString& texto)
{
    // One press per UTF-16 unit: a precomposed letter such as ç arrives whole.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus _data; slots without
// one run once.
class TesteEntrada : public QObject {
    Q_OBJECT
private slots:
    void mascaraMoedaDigitosEntramPelaDireita_data()
    {
        QTest::addColumn<QString>("teclas");
        // The text expected after each key, so a row needs as many texts as keys.
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<double>("valor");
        // The digits count as cents: 1, then 12, then 125, shown as 0,01, 0,12 and 1,25.
        QTest::newRow("1 2 5") << "125" << QStringList{"0,01", "0,12", "1,25"} << 1.25;
        QTest::newRow("123456") << "123456"
                                << QStringList{"0,01", "0,12", "1,23", "12,34", "123,45", "1.234,56"}
                                << 1234.56;
        QTest::newRow("zeros à esquerda") << "0005" << QStringList{"0,00", "0,00", "0,00", "0,05"} << 0.05;
        // A refused key leaves the text as it was, so of these six keys only 1 and 2 change it,
        // and the space and comma at the end repeat 0,12.
        QTest::newRow("letras e sinal recusados")
            << "1a-2 ," << QStringList{"0,01", "0,01", "0,01", "0,12", "0,12", "0,12"} << 0.12;
        QTest::newRow("milhões") << "123456789" << QStringList{"0,01",      "0,12",       "1,23",
                                                               "12,34",     "123,45",     "1.234,56",
                                                               "12.345,67", "123.456,78", "1.234.567,89"}
                                 << 1234567.89;
    }
    void mascaraMoedaDigitosEntramPelaDireita()
    {
        QFETCH(QString, teclas);
        QFETCH(QStringList, textos);
        QFETCH(double, valor);
        MascaraMoeda mascara;
        Campo campo(&mascara, MascaraMoeda::textoDoValor(0));
        QCOMPARE(campo.edicao.text(), u"0,00"_qs);
        for (qsizetype i = 0; i < teclas.size(); ++i) {
            QTest::keyClick(&campo.edicao, teclas[i].toLatin1());
            QCOMPARE(campo.edicao.text(), textos[i]);
            // The cursor has to stay at the end even when a key adds a thousands mark, or the next
            // digit would enter in the wrong place.
            QCOMPARE(campo.edicao.cursorPosition(), campo.edicao.text().size());
        }
        // QCOMPARE allows doubles a small relative difference, so the value need not match bit for
        // bit.
        QCOMPARE(MascaraMoeda::valorDoTexto(campo.edicao.text()), valor);
    }

    void mascaraMoedaBackspaceTiraOUltimoDigito()
    {
        MascaraMoeda mascara;
        Campo campo(&mascara, u"0,00"_qs);
        QTest::keyClicks(&campo.edicao, u"123456"_qs);
        // Six digits and seven backspaces: the sixth reaches 0,00 and the seventh must leave it
        // there.
        const QStringList esperados{"123,45", "12,34", "1,23", "0,12", "0,01", "0,00", "0,00"};
        for (const QString& esperado : esperados) {
            QTest::keyClick(&campo.edicao, Qt::Key_Backspace);
            QCOMPARE(campo.edicao.text(), esperado);
        }
        QCOMPARE(MascaraMoeda::valorDoTexto(campo.edicao.text()), 0.0);
    }

    void mascaraMoedaApagarUmaMarcaTiraUmDigito()
    {
        MascaraMoeda mascara;
        // The cursor right after the "." of 1.234,56: backspace would only take the mark away.
        Campo campo(&mascara, u"0,00"_qs);
        QTest::keyClicks(&campo.edicao, u"123456"_qs);
        // Backspace here removes only the mark and leaves the digits 123456, which would format to
        // the same text again. The mask must drop the last digit instead, giving 12345 and so
        // 123,45.
        campo.edicao.setCursorPosition(2);
        QTest::keyClick(&campo.edicao, Qt::Key_Backspace);
        QCOMPARE(campo.edicao.text(), u"123,45"_qs);
        // Deleting the digit before the comma keeps the others in place.
        campo.edicao.setText(u"1,25"_qs);
        // The cursor is placed after setText, which moves it. Removing the 1 leaves the digits 25,
        // shown as 0,25 with a zero filled in before the comma.
        campo.edicao.setCursorPosition(1);
        QTest::keyClick(&campo.edicao, Qt::Key_Backspace);
        QCOMPARE(campo.edicao.text(), u"0,25"_qs);
    }

    void mascaraMoedaLimiteDeDigitos()
    {
        MascaraMoeda mascara;
        Campo campo(&mascara, u"0,00"_qs);
        // The expected text has 13 digits, eleven before the comma and two after, which ties
        // maximoDigitos to that length.
        QTest::keyClicks(&campo.edicao, QString(MascaraMoeda::maximoDigitos, QLatin1Char('9')));
        const QString cheio = campo.edicao.text();
        QCOMPARE(cheio, u"99.999.999.999,99"_qs);
        // A 1 rather than another 9, so that a digit replaced or pushed out at either end would
        // show in the text.
        QTest::keyClick(&campo.edicao, '1');
        QCOMPARE(campo.edicao.text(), cheio);
        QCOMPARE(MascaraMoeda::valorDoTexto(cheio), 99999999999.99);
    }

    void mascaraMoedaTextoDoValor_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("cinco") << 5.0 << "5,00";
        // The half cent is expected to round up, from 1234.565 to 1.234,57.
        QTest::newRow("arredonda centavos") << 1234.565 << "1.234,57";
        QTest::newRow("sem sinal") << -12.5 << "12,50";
    }
    void mascaraMoedaTextoDoValor()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(MascaraMoeda::textoDoValor(valor), texto);
        // The way back yields the rounded value without its sign: -12.5 becomes -1250 cents, then
        // -12.5, then 12.5.
        QCOMPARE(MascaraMoeda::valorDoTexto(texto), std::abs(std::round(valor * 100) / 100));
    }

    void maiusculasComAcentosECursor()
    {
        UpperCaseTextoFormatado formatador;
        Campo campo(&formatador);
        digitar(&campo.edicao, u"ação"_qs);
        QCOMPARE(campo.edicao.text(), u"AÇÃO"_qs);
        QCOMPARE(campo.edicao.cursorPosition(), 4);
        // Typing in the middle keeps the cursor where the letter went.
        campo.edicao.setCursorPosition(1);
        // The é goes in between A and Ç, so the cursor moves from 1 to 2 and not to the end of the
        // text.
        digitar(&campo.edicao, u"é"_qs);
        QCOMPARE(campo.edicao.text(), u"AÉÇÃO"_qs);
        QCOMPARE(campo.edicao.cursorPosition(), 2);
        QCOMPARE(UpperCaseTextoFormatado::formatar(u"coração, pão e ümlaut 12"_qs),
                 u"CORAÇÃO, PÃO E ÜMLAUT 12"_qs);
    }

    void validarObrigatorio_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        // The validator answers with the message to show; an empty string means the value is
        // accepted.
        const QString falta = u"Obrigatório informar esse campo."_qs;
        QTest::newRow("sem valor") << QVariant() << falta;
        // Unlike the row above, this variant is valid but holds a null pointer, and it must count
        // as missing too.
        QTest::newRow("nulo") << QVariant::fromValue(nullptr) << falta;
        QTest::newRow("texto vazio") << QVariant(QString()) << falta;
        // Blanks are not trimmed before the check, so a single space counts as filled in.
        QTest::newRow("espaço passa") << QVariant(u" "_qs) << QString();
        QTest::newRow("texto") << QVariant(u"SAIDA MANUAL"_qs) << QString();
        // Zero is a value: the check is for absence, not for a value that converts to false.
        QTest::newRow("número zero") << QVariant(0) << QString();
    }
    void validarObrigatorio()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        QCOMPARE(ValidaCampoFormulario::validarObrigatorio(valor), mensagem);
    }

    void formatoDeData_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        // An empty mask selects the default pattern, with English day and month names.
        QTest::newRow("padrão em inglês") << QDate(2024, 2, 5) << QString() << "Mon, 5 / Feb / 2024";
        QTest::newRow("dd/MM/yyyy") << QDate(2024, 2, 5) << "dd/MM/yyyy"
                                    << "05/02/2024";
        QTest::newRow("nome inteiro do dia") << QDate(2024, 12, 31) << "EEEE d MMMM yy"
                                             << "Tuesday 31 December 24";
        // Quoted text is copied without its quotes, and its letters are not read as date fields.
        QTest::newRow("texto entre aspas") << QDate(2024, 2, 5) << "'Entrega:' d"
                                           << "Entrega: 5";
        QTest::newRow("sem data") << QDate() << QString() << "";
    }
    void formatoDeData()
    {
        QFETCH(QDate, data);
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QCOMPARE(FormatoData::formatar(data, mascara), texto);
    }

    void momentoMostraODiaLocal()
    {
        // 15:30 and 23:30 in São Paulo are still that day there, though 23:30 is the next day in UTC.
        const QTimeZone saoPaulo("America/Sao_Paulo");
        // Fails early if the machine has no time zone data for this name.
        QVERIFY(saoPaulo.isValid());
        const QDateTime tarde(QDate(2024, 2, 5), QTime(15, 30), saoPaulo);
        const QDateTime noite(QDate(2024, 2, 5), QTime(23, 30), saoPaulo);
        QCOMPARE(FormatoData::formatarMomento(tarde, u"dd/MM/yyyy"_qs), u"05/02/2024"_qs);
        // At three hours behind UTC, 23:30 on the 5th is 02:30 on the 6th, so formatting the UTC
        // fields as they stand would give 06/02/2024.
        QCOMPARE(FormatoData::formatarMomento(noite.toUTC(), u"dd/MM/yyyy"_qs), u"05/02/2024"_qs);
        QCOMPARE(FormatoData::formatarMomento(QDateTime(), QString()), QString());
    }

    void limitesDoSeletor_data()
    {
        using Dia = std::optional<QDate>;
        QTest::addColumn<Dia>("primeira");
        QTest::addColumn<Dia>("ultima");
        QTest::addColumn<Dia>("inicial");
        QTest::addColumn<QList<QDate>>("faixa"); // primeira, ultima, inicial
        // Must be the same date that limitesDoSeletor sets as today, since the rows are worked out
        // from it.
        const QDate hoje(2026, 12, 16);
        QTest::newRow("despacho: 1900 a 1º de janeiro do ano seguinte")
            << Dia(QDate(1900, 1, 1)) << Dia(QDate(2027, 1, 1)) << Dia(QDate(2026, 12, 31))
            << QList<QDate>{QDate(1900, 1, 1), QDate(2027, 1, 1), QDate(2026, 12, 31)};
        // The last day is 31 December of the year a hundred years on: 2026 + 100 = 2126.
        QTest::newRow("sem limites nem data: de 1900 a cem anos, começando hoje")
            << Dia() << Dia() << Dia() << QList<QDate>{QDate(1900, 1, 1), QDate(2126, 12, 31), hoje};
        QTest::newRow("data antes da faixa começa no primeiro dia")
            << Dia(QDate(2020, 1, 1)) << Dia(QDate(2020, 12, 31)) << Dia(QDate(2019, 5, 1))
            << QList<QDate>{QDate(2020, 1, 1), QDate(2020, 12, 31), QDate(2020, 1, 1)};
        // The last day is raised to the first, leaving a range of one day. With no initial date,
        // today (2026) lies past it and is pulled back to 1 June 2020.
        QTest::newRow("último antes do primeiro")
            << Dia(QDate(2020, 6, 1)) << Dia(QDate(2020, 1, 1)) << Dia()
            << QList<QDate>{QDate(2020, 6, 1), QDate(2020, 6, 1), QDate(2020, 6, 1)};
    }
    void limitesDoSeletor()
    {
        using Dia = std::optional<QDate>;
        QFETCH(Dia, primeira);
        QFETCH(Dia, ultima);
        QFETCH(Dia, inicial);
        QFETCH(QList<QDate>, faixa);
        Calendario::definirHojeParaTeste(QDate(2026, 12, 16));
        const Calendario::Faixa f = Calendario::limites(primeira, ultima, inicial);
        // Cleared before the comparison: a failed QCOMPARE returns at once and would leave the
        // fixed date set for later tests.
        Calendario::definirHojeParaTeste(QDate());
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<QDate>{f.primeira, f.ultima, f.inicial}), faixa);
    }

    void diaCivilEMeiaNoiteLocal()
    {
        const QTimeZone saoPaulo("America/Sao_Paulo");
        const QDateTime tardeEmUtc = QDateTime(QDate(2024, 2, 5), QTime(23, 30), saoPaulo).toUTC();
        // The variant holds 02:30 on the 6th in UTC, yet the day expected is the local one, the
        // 5th.
        QCOMPARE(Calendario::diaDe(QVariant(tardeEmUtc)), std::optional<QDate>(QDate(2024, 2, 5)));
        QVERIFY(!Calendario::diaDe(QVariant()).has_value());
        QVERIFY(!Calendario::diaDe(QVariant::fromValue(nullptr)).has_value());
        // A variant that holds a null QDateTime is itself valid, so the date inside has to be
        // checked as well.
        QVERIFY(!Calendario::diaDe(QVariant(QDateTime())).has_value());
        // 1 January 1900 keeps its day at local midnight, in the local mean time of that year.
        Calendario calendario;
        const QDateTime meiaNoite =
            calendario.diaCivil(QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))).toDateTime();
        QCOMPARE(meiaNoite.date(), QDate(1900, 1, 1));
        // The time is checked along with the day, because a shift of a few seconds or minutes
        // forward would leave the date unchanged.
        QCOMPARE(meiaNoite.time(), QTime(0, 0));
        QVERIFY(calendario.diaCivil(QVariant()).isNull());
    }
};

NORVAK_TEST_MAIN(TesteEntrada)
#include "tst_entrada.moc"
