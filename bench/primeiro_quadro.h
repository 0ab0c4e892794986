#pragma once
// For the start benchmark, in the process being measured: once the engine's window shows its first
// frame and has been idle a moment, prints "<steady clock at the first frame, ns> <VmRSS kB>" on
// standard output and quits the application.
#include <QQmlApplicationEngine>

#include <cstdint>

std::int64_t relogioNs();
void relatarPrimeiroQuadro(QQmlApplicationEngine& motor);
