/*
 * Formats text through a fixed buffer on the stack, with `formatNumber` built on the narrow
 * overload.
 */
#include "foundation/format.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string_view>

namespace {

constexpr std::size_t BUFFER_LENGTH = 1024;

} // namespace

std::string formatString(const char* format, ...)
{
    char buf[BUFFER_LENGTH];
    std::va_list args;
    va_start(args, format);
    const bool formatted = std::vsnprintf(buf, BUFFER_LENGTH, format, args) >= 0;
    va_end(args);
    return formatted ? buf : "";
}

std::wstring formatString(const wchar_t* format, ...)
{
    // Unlike its narrow twin, `vswprintf` need not end a text that it cuts off.
    wchar_t buf[BUFFER_LENGTH] = {};
    std::va_list args;
    va_start(args, format);
    // The result is ignored because `vswprintf` reports a cut-off text as an error; whatever
    // reached the zeroed buffer is still returned.
    std::vswprintf(buf, BUFFER_LENGTH, format, args);
    va_end(args);
    buf[BUFFER_LENGTH - 1] = L'\0';
    return buf;
}

std::string formatNumber(const char* format, double value)
{
    std::string text = formatString(format, value);
    const std::string_view point = std::localeconv()->decimal_point;
    // Under a locale with a decimal comma, `3,14` becomes `3.14`. A text without a decimal point
    // is returned unchanged.
    if (const std::size_t at = text.find(point); at != std::string::npos)
        text.replace(at, point.size(), 1, '.');
    return text;
}
