// From the engine's triangles to a static physics actor, for the terrains of both games.
#pragma once

#include "foundation/engine.h"
#include "foundation/memstream.h"

#include <NxCooking.h>

#include <vector>

namespace nx {

/// A copy of an engine mesh in physics units, all of it of material 0.
class TerrainMesh {
public:
    TerrainMesh() = default;
    explicit TerrainMesh(const engine::MeshData& mesh);

    /// The descriptor points into this object.
    NxTriangleMeshDesc describe() const;

private:
    std::vector<NxVec3> _points;
    std::vector<NxU32> _indices;
    std::vector<NxU16> _materials;
};

/// Cooks a mesh through a `WriteBuffer` and hands it to the runtime. Null if either refuses it.
template <class WriteBuffer>
NxTriangleMesh* cookMesh(const NxTriangleMeshDesc& desc)
{
    WriteBuffer writeBuffer;
    if (!NxCookTriangleMesh(desc, writeBuffer))
        return nullptr;
    const MemoryReadBuffer readBuffer(writeBuffer.data);
    return NxGetPhysicsSDK()->createTriangleMesh(readBuffer);
}

/// Null if the scene refuses the actor.
NxActor* createTerrainActor(NxScene& scene, NxTriangleMesh& mesh);

} // namespace nx
