#pragma once

class QQmlEngine;

// The installation check of --self-test, after the first screen has loaded: the modules the client
// loads only on first use load as well, with what they need (their libraries, Qt Multimedia's QML
// module). Each failure is logged.
namespace AutoTeste {
bool modulosCarregam(QQmlEngine& motor);
} // namespace AutoTeste
