// The arithmetic of the responsive grid and the width-class helpers of the screens.
#include "apoio/apoio_teste.h"

#include "infra/biblioteca.h"
#include "view/grade_responsiva.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using Posicoes = QList<PosicaoColuna>;
// QtTest keeps row values by metatype, and the rows of distribuir hold lists of this type.
Q_DECLARE_METATYPE(PosicaoColuna)

class TesteGrade : public QObject {
    Q_OBJECT
private slots:
    void tamanhoEOrdemPorClasse_data()
    {
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QList<int>>("tamanhos"); // "", sm, md, lg, xl
        QTest::addColumn<QList<int>>("ordens");
        QTest::newRow("col-4") << "col-4" << QList<int>{4, 4, 4, 4, 4} << QList<int>{0, 0, 0, 0, 0};
        // A class holds from its width upwards until a larger one replaces it: 10 for "" and sm, 6
        // from md on.
        QTest::newRow("col-10 col-md-6")
            << "col-10 col-md-6" << QList<int>{10, 10, 6, 6, 6} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("col-12 col-sm-12 col-xl-6")
            << "col-12 col-sm-12 col-xl-6" << QList<int>{12, 12, 12, 12, 6} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("col-5 order-2")
            << "col-5 order-2" << QList<int>{5, 5, 5, 5, 5} << QList<int>{2, 2, 2, 2, 2};
        // With no col class the size is the full 12 columns.
        QTest::newRow("order-0 sozinho")
            << "order-0" << QList<int>{12, 12, 12, 12, 12} << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("só a partir de md")
            << "col-md-4 order-lg-3" << QList<int>{12, 12, 4, 4, 4} << QList<int>{0, 0, 0, 3, 3};
        // The unknown word changes nothing, col-20 ends as 12, and col-sm-0 ends as 1 from sm
        // upwards, so sizes stay within 1 to 12.
        QTest::newRow("fora da faixa e desconhecida")
            << "col-20 foo col-sm-0" << QList<int>{12, 1, 1, 1, 1} << QList<int>{0, 0, 0, 0, 0};
    }
    void tamanhoEOrdemPorClasse()
    {
        QFETCH(QString, classes);
        QFETCH(QList<int>, tamanhos);
        QFETCH(QList<int>, ordens);
        // Same order as the entries of tamanhos and ordens, which are read by this index.
        const QStringList larguras{"", "sm", "md", "lg", "xl"};
        const ClassesColuna c = GradeResponsiva::interpretar(classes);
        for (int i = 0; i < larguras.size(); ++i) {
            // The 12 is the number of columns in the grid, and also the size expected where no col
            // class applies yet.
            QCOMPARE(GradeResponsiva::tamanhoPara(c, larguras[i], 12), tamanhos[i]);
            QCOMPARE(GradeResponsiva::ordemPara(c, larguras[i]), ordens[i]);
        }
    }

    void distribuir_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QString>("classeLargura");
        QTest::addColumn<Posicoes>("posicoes");
        // {indice, linha, inicio, tamanho}
        QTest::newRow("linha do material") << QStringList{"col-4 order-0", "col-3 order-1", "col-5 order-2"}
                                           << "" << Posicoes{{0, 0, 0, 4}, {1, 0, 4, 3}, {2, 0, 7, 5}};
        // The index is the place in the declaration, while the list follows the display order:
        // item 1 comes first with 7 columns, and item 0 starts at column 7.
        QTest::newRow("ordem inverte a declaração")
            << QStringList{"col-5 order-1", "col-7 order-0"} << "xl" << Posicoes{{1, 0, 0, 7}, {0, 0, 7, 5}};
        // A missing order counts as 0, and equal orders keep the sequence in which they were
        // declared.
        QTest::newRow("mesma ordem mantém a declaração")
            << QStringList{"col-6", "col-3 order-0", "col-3"} << "md"
            << Posicoes{{0, 0, 0, 6}, {1, 0, 6, 3}, {2, 0, 9, 3}};
        QTest::newRow("data e observação abaixo de md")
            << QStringList{"col-10 col-md-6", "col-12"} << "sm" << Posicoes{{0, 0, 0, 10}, {1, 1, 0, 12}};
        // The first column shrinks to 6, but 6 + 12 = 18 is still over 12, so the second stays on
        // its own line.
        QTest::newRow("data e observação a partir de md")
            << QStringList{"col-10 col-md-6", "col-12"} << "md" << Posicoes{{0, 0, 0, 6}, {1, 1, 0, 12}};
        QTest::newRow("painel lado a lado em xl")
            << QStringList{"col-12 col-sm-12 col-xl-6", "col-12 col-sm-12 col-xl-6"} << "xl"
            << Posicoes{{0, 0, 0, 6}, {1, 0, 6, 6}};
        QTest::newRow("painel empilhado em lg")
            << QStringList{"col-12 col-sm-12 col-xl-6", "col-12 col-sm-12 col-xl-6"} << "lg"
            << Posicoes{{0, 0, 0, 12}, {1, 1, 0, 12}};
        QTest::newRow("quebra quando não cabe") << QStringList{"col-7", "col-7", "col-5"} << ""
                                                << Posicoes{{0, 0, 0, 7}, {1, 1, 0, 7}, {2, 1, 7, 5}};
        QTest::newRow("vazia") << QStringList{} << "" << Posicoes{};
    }
    void distribuir()
    {
        QFETCH(QStringList, classes);
        QFETCH(QString, classeLargura);
        QFETCH(Posicoes, posicoes);
        QCOMPARE(GradeResponsiva::distribuir(classes, classeLargura, 12), posicoes);
    }

    void configuracaoGlobal()
    {
        // The instance is shared by the whole program, so the values set here remain after this
        // test.
        GradeResponsiva* grade = GradeResponsiva::instancia();
        QSignalSpy alterada(grade, &GradeResponsiva::configuracaoChanged);
        grade->configurar(12, 10);
        QCOMPARE(grade->colunas(), 12);
        QCOMPARE(grade->gutter(), 10.0);
        // Whether the first call signals depends on the values the instance already had, so the
        // test compares counts instead of expecting a fixed number.
        const qsizetype avisos = alterada.size();
        // Setting the same values again must not signal a change.
        grade->configurar(12, 10);
        QCOMPARE(alterada.size(), avisos);
        grade->configurar(0, 10); // refused: a grid needs columns
        QCOMPARE(grade->colunas(), 12);
    }

    void distanciaEntreColunasQuebraLinha_data()
    {
        QTest::addColumn<double>("largura");
        QTest::addColumn<int>("superior");
        QTest::addColumn<int>("inferior");
        // 575 is the last whole width at which columns break onto new lines and need space between
        // them; from 576 on both distances are zero.
        QTest::newRow("575") << 575.0 << 5 << 10;
        QTest::newRow("576") << 576.0 << 0 << 0;
        QTest::newRow("1280") << 1280.0 << 0 << 0;
    }
    void distanciaEntreColunasQuebraLinha()
    {
        QFETCH(double, largura);
        QFETCH(int, superior);
        QFETCH(int, inferior);
        const QVariantMap padding = Biblioteca::distanciaEntreColunasQuebraLinha(largura);
        QCOMPARE(padding.value(u"superior"_qs).toInt(), superior);
        QCOMPARE(padding.value(u"inferior"_qs).toInt(), inferior);
    }

    void valorPorClasseLargura()
    {
        const QVariantMap todas{{"", 0}, {"sm", 1}, {"md", 2}, {"lg", 3}, {"xl", 4}};
        // Pairs on either side of each limit. The sm and md classes start at 576 and 768, but lg
        // and xl start one past the round number: 992 is still md and 1200 still lg.
        const QList<double> larguras{575, 576, 767, 768, 992, 993, 1200, 1201};
        const QList<int> esperados{0, 1, 1, 2, 2, 3, 3, 4};
        for (qsizetype i = 0; i < larguras.size(); ++i)
            QCOMPARE(Biblioteca::valorPorClasseLargura(todas, larguras[i]).toInt(), esperados[i]);
        // A missing class falls back to the nearest smaller one, then to the nearest larger one.
        const QVariantMap parcial{{"sm", 1}, {"lg", 3}};
        // 800 falls in md, which is missing; sm is taken before lg, so the answer is 1 and not 3.
        QCOMPARE(Biblioteca::valorPorClasseLargura(parcial, 800).toInt(), 1);
        // 400 is below sm, so no smaller class exists and the nearest larger one, sm, supplies the
        // value.
        QCOMPARE(Biblioteca::valorPorClasseLargura(parcial, 400).toInt(), 1);
        // With nothing to fall back on the result is an invalid variant, which a caller can tell
        // apart from a stored 0.
        QVERIFY(!Biblioteca::valorPorClasseLargura({}, 400).isValid());
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
NORVAK_TEST_MAIN(TesteGrade)
#include "tst_grade.moc"
