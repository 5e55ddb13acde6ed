/*
 * Measures how long a piece of work takes, in seconds, on a clock that cannot go back.
 */
#pragma once

#include <chrono>

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double secondsOf(auto work)
{
    const Clock::time_point start = Clock::now();
    work();
    return secondsSince(start);
}
