#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The scanner's preferences, kept in the preferences store: whether a read sounds ("leitorsons",
// "S" or "N"; on by default), and the longest interval between two characters of a keyboard-wedge
// scanner ("leitorintervalo", in milliseconds; 50 by default), for scanners set to type slower.
class PreferenciasLeitor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool sons READ sons WRITE setSons NOTIFY sonsChanged)
    Q_PROPERTY(int intervaloMs READ intervaloMs WRITE setIntervaloMs NOTIFY intervaloMsChanged)
    Q_PROPERTY(int menorIntervaloMs READ menorIntervaloMs CONSTANT)
    Q_PROPERTY(int maiorIntervaloMs READ maiorIntervaloMs CONSTANT)

public:
    static constexpr auto chaveSons = "leitorsons";
    static constexpr auto chaveIntervalo = "leitorintervalo";
    static constexpr int menorIntervalo = 10;
    static constexpr int maiorIntervalo = 500;

    static PreferenciasLeitor* instancia();
    static PreferenciasLeitor* create(QQmlEngine*, QJSEngine*);

    bool sons() const { return m_sons; }
    void setSons(bool sons);
    int intervaloMs() const { return m_intervaloMs; }
    // Kept within menorIntervalo and maiorIntervalo.
    void setIntervaloMs(int ms);
    int menorIntervaloMs() const { return menorIntervalo; }
    int maiorIntervaloMs() const { return maiorIntervalo; }

    // Reads the store again (a test that changed it underneath).
    void recarregar();

signals:
    void sonsChanged();
    void intervaloMsChanged();

private:
    PreferenciasLeitor();

    bool m_sons = true;
    int m_intervaloMs = 50;
};
