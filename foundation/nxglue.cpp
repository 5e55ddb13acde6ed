/*
 * Backs the physics runtime with the C heap and debugger output, and ties the mesh cooker's start
 * and stop to an object's lifetime.
 */
#include "foundation/nxglue.h"

#include "foundation/core.h"
#include "foundation/format.h"

#include <NxCooking.h>
#include <windows.h>

#include <cstdlib>

namespace nx {

// Each allocating overload draws on the same C heap, because `realloc` and `free` receive a block
// without learning which overload it came from.
void* MemoryAllocator::mallocDEBUG(std::size_t size, const char*, int, const char*, NxMemoryType)
{
    return std::malloc(size);
}

void* MemoryAllocator::mallocDEBUG(std::size_t size, const char*, int)
{
    return std::malloc(size);
}

void* MemoryAllocator::malloc(std::size_t size, NxMemoryType)
{
    return std::malloc(size);
}

void* MemoryAllocator::malloc(std::size_t size)
{
    return std::malloc(size);
}

void* MemoryAllocator::realloc(void* memory, std::size_t size)
{
    return std::realloc(memory, size);
}

void MemoryAllocator::free(void* memory)
{
    std::free(memory);
}

void OutputStream::reportError(NxErrorCode, const char* message, const char* file, int line)
{
    OutputDebugStringA(formatString("NXERROR %s : %d : %s\n", file, line, message).c_str());
}

NxAssertResponse OutputStream::reportAssertViolation(const char* message, const char* file,
                                                     int line)
{
    OutputDebugStringA(formatString("NXASSERT %s : %d : %s\n", file, line, message).c_str());
    // Asks the runtime to break at the violation rather than carry on.
    return NX_AR_BREAKPOINT;
}

void OutputStream::print(const char* message)
{
    OutputDebugStringA(formatString("NXMESSAGE %s\n", message).c_str());
}

Cooker::Cooker(NxUserAllocator* allocator, NxUserOutputStream* outputStream)
{
    // A constructor that throws leaves no object to destroy, so `NxCloseCooking` runs only after a
    // successful start.
    if (!NxInitCooking(allocator, outputStream))
        throw ccor::Exception("The physics mesh cooker does not start!");
}

Cooker::~Cooker()
{
    NxCloseCooking();
}

} // namespace nx
