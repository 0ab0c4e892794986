// The key maps of the list and form screens.
#include "apoio/apoio_teste.h"

#include "infra/atalhos_desktop_web.h"

#include <QApplication>
#include <QTest>

// Compares the shortcut lists of AtalhosDesktopWeb with the keys and intent types expected of
// them. The data slot puts one list in each row, with its key names and its types, and the test
// slot walks the three in parallel, so order matters as much as content. The last slot checks that
// intents compare by their type, also when wrapped in a QVariant.
Q_DECLARE_METATYPE(Atalho)

class TesteAtalhos : public QObject {
    Q_OBJECT
private slots:
    void mapas_data()
    {
        QTest::addColumn<QList<Atalho>>("mapa");
        QTest::addColumn<QStringList>("teclas");
        QTest::addColumn<QList<AtalhoTelaType::Valor>>("tipos");
        QTest::newRow("lista") << AtalhosDesktopWeb::atalhosListaPage() << QStringList{"F2", "F8", "F11"}
                               << QList<AtalhoTelaType::Valor>{AtalhoTelaType::Inserir,
                                                               AtalhoTelaType::Imprimir,
                                                               AtalhoTelaType::Filtrar};
        QTest::newRow("formulário") << AtalhosDesktopWeb::atalhosPersistePage() << QStringList{"F9", "F12"}
                                    << QList<AtalhoTelaType::Valor>{AtalhoTelaType::Excluir,
                                                                    AtalhoTelaType::Salvar};
    }
    void mapas()
    {
        QFETCH(QList<Atalho>, mapa);
        QFETCH(QStringList, teclas);
        QFETCH(QList<AtalhoTelaType::Valor>, tipos);
        // Checked first: a failed QCOMPARE leaves the method, so teclas[i] stays in range in the
        // loop.
        QCOMPARE(mapa.size(), teclas.size());
        for (qsizetype i = 0; i < mapa.size(); ++i) {
            // One function key alone, no modifier.
            QCOMPARE(mapa[i].tecla.count(), 1);
            QCOMPARE(mapa[i].tecla[0].keyboardModifiers(), Qt::NoModifier);
            // PortableText gives the same key names on every platform and in every language.
            QCOMPARE(mapa[i].tecla.toString(QKeySequence::PortableText), teclas[i]);
            QCOMPARE(mapa[i].intent.tipo(), tipos[i]);
        }
    }

    void intentsDoMesmoTipoSaoIguais()
    {
        QCOMPARE(AtalhoTelaIntent(AtalhoTelaType::Salvar),
                 AtalhosDesktopWeb::atalhosPersistePage().last().intent);
        QVERIFY(AtalhoTelaIntent(AtalhoTelaType::Salvar) != AtalhoTelaIntent(AtalhoTelaType::Excluir));
        // Two variants of a class type are equal only if both hold that type with equal values, so
        // the map has to carry the AtalhoTelaIntent itself.
        const QVariant a = QVariant::fromValue(AtalhoTelaIntent(AtalhoTelaType::Filtrar));
        const QVariant b = AtalhosDesktopWeb::getAtalhosListaPage().last().toMap().value(u"intent"_qs);
        QCOMPARE(a, b);
    }
};

NORVAK_TEST_MAIN(TesteAtalhos)
#include "tst_atalhos.moc"
