#pragma once

#include <string>

/// Formats as `printf` does. Text beyond 1023 characters is cut off.
[[gnu::format(printf, 1, 2)]] std::string formatString(const char* format, ...);
std::wstring formatString(const wchar_t* format, ...);

/// Formats one number, with a full stop for its decimal point whatever the process's locale.
std::string formatNumber(const char* format, double value);
