#pragma once
#include <functional>

// The main() of a benchmark that draws Qt Quick frames: the program's memory settings, an offscreen
// window with the software renderer when no display is asked for, the application as the program
// sets it up, then every benchmark; `antesDeSair` lets the windows go before the application.
int rodarBenchmarksDesenhados(int argc, char** argv, const std::function<void()>& antesDeSair);
