// The mesh cooker, which turns triangles into what `NxPhysicsSDK::createTriangleMesh` reads.
#pragma once

#include <NxPhysics.h>

/// Both arguments may be null, and must otherwise live until `NxCloseCooking`. A cooker without an
/// output stream reports on the runtime's.
bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream* outputStream);

void NxCloseCooking();

/// Leaves out triangles without area. A mesh that is refused writes nothing.
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);
