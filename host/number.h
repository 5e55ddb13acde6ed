#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace host {

/// Nothing unless the whole text is a decimal number from `lowest` to `highest`.
template <class T>
std::optional<T> readNumber(std::string_view text, T lowest = std::numeric_limits<T>::min(),
                            T highest = std::numeric_limits<T>::max())
{
    T number{};
    const char* end = text.data() + text.size();
    const bool whole = std::from_chars(text.data(), end, number) == std::from_chars_result{end, {}};
    if (!whole || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

} // namespace host
