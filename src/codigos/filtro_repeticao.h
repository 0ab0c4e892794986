#pragma once
#include <QHash>
#include <QString>
#include <QtGlobal>

// A camera sees the code it is held over in frame after frame: the same code passes once, and again
// only when 1.5 s have gone by since it last passed. Another code passes at once.
class FiltroRepeticao {
public:
    static constexpr qint64 intervaloMs = 1500;

    // Whether a code read at `agoraMs` (a monotonic clock) goes on; a code that goes on starts its wait.
    bool aceitar(const QString& codigo, qint64 agoraMs);

private:
    QHash<QString, qint64> m_ultimaVez;
};
