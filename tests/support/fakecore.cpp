/*
 * Looks up offered services, giving null for unknown ones, and cuts logged lines to 2047
 * characters.
 */
#include "tests/support/fakecore.h"

#include <cstdio>

void* FakeCore::getInterface(const char* entityName, std::uint32_t interfaceId)
{
    return _services[{entityName, interfaceId}];
}

void FakeCore::vlog(const char* format, std::va_list args)
{
    char line[2048];
    std::vsnprintf(line, sizeof line, format, args);
    _log.emplace_back(line);
}
