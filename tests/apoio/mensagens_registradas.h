#pragma once
// The log messages of a stretch of a test, so that it can wait for one (an event) instead of for a
// time. Each message is handed on to the handler before it, QTest's own, so ignoreMessage still
// holds. One at a time.
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class MensagensRegistradas {
public:
    MensagensRegistradas()
    {
        {
            QMutexLocker trava(&mutex());
            recebidas().clear();
        }
        anterior() = qInstallMessageHandler(&MensagensRegistradas::receber);
    }
    ~MensagensRegistradas() { qInstallMessageHandler(anterior()); }
    MensagensRegistradas(const MensagensRegistradas&) = delete;
    MensagensRegistradas& operator=(const MensagensRegistradas&) = delete;

    bool contem(const QString& mensagem) const
    {
        QMutexLocker trava(&mutex());
        return recebidas().contains(mensagem);
    }

private:
    static void receber(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem)
    {
        {
            QMutexLocker trava(&mutex());
            recebidas().append(mensagem);
        }
        if (anterior())
            anterior()(tipo, contexto, mensagem);
    }
    static QtMessageHandler& anterior()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QStringList& recebidas()
    {
        static QStringList lista;
        return lista;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
};
