/*
 * Carries triangle meshes from the cooker to the runtime and builds their collision shapes.
 * `store` writes a signature, two counts and the raw arrays; `read` takes them back in the same
 * order and runs `findFault` on the result. `TriangleMesh` relies on that check, as it hands
 * Bullet pointers into its own arrays without looking at them again.
 */
#include "platform/physics/mesh.h"

#include "platform/physics/checks.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>

namespace physics {
namespace {

constexpr NxU32 SIGNATURE = 0x4853454D; // "MESH"

/// Bullet keeps a triangle's number in 21 bits.
constexpr std::size_t MAX_TRIANGLES = 1 << 21;
// Enough for a mesh whose triangles share no vertex.
constexpr std::size_t MAX_POINTS = 3 * MAX_TRIANGLES;

template <class T>
NxU32 byteSize(const std::vector<T>& values)
{
    return static_cast<NxU32>(values.size() * sizeof(T));
}

} // namespace

const char* CookedMesh::findFault() const
{
    if (triangles.empty())
        return "The mesh has no triangles.";
    if (triangles.size() > MAX_TRIANGLES || points.size() > MAX_POINTS)
        return "The mesh is too large.";
    if (!std::ranges::all_of(points, [](const NxVec3& p) { return isWithin(p, MAX_EXTENT); }))
        return "The mesh has a vertex that is not finite or too far away.";
    for (const Triangle& triangle : triangles) {
        // The largest of the three indices decides. Without any points this refuses the first
        // triangle, since even index 0 is out of range.
        if (std::ranges::max(triangle) >= points.size())
            return "The mesh has a vertex index out of range.";
    }
    return nullptr;
}

// Three blocks, because a stream that grows by a constant would take quadratic time over one store
// for each value.
void CookedMesh::store(NxStream& stream) const
{
    const NxU32 header[] = {SIGNATURE, static_cast<NxU32>(points.size()),
                            static_cast<NxU32>(triangles.size())};
    stream.storeBuffer(header, sizeof header)
        .storeBuffer(points.data(), byteSize(points))
        .storeBuffer(triangles.data(), byteSize(triangles));
}

std::optional<CookedMesh> CookedMesh::read(const NxStream& stream)
{
    if (stream.readDword() != SIGNATURE)
        return std::nullopt;
    const NxU32 pointCount = stream.readDword();
    const NxU32 triangleCount = stream.readDword();
    // Checked before the vectors are sized, so that a damaged header cannot ask for a huge
    // allocation.
    if (pointCount > MAX_POINTS || triangleCount > MAX_TRIANGLES)
        return std::nullopt;

    CookedMesh mesh{std::vector<NxVec3>(pointCount), std::vector<Triangle>(triangleCount)};
    stream.readBuffer(mesh.points.data(), byteSize(mesh.points));
    stream.readBuffer(mesh.triangles.data(), byteSize(mesh.triangles));
    if (mesh.findFault())
        return std::nullopt;
    return mesh;
}

// Member order matters: `_arrays` points into the vectors of `_mesh`, and `_shape` reads through
// `_arrays`. The vectors must not be resized afterwards, and `front()` needs at least one point.
TriangleMesh::TriangleMesh(CookedMesh mesh)
    : _mesh(std::move(mesh)),
      _arrays(static_cast<int>(_mesh.triangles.size()),
              reinterpret_cast<int*>(_mesh.triangles.data()), sizeof(CookedMesh::Triangle),
              static_cast<int>(_mesh.points.size()), &_mesh.points.front().x, sizeof(NxVec3)),
      _shape(&_arrays, /*useQuantizedAabbCompression=*/true)
{
    btGenerateInternalEdgeInfo(&_shape, &_edges);
}

} // namespace physics
