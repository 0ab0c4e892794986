#pragma once
// The steady clock in nanoseconds: the same for every process on this machine, so that a launch
// and what the launched process reports compare.
#include <chrono>
#include <cstdint>

inline std::int64_t relogioNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
