/*
 * Runs the reference server under QProcess and blocks in the constructor until its output has
 * given the port and, with a certificate, the key's fingerprint. Callers can therefore use both as
 * soon as the object exists. Processor time is read from /proc by the child's pid.
 */
#include "servidor_referencia.h"

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

ServidorReferencia::ServidorReferencia(const QStringList& argumentos)
{
    processo_.start(QString::fromUtf8(NORVAK_SERVIDOR),
                    QStringList{u"--port"_qs, u"0"_qs, u"--parada-gradual"_qs, u"0"_qs} + argumentos);
    const bool tls = argumentos.contains(u"--tls-cert"_qs);
    const QRegularExpression endereco(u":(\\d+)/se1"_qs);
    // Requiring the closing newline keeps a fingerprint that has only partly arrived from being
    // accepted.
    const QRegularExpression impressaoDigital(u"\\(SHA-256\\): ([0-9A-F ]+)\\n"_qs);
    QString saida;
    // Demo data of many materials takes a while on a loaded machine.
    while (processo_.waitForReadyRead(600000)) {
        saida += QString::fromUtf8(processo_.readAllStandardOutput());
        const auto achadaPorta = endereco.match(saida);
        const auto achadaChave = impressaoDigital.match(saida);
        if (achadaPorta.hasMatch() && (!tls || achadaChave.hasMatch())) {
            porta_ = achadaPorta.captured(1);
            chave_ = achadaChave.captured(1).remove(u' ');
            return;
        }
    }
    qFatal("o servidor de referência não deu a sua porta: %s", qPrintable(saida));
}

ServidorReferencia::~ServidorReferencia()
{
    processo_.terminate();
    processo_.waitForFinished();
}

double ServidorReferencia::segundosDeProcessador() const
{
    QFile estado(u"/proc/%1/stat"_qs.arg(processo_.processId()));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    // utime and stime, the 14th and 15th fields, counted after the name's closing parenthesis.
    const QByteArray linha = estado.readAll();
    // The list starts at field 3, so field 14 is index 11 and field 15 is index 12, hence the
    // minimum of 13.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    return double(campos[11].toLongLong() + campos[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}
