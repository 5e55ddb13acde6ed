/*
 * Takes the write buffer's memory from the physics runtime's own allocator, asked for anew at each
 * call.
 */
#include "sample/memstream.h"

void* PhysicsHeap::allocate(NxU32 size)
{
    return NxGetPhysicsSDKAllocator()->mallocDEBUG(size, __FILE__, __LINE__, "maxSize",
                                                   NX_MEMORY_PERSISTENT);
}

void PhysicsHeap::free(void* block)
{
    NxGetPhysicsSDKAllocator()->free(block);
}
