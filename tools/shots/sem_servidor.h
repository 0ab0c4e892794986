#pragma once
#include <QString>

// The tour's scenes away from the server: the stock list is loaded once, so that its answer is kept for
// the logged-in user, and then the reference server (the process `pid`, listening on `porta`) is
// stopped for the rest of the tour. False when the list did not load or the server did not stop.
bool pararServidor(qint64 pid, const QString& porta);
