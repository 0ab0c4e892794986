#pragma once
#include <QAtomicInteger>
#include <QByteArray>
#include <QThread>

// Answers every connection with one HTTP answer of `corpo`, from a thread of its own so that
// writing 150 MB never holds up the thread under measure.
class ServidorDeResposta : public QThread {
public:
    explicit ServidorDeResposta(QByteArray corpo) : resposta(cabecalho(corpo) + corpo) {}
    quint16 porta() const { return portaEscolhida; }

    void iniciar();

protected:
    void run() override;

private:
    static QByteArray cabecalho(const QByteArray& corpo);
    QByteArray resposta;
    QAtomicInteger<quint16> portaEscolhida = 0;
};
