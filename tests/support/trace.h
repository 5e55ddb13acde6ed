// The one record of what the code under test calls on the fakes around it, in order.
#pragma once

#include "foundation/format.h"
#include "tests/support/fakecore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

inline Lines _trace;
/// The calls whose record starts with this fail.
inline std::optional<std::string> _failingCall;
/// How many things the fakes have handed out and not got back.
inline int _lent = 0;

template <class... Values>
void trace(const char* format, Values... values)
{
    _trace.push_back(formatString(format, values...));
}

inline void trace(const char* call)
{
    _trace.emplace_back(call);
}

/// Records a call that can fail, and says whether it succeeds.
template <class... Values>
bool attempt(const char* format, Values... values)
{
    trace(format, values...);
    return !_failingCall || !_trace.back().starts_with(*_failingCall);
}

/// A vector of the engine or the physics runtime, to three decimals.
std::string text(const auto& v)
{
    const auto rounded = [](double value) { return std::round(value * 1000) / 1000 + 0.0; };
    return formatString("(%g, %g, %g)", rounded(v.x), rounded(v.y), rounded(v.z));
}

/// The calls since the last time: all of them, or those that start with one of the prefixes.
inline Lines takeTrace(std::initializer_list<std::string_view> prefixes = {""})
{
    Lines calls = std::exchange(_trace, {});
    std::erase_if(calls, [&](const std::string& call) {
        return std::ranges::none_of(prefixes, [&](auto start) { return call.starts_with(start); });
    });
    return calls;
}
