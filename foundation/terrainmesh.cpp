/*
 * Copies an engine mesh into flat arrays in physics units, describes them for cooking, and wraps
 * the cooked mesh in an actor.
 */
#include "foundation/terrainmesh.h"

#include "foundation/units.h"

#include <span>

namespace nx {

// `_materials` gets one zero per triangle and doubles as the triangle count, both for the reserve
// below and in `describe`.
TerrainMesh::TerrainMesh(const engine::MeshData& mesh) : _materials(mesh.triangleCount, 0)
{
    _points.reserve(mesh.vertexCount);
    for (const Vector3f& worldVertex : std::span(mesh.vertices, mesh.vertexCount))
        _points.push_back(toNxVec3(worldVertex));

    _indices.reserve(3 * _materials.size());
    for (const engine::MeshTriangle& triangle : std::span(mesh.triangles, mesh.triangleCount)) {
        for (const NxU32 index : triangle.vertexIndices)
            _indices.push_back(index);
    }
}

NxTriangleMeshDesc TerrainMesh::describe() const
{
    return {.numVertices = static_cast<NxU32>(_points.size()),
            .numTriangles = static_cast<NxU32>(_materials.size()),
            .pointStrideBytes = sizeof(NxVec3),
            .triangleStrideBytes = 3 * sizeof(NxU32),
            .points = _points.data(),
            .triangles = _indices.data(),
            .flags = 0,
            .materialIndexStride = sizeof(NxU16),
            .materialIndices = _materials.data(),
            .heightFieldVerticalAxis = NX_NOT_HEIGHTFIELD,
            .heightFieldVerticalExtent = -1000.0f};
}

NxActor* createTerrainActor(NxScene& scene, NxTriangleMesh& mesh)
{
    NxTriangleMeshShapeDesc shapeDesc;
    shapeDesc.meshData = &mesh;
    shapeDesc.meshFlags |= NX_MESH_SMOOTH_SPHERE_COLLISIONS;

    // No body is set, which is what makes the actor static. `shapes` holds only a pointer, so
    // `shapeDesc` has to live until `createActor` returns.
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&shapeDesc);
    return scene.createActor(actorDesc);
}

} // namespace nx
