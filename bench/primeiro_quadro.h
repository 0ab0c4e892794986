#pragma once
// For the start benchmark, in the process being measured: prints "<steady clock at the window's first
// frame, ns> <VmRSS kB>" on standard output and quits the application. The memory is read once the
// window has been idle a moment after its first frame or, when `pronta` names a boolean property of
// the root object, after the first frame drawn while that property is true (the client: its login
// screen, after the splash).
#include <QQmlApplicationEngine>

void relatarPrimeiroQuadro(QQmlApplicationEngine& motor, const char* pronta = nullptr);
