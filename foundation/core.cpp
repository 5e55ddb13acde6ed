/*
 * Keeps the host's core pointer for the whole library and formats text for errors and the log.
 */
#include "foundation/core.h"

#include <cstdio>

namespace {

ccor::ICore* _core = nullptr;

} // namespace

ccor::Exception::Exception(const char* format, ...) : message{}
{
    std::va_list args;
    va_start(args, format);
    // Formats into the exception's own array, so no memory is allocated; longer text is cut and
    // still ends in a null.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
}

void setCore(ccor::ICore* core)
{
    _core = core;
}

ccor::ICore* getCore()
{
    return _core;
}

void coreLog(ccor::ICore* core, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    core->vlog(format, args);
    va_end(args);
}
