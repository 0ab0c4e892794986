#pragma once
#include <QString>

// The characters of one burst of keys and the moments they were typed (the key events' own
// timestamps, in milliseconds), to tell a keyboard-wedge scanner from a person: a scanner types every
// character of its code and then its end key within a few milliseconds of the one before; a person
// takes a hundred or more between keys.
class RajadaTeclas {
public:
    static constexpr int intervaloPadraoMs = 50;
    static constexpr int minimoCaracteres = 4;

    explicit RajadaTeclas(int intervaloMaximoMs = intervaloPadraoMs) : m_intervaloMaximo(intervaloMaximoMs) {}

    int intervaloMaximoMs() const { return m_intervaloMaximo; }
    void setIntervaloMaximoMs(int ms) { m_intervaloMaximo = ms; }

    bool vazia() const { return m_texto.isEmpty(); }
    const QString& texto() const { return m_texto; }
    // Whether a key at `momento` still belongs to the burst: within the interval of the last one.
    // Any key starts an empty burst.
    bool continua(ulong momento) const { return vazia() || rapida(momento); }
    void acrescentar(QChar c, ulong momento)
    {
        m_texto.append(c);
        m_ultimo = momento;
    }
    // Whether an end key at `momento` makes the burst a scan: enough characters, and the end key
    // as fast as they were.
    bool completa(ulong momentoFim) const { return m_texto.size() >= minimoCaracteres && rapida(momentoFim); }
    void limpar() { m_texto.clear(); }

private:
    // A timestamp before the last one (a clock that went back) is never fast.
    bool rapida(ulong momento) const
    {
        return momento >= m_ultimo && momento - m_ultimo <= ulong(m_intervaloMaximo);
    }

    int m_intervaloMaximo;
    QString m_texto;
    ulong m_ultimo = 0;
};
