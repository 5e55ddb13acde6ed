// What the physics runtime asks of its user, and owners for what it hands out.
#pragma once

#include "foundation/owned.h"

#include <NxPhysics.h>

namespace nx {

/// Serves the runtime from the C heap.
class MemoryAllocator : public NxUserAllocator {
public:
    void* mallocDEBUG(std::size_t size, const char* fileName, int line, const char* className,
                      NxMemoryType type) override;
    void* mallocDEBUG(std::size_t size, const char* fileName, int line) override;
    void* malloc(std::size_t size, NxMemoryType type) override;
    void* malloc(std::size_t size) override;
    void* realloc(void* memory, std::size_t size) override;
    void free(void* memory) override;
};

/// Writes each of the runtime's messages as one line of debugger output.
class OutputStream : public NxUserOutputStream {
public:
    void reportError(NxErrorCode code, const char* message, const char* file, int line) override;
    NxAssertResponse reportAssertViolation(const char* message, const char* file,
                                           int line) override;
    void print(const char* message) override;
};

/// Keeps the mesh cooker open while it lives. The allocator and the stream must outlive it.
class Cooker {
public:
    /// Throws `ccor::Exception` if the cooker does not start.
    Cooker(NxUserAllocator* allocator, NxUserOutputStream* outputStream);
    Cooker(const Cooker&) = delete;
    Cooker& operator=(const Cooker&) = delete;
    ~Cooker();
};

struct Parameter {
    NxU32 number;
    NxReal value;
};

/// The same limit for actors, bodies, shapes and joints.
constexpr NxSceneLimits uniformLimits(NxU32 limit)
{
    return {limit, limit, limit, limit, limit};
}

using OwnedScene = OwnedFrom<NxScene, NxPhysicsSDK, &NxPhysicsSDK::releaseScene>;
using OwnedMesh = OwnedFrom<NxTriangleMesh, NxPhysicsSDK, &NxPhysicsSDK::releaseTriangleMesh>;
using OwnedActor = OwnedFrom<NxActor, NxScene, &NxScene::releaseActor>;

} // namespace nx
