// The one record of what the code under test calls on the fakes around it, in order.
#pragma once

#include "foundation/format.h"
#include "tests/support/fakecore.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

inline Lines _trace;

template <class... Values>
void trace(const char* format, Values... values)
{
    _trace.push_back(formatString(format, values...));
}

inline void trace(const char* call)
{
    _trace.emplace_back(call);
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
