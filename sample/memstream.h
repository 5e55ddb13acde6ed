// The sample's build of the physics glue. Only its write buffer differs from the foundation's.
#pragma once

#include "foundation/memstream.h"
#include "foundation/nxglue.h"

/// The allocator that the running physics runtime was given.
struct PhysicsHeap {
    static void* allocate(NxU32 size);
    static void free(void* block);
};

using MemoryWriteBuffer = nx::BasicWriteBuffer<PhysicsHeap>;
using nx::MemoryAllocator;
using nx::MemoryReadBuffer;
using nx::OutputStream;
